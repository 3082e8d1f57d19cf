#include "app/BotSwap.h"

#include <algorithm>

#include "game/data/SaturatingMath.h"

namespace hh::app {
namespace {

/// Stands for the pick-up and the way back in a trip's length.
constexpr float kTripOverhead = 6.0f;

// Divides by the mass, so ChooseSwap lists only groups whose mass is above zero.
double RewardPerMass(const CarriedGroup& group) {
    return static_cast<double>(group.reward) / static_cast<double>(group.mass);
}

/// The releases, cheapest per unit of mass first, that free `needed` mass, and the reward they give up; none when
/// the whole load does not free that much.
std::optional<Swap> MakeRoom(std::span<const CarriedGroup* const> cheapestFirst, int64_t needed) {
    Swap swap;
    for (const CarriedGroup* group : cheapestFirst) {
        if (needed <= 0)
            break;
        // Rounded up without adding first: `needed` may be near the top of the range.
        const int64_t wanted = needed / group->mass + (needed % group->mass != 0 ? 1 : 0);
        const int32_t count = static_cast<int32_t>(std::min<int64_t>(group->count, wanted));
        swap.releases.push_back(Release{group->typeId, count});
        needed = game::SaturatingSub(needed, game::SaturatingMul(count, group->mass));
        swap.gain = game::SaturatingSub(swap.gain, game::SaturatingMul(count, group->reward));
    }
    if (needed > 0)
        return std::nullopt;
    return swap;
}

} // namespace

// The overhead keeps the divisor above zero for a weight underfoot: a reward of 120 scores 20 at
// distance 0 and 10 at distance 6.
float TripScore(int64_t reward, float distance) { return static_cast<float>(reward) / (distance + kTripOverhead); }

std::optional<Swap> ChooseSwap(int64_t capacity, std::span<const CarriedGroup> load,
                               std::span<const WeightOffer> offers, std::span<const int32_t> resting, float scoreToBeat) {
    int64_t carried = 0;
    int64_t loadReward = 0;
    std::vector<const CarriedGroup*> cheapestFirst;
    for (const CarriedGroup& group : load) {
        carried = game::SaturatingAdd(carried, game::SaturatingMul(group.mass, group.count));
        loadReward = game::SaturatingAdd(loadReward, game::SaturatingMul(group.reward, group.count));
        // A massless weight frees no room.
        if (group.mass > 0 && group.count > 0)
            cheapestFirst.push_back(&group);
    }
    std::stable_sort(cheapestFirst.begin(), cheapestFirst.end(), [](const CarriedGroup* a, const CarriedGroup* b) {
        return RewardPerMass(*a) < RewardPerMass(*b);
    });
    const int64_t room = game::SaturatingSub(capacity, carried);

    std::optional<Swap> best;
    float bestScore = scoreToBeat;
    for (const WeightOffer& offer : offers) {
        if (offer.mass <= room || std::find(resting.begin(), resting.end(), offer.typeId) != resting.end())
            continue;
        std::optional<Swap> swap = MakeRoom(cheapestFirst, game::SaturatingSub(offer.mass, room));
        if (!swap)
            continue;
        const int64_t givenUp = game::SaturatingSub(0, swap->gain);
        if (static_cast<double>(offer.reward) < kSwapPays * static_cast<double>(givenUp))
            continue;
        swap->gain = game::SaturatingAdd(swap->gain, offer.reward);
        if (static_cast<double>(swap->gain) < kSwapGrowsLoad * static_cast<double>(loadReward))
            continue;
        const float score = TripScore(swap->gain, offer.distance);
        if (score <= bestScore)
            continue;
        swap->weightId = offer.weightId;
        best = std::move(swap);
        bestScore = score;
    }
    return best;
}

} // namespace hh::app
