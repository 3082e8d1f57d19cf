#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hh::game {

class DRWeight;

/// Assumptions of the economy estimate: how long things take and how the player plays.
struct EconomySettings {
    int32_t levels = 12;               ///< one band of weight kinds; level 12 uses band 0 again
    int32_t spawnersPerMap = 4;        ///< weight kinds per band
    float deliverySeconds = 10.0f;     ///< walk to a spawner, pick up, drag to the finish, walk on to train
    float repetitionSeconds = 1.0f;    ///< one workout repetition (0.75 s cooldown, animation, tap)
    int32_t maxWeightsPerDelivery = 6; ///< cables a player drags at once
};

/// The estimate for one level.
struct EconomyLevel {
    int32_t level = 0; ///< 0-based
    int64_t strengthStart = 0;
    int64_t strengthEnd = 0; ///< the strength that opens the next level
    int64_t powerPerRepetitionStart = 0;
    int64_t powerPerRepetitionEnd = 0; ///< the last repetition of the level
    int64_t capacityStart = 0;
    int64_t capacityEnd = 0;
    std::vector<const DRWeight*> weights; ///< the band's kinds by spawner index; null where the table has no row
    int64_t deliveries = 0;
    int64_t weightsDelivered = 0;
    int64_t repetitions = 0;
    double seconds = 0.0;
    std::string_view titleEnd; ///< the title over the player's head when the next level opens
    bool stuck = false;        ///< no weight of the band fits the capacity: the level cannot be finished
};

/// Plays the levels greedily with the real tables (GameEntry::DataTable(): player 18000 and the weight kinds) and
/// the real formulas, from the first launch's strength 1 and power 0: train while the Power pays for a repetition,
/// else deliver the heaviest weights that fit. Partners, the battery and power-ups are left out, so this is the
/// slow path through the game.
std::vector<EconomyLevel> SimulateEconomy(const EconomySettings& settings);

/// The estimate as a Markdown document (docs/economy.md).
std::string EconomyMarkdown(const std::vector<EconomyLevel>& levels, const EconomySettings& settings);

} // namespace hh::game
