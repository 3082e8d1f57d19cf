#pragma once
#include <string>
#include <vector>

namespace hh {
class World;
}
namespace hh::game {
class Character;
}

namespace hh::bench {

class GameOnScreen;

/// Level 1 at work, as the render benchmark plays it: the player past the finish line with Strength to drag 44
/// weights, both partners unlocked and walking their task cycle with 8 each, 60 in all.
class LoadedLevel {
public:
    /// Plays the game from its boot until the level, the player, both partners and the main form are up, then sets the
    /// level to work; `error` says what did not come up when it returns false.
    bool SetUp(GameOnScreen& screen, std::string& error);

    /// Before each frame: the player's stick, and the pick-ups that bring the dragged weights back to 60.
    void BeforeFrame(World& world);
    /// Weights dragged by the player and the partners now.
    int Dragged() const;

private:
    void TopUpWeights();

    std::vector<game::Character*> m_Characters; // the player, then the partners
    double m_SteerFrom = 0.0;
};

} // namespace hh::bench
