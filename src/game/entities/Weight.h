#pragma once
#include <memory>

#include "engine/tween/Sequence.h"
#include "framework/entity/EntityHandle.h"
#include "game/data/WeightData.h"
#include "game/common/Entity.h"

namespace hh {
class Collider;
class GameObject;
} // namespace hh

namespace hh::fw {
class EntityManager;
}

namespace hh::game {

class Character;
class WeightSpawner;

/// A weight: it appears in a spawner's cell, waits there turning slowly (a kinematic trigger), and once a character
/// strong enough touches it (or a partner takes it) it drops behind that character as a solid body tied to it by a
/// cable, until it is delivered or released. A weight is paid for at most once per pick-up.
///
/// Its object holds one collider with a rigid body and a cable body; its children only draw.
class Weight : public Entity {
public:
    /// Shows a weight from its record: in the record's group ("Weight_<name>", made on first use with a pool of
    /// 30 instances kept 60 s), from the entity table's template of its kind. A null record or a kind without an
    /// entity row shows nothing.
    static void ShowWeight(fw::EntityManager& entityManager, std::shared_ptr<game::WeightData> data);

    /// The record it was shown with, or null.
    const std::shared_ptr<game::WeightData>& WeightData() const { return m_WeightData; }
    /// The cable object tying it to its character while dragged (the cable component keeps the tie), else null.
    GameObject* Cable() const;
    /// The shown character dragging it, or null (see Carry).
    Character* OwnerPlayer() const;
    /// The shown spawner whose id the record names as owner, or null.
    WeightSpawner* OwnerWeightSpawner() const;

    /// Picks the weight up when the character can carry its mass: a solid body two units behind and eight above
    /// the character, tied to its cable body, added to its groups, its cell given back to the spawner. Too heavy:
    /// the character's OnTooHeavy and nothing else. Refused for a weight already dragged.
    void PickedUpByCharacter(Character& character);
    /// The finish zone's call when the weight's collider enters it: pays its owner (PullWeightComplete) only while
    /// it is dragged and still in its owner's groups, and only once per pick-up; the owner then drops it. Returns
    /// whether it paid. A second enter, a release that came first or a weight held by nobody pays nothing.
    bool DeliverToOwner();
    /// Starts the appearing animation: from nothing to its size while rising to height 1, after its show delay.
    void OnSpawned();

protected:
    /// Puts the object and all its children on the waiting-weight layer.
    void OnInit(const fw::UserData& userData) override;
    /// A fresh waiting weight: kinematic trigger on the waiting-weight layer with no owner and no cable, appearing.
    void OnShow(const fw::UserData& userData) override;
    /// Leaves its character's groups, drops its cable and goes back to the waiting-weight layer, so a pooled weight
    /// keeps none of its last pick-up.
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    /// Turns 45 degrees a second about its up axis while it waits.
    void OnUpdate(float elapsed, float realElapsed) override;
    /// The player touching it picks it up (the appearing animation stops where it is either way).
    void OnTriggerEnter(Collider& other) override;

private:
    /// Back to waiting: no owner, no cable, a kinematic trigger on the waiting-weight layer.
    void ResetToWaiting();
    /// Out of its carrier's groups and off its cable; the cable stays in the solver when removeCable is false (at
    /// shutdown the solver may be gone).
    void LetGo(bool removeCable);

    friend class Carry; // the one writer of m_OwnerPlayer

    std::shared_ptr<game::WeightData> m_WeightData;
    Sequence m_ShowAnimSeq;
    fw::EntityHandle m_OwnerPlayer; ///< the carrier's show
    bool m_Delivered = false;       ///< paid for since the last pick-up
};

} // namespace hh::game
