#pragma once
#include <cstdint>
#include <string>

#include "game/data/WeightSpawnInfo.h"
#include "game/common/EntityData.h"

namespace hh::game {

/// A weight's record: its kind's name, mass, reward and sizes from the weight table, the spawner that placed it
/// and how it was spawned.
class WeightData final : public EntityData {
public:
    /// Fills the kind's values from the weight table's row of typeId; without such a row the record keeps mass 0,
    /// reward 0, owner 0 and an empty name.
    WeightData(int32_t entityId, int32_t typeId, int32_t ownerId);

    /// Entity id of the spawner that placed it; 0 when the kind has no row.
    int32_t OwnerId() const { return m_OwnerId; }
    void SetOwnerId(int32_t ownerId) { m_OwnerId = ownerId; }
    /// Shown on the release button.
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    /// The mass that counts against a character's capacity and that its rigid body gets.
    int64_t Weight() const { return m_Weight; }
    void SetWeight(int64_t weight) { m_Weight = weight; }
    /// Size while it waits; it is dragged at 1.5 times this.
    float InitScale() const { return m_InitScale; }
    void SetInitScale(float scale) { m_InitScale = scale; }
    /// Power paid when it is delivered.
    int64_t Reward() const { return m_Reward; }
    void SetReward(int64_t reward) { m_Reward = reward; }
    /// The kind's per-character count limit.
    int32_t MaxCarryCount() const { return m_MaxCarryCount; }
    void SetMaxCarryCount(int32_t count) { m_MaxCarryCount = count; }
    /// It is being dragged.
    bool IsPickedUp() const { return m_IsPickedUp; }
    void SetIsPickedUp(bool pickedUp) { m_IsPickedUp = pickedUp; }
    const WeightSpawnInfo& SpawnInfo() const { return m_SpawnInfo; }
    void SetSpawnInfo(const WeightSpawnInfo& info) { m_SpawnInfo = info; }

    /// "Weight_" + Name: the entity group the weight is shown in, one per kind name.
    std::string GroupName() const { return "Weight_" + m_Name; }

private:
    int32_t m_OwnerId = 0;
    std::string m_Name;
    int64_t m_Weight = 0;
    float m_InitScale = 1.0f;
    int64_t m_Reward = 0;
    int32_t m_MaxCarryCount = 0;
    bool m_IsPickedUp = false;
    WeightSpawnInfo m_SpawnInfo;
};

} // namespace hh::game
