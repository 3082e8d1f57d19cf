#pragma once
#include "game/common/GameContext.h"

namespace hh::test {

/// A game context of the test's own, current while it lives: GameEntry, the layer ids and the show hooks read it,
/// and nothing of it outlives the test. Declare it after the components it hands out, so it ends before they die.
class CurrentGame {
public:
    CurrentGame() = default;
    explicit CurrentGame(const game::GameEntry::Components& components) { Install(components); }

    /// What GameEntry hands out from now on.
    void Install(const game::GameEntry::Components& components) { context.entry = components; }

    game::GameContext context;

private:
    game::GameContext::Scope m_Current{context};
};

} // namespace hh::test
