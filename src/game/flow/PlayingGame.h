#pragma once

namespace hh::fw {
class FrameworkRoot;
}

namespace hh::game {

class DefaultGame;

/// The default game mode of the main procedure, played or waiting between levels; null before the main procedure
/// has one.
DefaultGame* DefaultGameOf(fw::FrameworkRoot& root);
/// The game mode of the level being played, or null outside the main procedure.
DefaultGame* PlayingGame(fw::FrameworkRoot& root);

} // namespace hh::game
