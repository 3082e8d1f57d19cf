#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace hh::game {

/// Where and what one grid cell spawns.
struct RewardItemSpawnInfo {
    int32_t TypeId = 0;
    int32_t PositionIndex = 0;
    glm::vec3 Position{0.0f};
    float ShowDelay = 0.0f; ///< seconds; carried, not applied
};

/// The area a grid spawner fills: Width along world x, Height along z, and the radius of a cell.
struct RewardItemSpawnerSize {
    float Width = 0.0f;
    float Height = 0.0f;
    float CellRadius = 1.0f;
};

/// A scene behaviour that fills a hexagonal grid of cells over an area of the map with power-ups (reward item rows
/// 50100 to 50102): every cell once when it is enabled, then, every SpawnerInterval seconds, up to SpawnCount of
/// the cells given back. Odd rows sit half a column over; each spot is jittered within half a cell radius.
///
/// JSON: {"type": "RewardItemSpawnerNormal", "width": 30, "height": 10, "cellRadius": 2, "spawnerInterval": 20,
///        "spawnCount": 1}
class RewardItemSpawnerNormal : public Behaviour {
public:
    /// First row id of the grid's power-ups; a spawn picks one of the next three at random.
    static constexpr int32_t FirstTypeId = 50100;

    const RewardItemSpawnerSize& Size() const { return m_WeightSpawnerSize; }
    void SetSize(const RewardItemSpawnerSize& size) { m_WeightSpawnerSize = size; }
    float SpawnerInterval() const { return m_SpawnerInterval; }
    void SetSpawnerInterval(float seconds) { m_SpawnerInterval = seconds; }
    float SpawnCount() const { return m_SpawnCount; }
    void SetSpawnCount(float count) { m_SpawnCount = count; }

    /// Columns: Width / (3 × radius) rounded half to even, plus 1.
    int32_t GetMaxX() const;
    /// Rows: floor(Height / (0.866 × radius)), plus 1.
    int32_t GetMaxY() const;
    /// A jittered world position in the cell, inside the area.
    glm::vec3 GetSpawnPosition(int32_t index);
    /// A spawn for every free cell, which are all taken then.
    std::vector<RewardItemSpawnInfo> RequestInitSpawnWeightInfo();
    /// A spawn in a random free cell, which is taken then; nothing when every cell is taken.
    std::optional<RewardItemSpawnInfo> RequestOneRandomSpawnInfo();
    /// Frees a cell (again); a cell already free stays listed once.
    void GiveBackPositionIndex(int32_t index);
    /// The same as GiveBackPositionIndex, for a power-up taken off its cell.
    void OnWeightPickedUp(int32_t positionIndex) { GiveBackPositionIndex(positionIndex); }

    /// Free cells in the order they will be handed out.
    const std::vector<int32_t>& FreeCells() const { return m_IndexList; }
    /// Game time of the last periodic attempt.
    double SpawnTime() const { return m_SpawnTime; }

protected:
    /// Builds the grid and spawns into every cell.
    void OnEnable() override;
    /// A periodic spawn attempt once the interval has passed.
    void Update() override;

private:
    void InitialSpawn();
    /// A reward item record with a fresh serial id, placed at the info's position and shown.
    static void SpawnOneRewardItem(const RewardItemSpawnInfo& info);
    int32_t RandomTypeId();

    RewardItemSpawnerSize m_WeightSpawnerSize;
    float m_SpawnerInterval = 20.0f;
    float m_SpawnCount = 1.0f;
    std::vector<int32_t> m_IndexList;
    int32_t m_MaxX = 0;
    int32_t m_MaxY = 0;
    double m_SpawnTime = 0.0;
};

} // namespace hh::game
