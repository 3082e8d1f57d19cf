#pragma once
#include <filesystem>

#include "engine/core/Result.h"

namespace hh {
class World;
}
namespace hh::fw {
class SoundManager;
}

namespace hh::app {

/// The developer gallery: every mesh, light, humanoid pose and widget in one scene, no game. Its buttons say in the
/// log when they are clicked, so a person or a window test can see input arrive; they tap like the game's, over the
/// first level's music, and the Sound and Music checkboxes switch the two.
class Gallery {
public:
    /// Registers the render and UI component types, then builds the gallery scene and its UI form into the world.
    static Status Load(World& world, const std::filesystem::path& assetRoot);
    /// Once the UI is laid out: logs where each button is and listens to its clicks; starts the music and ties the
    /// Sound and Music checkboxes to the sound manager.
    static void WireButtons(World& world, fw::SoundManager& sound);
};

} // namespace hh::app
