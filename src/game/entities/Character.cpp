/*
 * Manages the weights a character drags, grouped by kind in the order each kind was first picked
 * up. A group is never left empty, because lookups read the kind from its first weight, and
 * m_TotalMass follows each change to the groups. Taking weights out and clearing them from the
 * world are separate steps: TakeOut and TakeAll update the lists and the owner, then
 * RemoveWeightInUI unties and hides. The limits are answered by CanCarryMore and CanAddWeight,
 * which the caller must ask before AddWeight.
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
#include "game/entities/CableComponent.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/PlayerHuman.h"
#include "game/entities/Weight.h"
#include "game/common/GameEntry.h"

namespace hh::game {
namespace {

// Weights without a record count as kind 0 with mass 0 and share a group. A record must keep its
// kind and mass while carried, because TakeOut searches by the one and subtracts the other.
int32_t KindOf(const Weight& weight) { return weight.WeightData() ? weight.WeightData()->TypeId() : 0; }
int64_t MassOf(const Weight& weight) { return weight.WeightData() ? weight.WeightData()->Weight() : 0; }

} // namespace

void Character::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_PlayerData = std::dynamic_pointer_cast<game::PlayerData>(userData);
    GameObject* human = Owner().Find("Human");
    m_Human = human ? &human->GetTransform() : nullptr;
    HumanoidModel* model = human ? human->GetComponent<HumanoidModel>() : nullptr;
    m_HumanAnimator = model ? &model->GetAnimator() : nullptr;
    m_PlayerHuman = human ? human->GetComponent<game::PlayerHuman>() : nullptr;
    m_WorkoutEquipments = m_PlayerHuman ? m_PlayerHuman->WorkoutEquipments() : std::vector<GameObject*>{};
    // The callback captures this character and forwards to a hook whose body here is empty.
    if (m_PlayerHuman)
        m_PlayerHuman->SetOnBackSquatComplete([this] { OnBackSquatComplete(); });
    GameObject* hud = human ? human->Find("CharacterHUD") : nullptr;
    m_CharacterHUD = hud ? hud->GetComponent<game::CharacterHUD>() : nullptr;
    if (m_CharacterHUD)
        m_CharacterHUD->SetPlayerData(m_PlayerData);
    m_CurrentWeights.clear();
    m_TotalMass = 0;
}

void Character::OnHide(bool isShutdown, const fw::UserData& userData) {
    // Its weights must not stay tied to a character that is gone; at shutdown the manager hides them itself.
    for (Weight* weight : TakeAll())
        if (!isShutdown)
            Character::RemoveWeightInUI(weight);
    Entity::OnHide(isShutdown, userData);
}

bool Character::IsCarrying(const Weight& weight) const {
    return std::any_of(m_CurrentWeights.begin(), m_CurrentWeights.end(), [&](const std::vector<Weight*>& group) {
        return std::find(group.begin(), group.end(), &weight) != group.end();
    });
}

void Character::UpdateAnimation() {
    if (!m_HumanAnimator || !m_PlayerData)
        return;
    m_HumanAnimator->SetBool("isRunning", m_PlayerData->IsRunning());
    m_HumanAnimator->SetBool("isTrainning", m_PlayerData->IsTrainning());
    // Dragging is read from the carried groups, unlike the other two flags, which come from the
    // record.
    m_HumanAnimator->SetBool("isDragging", !m_CurrentWeights.empty());
}

bool Character::CanCarryMore(int64_t addWeight) const {
    // With a limit of 100 and 70 already carried, 30 more still fits because equality passes, and
    // 31 does not.
    if (!m_PlayerData)
        return false;
    // Saturated: a mass near the 64-bit limit must not wrap around into a fit.
    return m_PlayerData->MaxWeight() >= SaturatingAdd(addWeight, GetTotalMass());
}

void Character::SummonWeight(int32_t weightTypeId) {
    if (!CanAddWeight(weightTypeId))
        Log::Info("Can not carry more: {}", weightTypeId);
}

bool Character::CanAddWeight(int32_t weightTypeId) const {
    const DRWeight* row = FindDataRow<DRWeight>(weightTypeId);
    const int32_t maxCarryCount = row ? row->MaxCarryCount() : 0;
    // The limit applies to a kind already carried: with a limit of 3, a group of 2 accepts one
    // more and a group of 3 refuses. A kind without a group passes whatever its limit, and a
    // missing row counts as a limit of 0.
    for (const std::vector<Weight*>& group : m_CurrentWeights)
        if (KindOf(*group.front()) == weightTypeId)
            return static_cast<int64_t>(group.size()) < maxCarryCount;
    return true;
}

// Neither limit is tested here, and the weight's owner is left as it is. A new kind goes to the
// end, so the group indexes in use stay valid.
void Character::AddWeight(Weight& weight) {
    const int32_t kind = KindOf(weight);
    auto group = std::find_if(m_CurrentWeights.begin(), m_CurrentWeights.end(),
                              [kind](const std::vector<Weight*>& g) { return KindOf(*g.front()) == kind; });
    if (group == m_CurrentWeights.end())
        m_CurrentWeights.push_back({&weight});
    else
        group->push_back(&weight);
    m_TotalMass += MassOf(weight);
}

void Character::OnTooHeavy(Weight& /*weight*/) {}

