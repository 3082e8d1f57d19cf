#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTemplate.h"
#include "game/data/WeightSummonData.h"

namespace hh::fw {
class ResourceManager;
}

namespace hh::game {

/// A marker a scene places on the map for one weight kind: a model of that weight inside a trigger box of 4 units,
/// and a summon record for it. Nothing reacts to the box yet.
class WeightSummonNormal final : public Behaviour {
public:
    /// Entity type of a summon record.
    static constexpr int32_t SummonTypeId = 30000;
    /// Edge of the trigger box.
    static constexpr float BoxSize = 4.0f;

    int32_t WeightTypeId() const { return m_WeightTypeId; }
    void SetWeightTypeId(int32_t weightTypeId) { m_WeightTypeId = weightTypeId; }
    /// The weight model shown at the point; none shows nothing.
    void SetWeightTemplate(std::optional<ObjectTemplate> weightTemplate) { m_WeightTemplate = std::move(weightTemplate); }
    /// The record built when the point was created.
    const std::shared_ptr<game::WeightSummonData>& WeightSummonData() const { return m_WeightSummonData; }
    /// The model instantiated from the template, or null.
    GameObject* Model() const { return m_Model; }

    /// JSON: {"weightTypeId": id, "weightTemplate": "Weights/Dumbbell"} (an entity asset, loaded now).
    Status Configure(const nlohmann::json& properties, const LoadContext& at, const fw::ResourceManager& resources);

protected:
    void Awake() override;

private:
    int32_t m_WeightTypeId = 0;
    std::optional<ObjectTemplate> m_WeightTemplate;
    std::shared_ptr<game::WeightSummonData> m_WeightSummonData;
    GameObject* m_Model = nullptr;
};

} // namespace hh::game
