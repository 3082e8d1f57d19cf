#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/WeightSpawnInfo.h"
#include "game/common/EntityData.h"

namespace hh {
class Random;
class Transform;
} // namespace hh

namespace hh::game {

/// A weight kind a spawner chooses from, with its relative chance.
struct SpawnWeightTypeEntry {
    int32_t WeightTypeId = 0;
    int32_t SpawnWeight = 0;
};

/// A spawner's area (Width along world x, Height along world z, centred on the record's position) and the radius
/// of one grid cell.
struct WeightSpawnerSize {
    float Width = 0.0f;
    float Height = 0.0f;
    float CellRadius = 1.0f;
};

/// A weight spawner's record: a hexagonal grid of cells over its area, which cells are free, who stands in the area,
/// and the choice of weight kind. Rows run along z, 0.866 R apart; columns along x, 3 R apart; odd rows are shifted
/// by 1.5 R. Cell i lies in row i / maxX, column i mod maxX.
class WeightSpawnerData final : public EntityData {
public:
    /// Every cell starts free. The size must have a cell radius above 0 and no negative extent.
    WeightSpawnerData(int32_t entityId, int32_t typeId, std::vector<SpawnWeightTypeEntry> spawnWeightTypeEntries,
                      const WeightSpawnerSize& weightSpawnerSize);

    /// Seconds between two refills.
    float SpawnerInterval() const { return m_SpawnerInterval; }
    void SetSpawnerInterval(float seconds) { m_SpawnerInterval = seconds; }
    /// Weights asked for per refill.
    float SpawnCount() const { return m_SpawnCount; }
    void SetSpawnCount(float count) { m_SpawnCount = count; }
    /// The characters standing in the area; refills keep away from them. Kept by the spawner area's trigger.
    std::vector<Transform*>& AvoidTransforms() { return m_AvoidTransforms; }
    const std::vector<Transform*>& AvoidTransforms() const { return m_AvoidTransforms; }

    const std::vector<SpawnWeightTypeEntry>& SpawnWeightTypeEntries() const { return m_SpawnWeightTypeEntries; }
    const WeightSpawnerSize& Size() const { return m_WeightSpawnerSize; }
    /// Grid columns and rows.
    int32_t MaxX() const { return m_MaxX; }
    int32_t MaxY() const { return m_MaxY; }
    /// The free cells, in the order they became free.
    const std::vector<int32_t>& FreeCells() const { return m_IndexList; }

    /// One spawn for every free cell, in free-list order; afterwards no cell is free.
    std::vector<WeightSpawnInfo> RequestInitSpawnWeightInfo(Random& random);
    /// Takes one random free cell whose spot is at least avoidDistance from everyone standing in the area; ten
    /// blocked tries in a row, or no free cell, give nothing and take no cell.
    std::optional<WeightSpawnInfo> RequestOneRandomSpawnWeightInfo(float avoidDistance, Random& random);
    /// Frees a cell again (a weight was picked up from it); a cell already free stays listed once.
    void GiveBackPositionIndex(int32_t index);

    /// A spot in the cell: its centre jittered by up to R/2 on x and z, kept inside the area. New jitter each call.
    glm::vec3 GetSpawnPosition(int32_t positionIndex, Random& random) const;
    /// A kind drawn by the chances: each entry with probability SpawnWeight / TotalWeight. 0 without entries.
    int32_t GetRandomWeightType(Random& random) const;

private:
    bool IsBlocked(const glm::vec3& position, float avoidDistance) const;

    std::vector<SpawnWeightTypeEntry> m_SpawnWeightTypeEntries;
    WeightSpawnerSize m_WeightSpawnerSize;
    float m_SpawnerInterval = 5.0f;
    float m_SpawnCount = 3.0f;
    std::vector<Transform*> m_AvoidTransforms;
    std::vector<int32_t> m_IndexList;
    int32_t m_MaxX = 0;
    int32_t m_MaxY = 0;
    int32_t m_TotalWeight = 0;
};

} // namespace hh::game
