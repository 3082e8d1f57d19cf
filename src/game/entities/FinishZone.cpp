/*
 * Turns a weight's entry into the trigger box into a counted delivery. A show sizes the box and
 * restarts the count; a trigger event then asks the weight itself whether it can be delivered.
 */
#include "game/entities/FinishZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Colliders.h"
#include "game/common/Constant.h"
#include "game/entities/ObjectLayers.h"
#include "game/entities/Weight.h"

namespace hh::game {

void FinishZone::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    SetLayerRecursively(Owner(), Constant::Layer::FinishZoneLayerId());
}

void FinishZone::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_FinishZoneData = std::dynamic_pointer_cast<FinishZoneData>(userData);
    m_BoxCollider = Owner().GetComponent<BoxCollider>();
    m_DeliveredCount = 0;
    // A record of another type casts to null, and the box then keeps its previous size.
    if (m_BoxCollider && m_FinishZoneData) {
        m_BoxCollider->SetSize(m_FinishZoneData->OverlapBoxSize());
        m_BoxCollider->SetTrigger(true);
    }
}

void FinishZone::OnTriggerEnter(Collider& other) {
    Weight* weight = other.Owner().GetComponent<Weight>();
    // The weight pays only while dragged and still in its owner's groups, and once per pick-up.
    if (!weight || !weight->DeliverToOwner())
        return;
    // Raised before the callback, so a listener reading DeliveredCount sees this weight included.
    ++m_DeliveredCount;
    if (OnWeightDelivered)
        OnWeightDelivered(*weight);
}

} // namespace hh::game
