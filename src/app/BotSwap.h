#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hh::app {

/// What the bot ranks a weight by: its reward for the walk there. The walk back to the finish line is about the same
/// from every spawner area, so it enters as a constant.
float TripScore(int64_t reward, float distance);

/// One group of the load: weights of one kind, all alike. A tap on the group's release button lets go of one.
struct CarriedGroup {
    int32_t typeId = 0;
    int64_t mass = 0;   ///< of one weight
    int64_t reward = 0; ///< of one weight
    int32_t count = 0;
};

/// A waiting weight the bot could walk to, with room left in its kind's count.
struct WeightOffer {
    int32_t weightId = 0; ///< its entity id
    int32_t typeId = 0;
    int64_t mass = 0;
    int64_t reward = 0;
    float distance = 0.0f; ///< from the player, on the ground
};

/// Letting go of `count` weights of one kind.
struct Release {
    int32_t typeId = 0;
    int32_t count = 0;
};

/// Room made for a better weight: the weights that go, cheapest per unit of mass first, and the one taken instead.
struct Swap {
    int32_t weightId = 0;
    std::vector<Release> releases;
    /// Reward of the weight taken minus the reward of those let go.
    int64_t gain = 0;
};

/// Whether letting go of some of the load for a waiting weight that does not fit makes the trip pay clearly more.
/// The cheapest weights per unit of mass go first, only as many as the room needs; the weight taken must pay at
/// least kSwapPays times what is let go and add at least kSwapGrowsLoad of the load's reward to the trip (a detour
/// for a few percent is not worth it), and its gain for the walk must beat `scoreToBeat`, the score of the best
/// weight that fits as the load stands (0 for none). Weights of a `resting` kind (one let go of lately) are not
/// taken, so a swap never takes back what an earlier one dropped. None when no swap pays.
std::optional<Swap> ChooseSwap(int64_t capacity, std::span<const CarriedGroup> load,
                               std::span<const WeightOffer> offers, std::span<const int32_t> resting, float scoreToBeat);

/// A swap's weight must pay at least this many times the reward of the weights let go for it.
inline constexpr double kSwapPays = 1.5;
/// A swap must add at least this share of the load's reward to the trip.
inline constexpr double kSwapGrowsLoad = 0.25;

} // namespace hh::app