bool Character::TakeOut(Weight& weight) {
    const int32_t kind = KindOf(weight);
    auto group = std::find_if(m_CurrentWeights.begin(), m_CurrentWeights.end(),
                              [kind](const std::vector<Weight*>& g) { return KindOf(*g.front()) == kind; });
    if (group == m_CurrentWeights.end())
        return false;
    auto found = std::find(group->begin(), group->end(), &weight);
    if (found == group->end())
        return false;
    group->erase(found);
    m_TotalMass -= MassOf(weight);
    // Dropping the empty group moves later groups down by one: after the last weight of group 1
    // goes, the former group 2 answers to index 1.
    if (group->empty())
        m_CurrentWeights.erase(group);
    // The owner is cleared only while it is still this character, so one set by another character
    // survives.
    if (weight.OwnerPlayer() == this)
        weight.SetOwnerPlayer(nullptr);
    return true;
}

std::vector<Weight*> Character::TakeAll() {
    std::vector<Weight*> taken;
    // The newest kind comes first, but inside a group the pick-up order stays: groups [1, 2] and
    // [3] come out as 3, 1, 2.
    for (auto group = m_CurrentWeights.rbegin(); group != m_CurrentWeights.rend(); ++group)
        for (Weight* weight : *group) {
            if (weight->OwnerPlayer() == this)
                weight->SetOwnerPlayer(nullptr);
            taken.push_back(weight);
        }
    m_CurrentWeights.clear();
    m_TotalMass = 0;
    return taken;
}

// The result of TakeOut is ignored, so a weight this character does not carry is untied and hidden
// as well.
void Character::RemoveWeight(Weight& weight) {
    TakeOut(weight);
    RemoveWeightInUI(&weight);
}

Weight* Character::RemoveOneWeightAtIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_CurrentWeights.size()))
        return nullptr;
    // Takes the newest weight of the group. It is returned still tied and shown; the caller
    // finishes the removal, as ReleaseOneWeight does.
    Weight* weight = m_CurrentWeights[static_cast<size_t>(index)].back();
    TakeOut(*weight);
    return weight;
}

void Character::RemoveAllWeights() {
    // The groups are emptied first, so a subclass that redraws its groups on every removal sees them shrink.
    for (Weight* weight : TakeAll())
        RemoveWeightInUI(weight);
}

// An index out of range yields null, which RemoveWeightInUI ignores.
void Character::ReleaseOneWeight(int index) { RemoveWeightInUI(RemoveOneWeightAtIndex(index)); }

// The cable goes before the weight is hidden, while both its ends still exist. A weight that is
// not available skips the hiding but is still moved to the origin.
void Character::RemoveWeightInUI(Weight* weight) {
    if (!weight)
        return;
    if (CableComponent* cables = GameEntry::Cable())
        cables->RemoveCable(weight);
    if (fw::EntityManager* entities = GameEntry::Entity(); entities && weight->Available())
        entities->HideEntity(weight->Id());
    weight->CachedTransform().SetPosition(glm::vec3(0.0f));
}

// Equipment sits in two places, the objects collected in OnShow and the model's own, and both must
// switch together.
void Character::SetWorkoutEquipmentActive(bool active) {
    for (GameObject* equipment : m_WorkoutEquipments)
        equipment->SetActive(active);
    if (m_Human)
        if (auto* model = m_Human->Owner().GetComponent<HumanoidModel>())
            model->SetEquipmentVisible(active);
}

void Character::PullWeightComplete(Weight& /*weight*/) {}

void Character::OnBackSquatComplete() {}

} // namespace hh::game
