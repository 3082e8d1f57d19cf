#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"

namespace hh {
class GameObject;
class HumanoidModel;
} // namespace hh

namespace hh::game {

/// The behaviour on a character's human model: the workout equipment the character shows while training, the
/// model's body shape, and the end of each workout repetition (the model's "BackSquatComplete" animation event).
class PlayerHuman final : public Behaviour {
public:
    /// The animation event that ends one repetition.
    static constexpr const char* BackSquatCompleteEvent = "BackSquatComplete";

    /// The equipment objects, shown by the character while it works out.
    const std::vector<GameObject*>& WorkoutEquipments() const { return m_WorkoutEquipments; }
    /// Runs at the end of each workout repetition; set by the character.
    void SetOnBackSquatComplete(std::function<void()> callback) { m_OnBackSquatComplete = std::move(callback); }
    const std::function<void()>& OnBackSquatComplete() const { return m_OnBackSquatComplete; }

    /// One repetition ended: runs the callback when one is set.
    void BackSquatComplete();
    /// The body shape of the model (its skin, shirt and shorts together): 100 is normal, 0..120.
    void SetBodyShapeWeight(int32_t value);

    /// JSON: {"type": "PlayerHuman", "WorkoutEquipments": ["path", ...]} with object paths under the template root.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    /// Listens to the model's animation events.
    void Awake() override;

private:
    std::vector<GameObject*> m_WorkoutEquipments;
    std::function<void()> m_OnBackSquatComplete;
};

} // namespace hh::game
