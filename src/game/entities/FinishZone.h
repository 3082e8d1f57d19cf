#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "game/common/Entity.h"

namespace hh {
class BoxCollider;
}

namespace hh::game {

class Weight;

/// The finish line's trigger: a dragged weight that enters it completes a pull for the character dragging it.
/// The box is as wide and deep as the map's finish line and 30 high, so a weight swinging on its cable still counts.
class FinishZone : public Entity {
public:
    /// The record of the current show, or null.
    const std::shared_ptr<FinishZoneData>& GetFinishZoneData() const { return m_FinishZoneData; }
    /// The trigger box on the entity's object, or null when the template has none.
    BoxCollider* GetBoxCollider() const { return m_BoxCollider; }
    /// Weights paid for since this show.
    int64_t DeliveredCount() const { return m_DeliveredCount; }
    /// Called after each weight paid for; set by the game mode.
    std::function<void(Weight&)> OnWeightDelivered;

protected:
    /// Puts the object and its children on the finish-zone layer.
    void OnInit(const fw::UserData& userData) override;
    /// Takes the record and sizes the trigger box from it.
    void OnShow(const fw::UserData& userData) override;
    /// A weight still dragged by a character that carries it is paid to that character, once per pick-up.
    void OnTriggerEnter(Collider& other) override;

private:
    std::shared_ptr<FinishZoneData> m_FinishZoneData;
    BoxCollider* m_BoxCollider = nullptr;
    int64_t m_DeliveredCount = 0;
};

} // namespace hh::game
