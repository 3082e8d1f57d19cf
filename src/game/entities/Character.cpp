/*
 * Holds what a character does with the weights it drags: the limits on taking one, letting one go,
 * and the matching animation and equipment. Carry makes the changes to the groups, while this code
 * reads them and clears up afterwards. Each release takes the weight out of the groups first and
 * then passes it to RemoveWeightInUI, which removes the cable and hides the entity. The parts
 * found under the "Human" object are looked up again on every show, and any of them may be
 * missing.
 */
#include "game/entities/Character.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/HumanoidModel.h"
#include "framework/entity/EntityManager.h"
#include "game/data/DRWeight.h"
#include "game/data/DataRowLookup.h"
#include "game/data/SaturatingMath.h"
#include "game/common/ShownEntity.h"
#include "game/entities/CableComponent.h"
#include "game/entities/Carry.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/PlayerHuman.h"
#include "game/entities/Weight.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void Character::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_PlayerData = std::dynamic_pointer_cast<game::PlayerData>(userData);
    GameObject* human = Owner().Find("Human");
    m_Human = human ? &human->GetTransform() : nullptr;
    HumanoidModel* model = human ? human->GetComponent<HumanoidModel>() : nullptr;
    m_HumanAnimator = model ? &model->GetAnimator() : nullptr;
    m_PlayerHuman = human ? human->GetComponent<game::PlayerHuman>() : nullptr;
    m_WorkoutEquipments = m_PlayerHuman ? m_PlayerHuman->WorkoutEquipments() : std::vector<GameObject*>{};
    if (m_PlayerHuman)
        m_PlayerHuman->SetOnBackSquatComplete([this] { OnBackSquatComplete(); });
    GameObject* hud = human ? human->Find("CharacterHUD") : nullptr;
    m_CharacterHUD = hud ? hud->GetComponent<game::CharacterHUD>() : nullptr;
    if (m_CharacterHUD)
        m_CharacterHUD->SetPlayerData(m_PlayerData);
    // Only this side is reset. A weight still holding an old handle to this character does no
    // harm, because Carry::CarrierOf also asks the groups.
    m_CurrentWeights.clear();
    m_TotalMass = 0;
}

// The weights are unlinked in either case; only the cable removal and hiding are left out at
// shutdown. The qualified call runs this class's RemoveWeightInUI even if a subclass overrides it.
void Character::OnHide(bool isShutdown, const fw::UserData& userData) {
    // Its weights must not stay tied to a character that is gone; at shutdown the manager hides them itself.
    for (Weight* weight : Carry::UnlinkAll(*this))
        if (!isShutdown)
            Character::RemoveWeightInUI(weight);
    Entity::OnHide(isShutdown, userData);
}

// Builds a fresh list of pointers from the handles on each call. Weights no longer shown are left
// out, and so is a group with none left: [a, b] and [c] with c gone give just [a, b].
Character::WeightGroups Character::CurrentWeights() const {
    WeightGroups groups;
    groups.reserve(m_CurrentWeights.size());
    for (const CarriedGroup& group : m_CurrentWeights) {
        std::vector<Weight*> weights;
        weights.reserve(group.weights.size());
        for (const CarriedWeight& carried : group.weights)
            if (Weight* weight = FindShown<Weight>(carried.weight))
                weights.push_back(weight);
        if (!weights.empty())
            groups.push_back(std::move(weights));
    }
    return groups;
}

// Compares handles across all groups, not just the weight's kind; a weight that is not shown has a
// null handle and is never found.
bool Character::IsCarrying(const Weight& weight) const {
    const fw::EntityHandle handle = weight.ShownHandle();
    return !handle.IsNull() &&
           std::any_of(m_CurrentWeights.begin(), m_CurrentWeights.end(), [&](const CarriedGroup& group) {
               return std::any_of(group.weights.begin(), group.weights.end(),
                                  [&](const CarriedWeight& carried) { return carried.weight == handle; });
           });
}

