/*
 * Keeps a character's groups of dragged weights, its total mass and each weight's carrier handle
 * in step. Link adds an entry and the Unlink functions remove it, changing all three together. Two
 * rules hold between calls and the code leans on them: a group is erased as soon as it is empty,
 * and the total equals the sum of the masses stored in the entries.
 */
#include "game/entities/Carry.h"

#include <algorithm>

#include "game/common/ShownEntity.h"
#include "game/entities/Character.h"
#include "game/entities/Weight.h"

namespace hh::game {
namespace {

// A weight without a record counts as kind 0 with mass 0.
int32_t KindOf(const Weight& weight) { return weight.WeightData() ? weight.WeightData()->TypeId() : 0; }
int64_t MassOf(const Weight& weight) { return weight.WeightData() ? weight.WeightData()->Weight() : 0; }

} // namespace

void Carry::Link(Character& carrier, Weight& weight) {
    const fw::EntityHandle weightHandle = weight.ShownHandle();
    const fw::EntityHandle carrierHandle = carrier.ShownHandle();
    if (weightHandle.IsNull() || carrierHandle.IsNull())
        return;
    // Comes before the group search, because it may erase a group of this same character and
    // invalidate the iterator. Linking a weight again to its own carrier therefore moves it to the
    // end of its group.
    Unlink(weight);
    const int32_t kind = KindOf(weight);
    const int64_t mass = MassOf(weight);
    auto& groups = carrier.m_CurrentWeights;
    auto group = std::find_if(groups.begin(), groups.end(), [kind](const auto& g) { return g.kind == kind; });
    if (group == groups.end())
        groups.push_back({kind, {{weightHandle, mass}}});
    else
        group->weights.push_back({weightHandle, mass});
    carrier.m_TotalMass += mass;
    weight.m_OwnerPlayer = carrierHandle;
}

bool Carry::Unlink(Character& carrier, Weight& weight) {
    const fw::EntityHandle handle = weight.ShownHandle();
    const int32_t kind = KindOf(weight);
    auto& groups = carrier.m_CurrentWeights;
    auto group = std::find_if(groups.begin(), groups.end(), [kind](const auto& g) { return g.kind == kind; });
    if (handle.IsNull() || group == groups.end())
        return false;
    auto& weights = group->weights;
    auto found = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.weight == handle; });
    if (found == weights.end())
        return false;
    // Subtracts the mass stored at pick-up, not the weight's present one, so exactly what Link
    // added is taken off.
    carrier.m_TotalMass -= found->mass;
    weights.erase(found);
    if (weights.empty())
        groups.erase(group);
    weight.m_OwnerPlayer = {};
    return true;
}

bool Carry::Unlink(Weight& weight) {
    // Looked up before the handle is cleared, since CarrierOf starts from that handle. Clearing it
    // afterwards also drops a handle whose carrier is gone.
    Character* carrier = CarrierOf(weight);
    weight.m_OwnerPlayer = {};
    return carrier && Unlink(*carrier, weight);
}

Weight* Carry::UnlinkLast(Character& carrier, int index) {
    auto& groups = carrier.m_CurrentWeights;
    if (index < 0 || index >= static_cast<int>(groups.size()))
        return nullptr;
    auto group = groups.begin() + index;
    // Copied, because Unlink erases the entry. The back() call is valid because no empty group is
    // kept.
    const auto last = group->weights.back();
    if (Weight* weight = FindShown<Weight>(last.weight); weight && Unlink(carrier, *weight))
        return weight;
    // Gone without letting go (its manager was not at hand): only its entry is left to drop.
    carrier.m_TotalMass -= last.mass;
    group->weights.pop_back();
    if (group->weights.empty())
        groups.erase(group);
    return nullptr;
}

std::vector<Weight*> Carry::UnlinkAll(Character& carrier) {
    std::vector<Weight*> taken;
    auto& groups = carrier.m_CurrentWeights;
    // Groups [a, b] and [c] come out as c, a, b: groups backwards, weights within a group in
    // pick-up order. The groups are cleared after the loop, since erasing inside it would
    // invalidate the iterators.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
        for (const auto& entry : group->weights)
            if (Weight* weight = FindShown<Weight>(entry.weight)) {
                weight->m_OwnerPlayer = {};
                taken.push_back(weight);
            }
    groups.clear();
    carrier.m_TotalMass = 0;
    return taken;
}

Character* Carry::CarrierOf(const Weight& weight) {
    // The groups are the relation; the weight's handle only says where to look.
    Character* carrier = FindShown<Character>(weight.m_OwnerPlayer);
    return carrier && carrier->IsCarrying(weight) ? carrier : nullptr;
}

} // namespace hh::game
