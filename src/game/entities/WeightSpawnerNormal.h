#pragma once
#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "game/data/WeightSpawnerData.h"

namespace hh {
class BoxCollider;
}

namespace hh::game {

/// A weight spawner's area on the map: a trigger box of (Width, 3, Height) around its object that keeps track of
/// the characters standing in it, and the spawner record the map builds for each level.
class WeightSpawnerNormal final : public Behaviour {
public:
    /// The chance every level's single weight kind gets.
    static constexpr int32_t SpawnWeight = 100;
    /// Entity type of the spawner.
    static constexpr int32_t SpawnerTypeId = 30002;
    /// Height of the area's trigger box.
    static constexpr float AreaHeight = 3.0f;

    const WeightSpawnerSize& Size() const { return m_WeightSpawnerSize; }
    /// The next record's area and cells; the trigger box follows at once.
    void SetSize(const WeightSpawnerSize& size);
    /// The record of the current level, or null before SetUpSpawnerData.
    const std::shared_ptr<game::WeightSpawnerData>& WeightSpawnerData() const { return m_WeightSpawnerData; }

    /// A new record for this level: one kind with chance 100, a fresh serial id, type 30002, this area's size, at
    /// the object's world position. The driver then shows a WeightSpawner with it.
    void SetUpSpawnerData(int32_t weightTypeId);

    /// JSON: {"width": w, "height": h, "cellRadius": r}: the area along x and z and one cell's radius (above 0).
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    void Awake() override;
    /// A character entering the area is avoided by refills until it leaves.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    /// Forgets characters that were hidden inside (no exit comes for them), long before their objects can go.
    void Update() override;
    /// An area that goes away forgets who stood in it: its exits will never come.
    void OnDisable() override;

private:
    WeightSpawnerSize m_WeightSpawnerSize{12.0f, 8.0f, 1.0f};
    BoxCollider* m_Area = nullptr;
    std::shared_ptr<game::WeightSpawnerData> m_WeightSpawnerData;
};

} // namespace hh::game
