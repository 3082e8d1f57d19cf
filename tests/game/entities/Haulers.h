#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/entities/Character.h"
#include "game/entities/Weight.h"

namespace hh::game::test {

/// Picks weights up by touch and counts what it is paid; like the player it drops a delivered weight.
class Hauler : public Character {
public:
    bool PicksUpWeightsByTouch() const override { return true; }
    void PullWeightComplete(Weight& weight) override {
        ++payments;
        paid += weight.WeightData()->Reward();
        RemoveWeight(weight);
    }
    void OnTooHeavy(Weight&) override { ++tooHeavy; }

    int payments = 0;
    int64_t paid = 0;
    int tooHeavy = 0;
};

/// Counts payments but keeps the weight, as a careless subclass might.
class Keeper : public Hauler {
public:
    void PullWeightComplete(Weight&) override { ++payments; }
};

/// Stands in for the finish zone: a weight entering its trigger is delivered to its owner.
class FinishLine final : public Behaviour {
protected:
    void OnTriggerEnter(Collider& other) override {
        if (Weight* weight = other.Owner().GetComponent<Weight>())
            weight->DeliverToOwner();
    }
};

} // namespace hh::game::test