void Character::UpdateAnimation() {
    if (!m_HumanAnimator || !m_PlayerData)
        return;
    m_HumanAnimator->SetBool("isRunning", m_PlayerData->IsRunning());
    m_HumanAnimator->SetBool("isTrainning", m_PlayerData->IsTrainning());
    // Dragging follows the groups and not the record, so it ends when the last entry leaves.
    m_HumanAnimator->SetBool("isDragging", !m_CurrentWeights.empty());
}

bool Character::CanCarryMore(int64_t addWeight) const {
    if (!m_PlayerData)
        return false;
    // Saturated: a mass near the 64-bit limit must not wrap around into a fit.
    return m_PlayerData->MaxWeight() >= SaturatingAdd(addWeight, GetTotalMass());
}

// Nothing is created here; a kind with room passes without effect and a refused one is logged.
void Character::SummonWeight(int32_t weightTypeId) {
    if (!CanAddWeight(weightTypeId))
        Log::Info("Can not carry more: {}", weightTypeId);
}

bool Character::CanAddWeight(int32_t weightTypeId) const {
    const DRWeight* row = FindDataRow<DRWeight>(weightTypeId);
    const int32_t maxCarryCount = row ? row->MaxCarryCount() : 0;
    // With a MaxCarryCount of 3, a group of 2 takes another and a group of 3 does not. A missing
    // row counts as 0, so an existing group of that kind takes no more; a kind without a group is
    // accepted without looking at the limit.
    for (const CarriedGroup& group : m_CurrentWeights)
        if (group.kind == weightTypeId)
            return static_cast<int64_t>(group.weights.size()) < maxCarryCount;
    return true;
}

// Links without checking mass or count; CanCarryMore and CanAddWeight are separate questions for
// the caller.
void Character::AddWeight(Weight& weight) { Carry::Link(*this, weight); }

void Character::OnTooHeavy(Weight& /*weight*/) {}

void Character::RemoveWeight(Weight& weight) {
    // Must come before the hiding, because Carry finds the entry by the weight's shown handle.
    Carry::Unlink(*this, weight);
    RemoveWeightInUI(&weight);
}

// The weight returned is only unlinked: it keeps its cable and stays shown until it is passed to
// RemoveWeightInUI, as ReleaseOneWeight does.
Weight* Character::RemoveOneWeightAtIndex(int index) { return Carry::UnlinkLast(*this, index); }

void Character::RemoveAllWeights() {
    // The groups are emptied first, so a subclass that redraws its groups on every removal sees them shrink.
    for (Weight* weight : Carry::UnlinkAll(*this))
        RemoveWeightInUI(weight);
}

void Character::ReleaseOneWeight(int index) { RemoveWeightInUI(RemoveOneWeightAtIndex(index)); }

void Character::RemoveWeightInUI(Weight* weight) {
    if (!weight)
        return;
    // The cable goes first, as its tie is found by the shown handle, which the weight must still
    // have.
    if (CableComponent* cables = GameEntry::Cable())
        cables->RemoveCable(weight);
    if (fw::EntityManager* entities = GameEntry::Entity(); entities && weight->Available())
        entities->HideEntity(weight->Id());
    // Runs after the hide, so it relies on the weight object still existing once HideEntity
    // returns.
    weight->CachedTransform().SetPosition(glm::vec3(0.0f));
}

void Character::SetWorkoutEquipmentActive(bool active) {
    for (GameObject* equipment : m_WorkoutEquipments)
        equipment->SetActive(active);
    if (m_Human)
        if (auto* model = m_Human->Owner().GetComponent<HumanoidModel>())
            model->SetEquipmentVisible(active);
}

void Character::PullWeightComplete(Weight& /*weight*/) {}

// Empty here, but reached through the callback that OnShow gives to the human model's component.
void Character::OnBackSquatComplete() {}

} // namespace hh::game
