#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entity/EntityHandle.h"
#include "game/data/PlayerData.h"
#include "game/common/Entity.h"

namespace hh {
class Animator;
class GameObject;
class Transform;
} // namespace hh

namespace hh::game {

class CharacterHUD;
class PlayerHuman;
class Weight;

/// What the player and the partners share: the human model they show and the weights they drag, grouped by kind,
/// with the running total mass. A character's object has a child "Human" (the model with its animator and its
/// PlayerHuman, and under it the "CharacterHUD" title) and a cable body that weights are tied to.
///
/// Weights join only through AddWeight (the pick-up) and leave through RemoveWeight (delivery), ReleaseOneWeight
/// (the release button), RemoveAllWeights, the character's own hide or the weight's; a weight that leaves has no
/// owner any more, so the finish zone can pay for it only once (see Weight::DeliverToOwner). Both sides of the
/// relation change in Carry alone, and each names the other by handle.
class Character : public Entity {
public:
    /// The dragged weights: one group per kind, in the order each kind was first added; weights inside a group in
    /// the order they were added. No group is empty.
    using WeightGroups = std::vector<std::vector<Weight*>>;

    /// The record it was shown with, or null.
    const std::shared_ptr<game::PlayerData>& PlayerData() const { return m_PlayerData; }
    void SetPlayerData(std::shared_ptr<game::PlayerData> data) { m_PlayerData = std::move(data); }
    /// The dragged weights as they are now, looked up by their handles.
    WeightGroups CurrentWeights() const;
    /// Whether the weight is in one of its groups.
    bool IsCarrying(const Weight& weight) const;
    /// The "Human" child, or null when the template has none.
    Transform* Human() const { return m_Human; }
    /// The human model's animation state machine, or null.
    Animator* HumanAnimator() const { return m_HumanAnimator; }
    /// The behaviour on the human model, or null.
    game::PlayerHuman* PlayerHuman() const { return m_PlayerHuman; }
    /// The workout equipment of the human model.
    const std::vector<GameObject*>& WorkoutEquipments() const { return m_WorkoutEquipments; }
    /// The title over the character's head, or null.
    game::CharacterHUD* CharacterHUD() const { return m_CharacterHUD; }
    /// Whether touching a waiting weight picks it up: true for the player; partners pick up on their own.
    virtual bool PicksUpWeightsByTouch() const { return false; }

    /// Writes "isRunning", "isTrainning" and "isDragging" to the animator; the subclasses call it every frame.
    virtual void UpdateAnimation();
    /// Sum of the dragged weights' masses; 0 with none.
    virtual int64_t GetTotalMass() const { return m_TotalMass; }
    /// MaxWeight ≥ addWeight + the dragged mass: an exact fit is carried. False without a record.
    virtual bool CanCarryMore(int64_t addWeight) const;
    /// Logs "Can not carry more: <id>" when the kind's group is full; otherwise does nothing yet.
    virtual void SummonWeight(int32_t weightTypeId);
    /// Appends the weight to the group of its kind (a new group at the end for a new kind), adds its mass and
    /// becomes its owner (Carry::Link).
    virtual void AddWeight(Weight& weight);
    /// A weight found the character too weak for it; nothing in the base.
    virtual void OnTooHeavy(Weight& weight);
    /// Takes the weight out of its group (when it is there), then removes its cable and hides it in every case.
    virtual void RemoveWeight(Weight& weight);
    /// Takes the last weight of group `index` out and returns it, leaving its cable and entity alone; null and no
    /// change for an index that names no group.
    virtual Weight* RemoveOneWeightAtIndex(int index);
    /// Drops every weight: each loses its cable and is hidden, the groups empty and the mass returns to 0.
    virtual void RemoveAllWeights();
    /// The release button of group `index`: its last weight loses its cable and is hidden.
    virtual void ReleaseOneWeight(int index);
    /// Removes the weight's cable, hides it and moves it to the origin; nothing for null.
    virtual void RemoveWeightInUI(Weight* weight);
    /// One of its weights reached the finish zone; nothing in the base. Called once per pick-up at most, through
    /// Weight::DeliverToOwner, while the weight is still in a group.
    virtual void PullWeightComplete(Weight& weight);
    /// The human model finished one workout repetition; nothing in the base.
    virtual void OnBackSquatComplete();

    /// Below the group's MaxCarryCount, or no group of that kind yet. Reads the weight table.
    bool CanAddWeight(int32_t weightTypeId) const;

protected:
    /// Shows the workout equipment (the objects and the model's own bar) exactly while `active`.
    void SetWorkoutEquipmentActive(bool active);
    /// Takes the record when it is a PlayerData, finds the human model (its repetitions reach OnBackSquatComplete)
    /// and the title (showing the record's), and starts with no weights.
    void OnShow(const fw::UserData& userData) override;
    /// Drops every weight it still drags (hidden, without cables) so none keeps a hidden owner.
    void OnHide(bool isShutdown, const fw::UserData& userData) override;

private:
    friend class Carry; // the one writer of the groups and the mass

    /// A dragged weight: its handle and the mass it added.
    struct CarriedWeight {
        fw::EntityHandle weight;
        int64_t mass = 0;
    };
    struct CarriedGroup {
        int32_t kind = 0;
        std::vector<CarriedWeight> weights;
    };

    std::shared_ptr<game::PlayerData> m_PlayerData;
    Transform* m_Human = nullptr;
    Animator* m_HumanAnimator = nullptr;
    game::PlayerHuman* m_PlayerHuman = nullptr;
    std::vector<GameObject*> m_WorkoutEquipments;
    game::CharacterHUD* m_CharacterHUD = nullptr;
    std::vector<CarriedGroup> m_CurrentWeights;
    int64_t m_TotalMass = 0;
};

} // namespace hh::game
