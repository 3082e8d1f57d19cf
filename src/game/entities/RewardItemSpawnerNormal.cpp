/*
 * Scatters power-ups over a staggered grid and tracks which cells are free. Enabling lists every
 * cell and spawns into all of them, which empties the list; Update then draws only from cells
 * handed back through GiveBackPositionIndex. Both paths build a spawn info, make a record from it
 * and pass that to the show hook.
 */
#include "game/entities/RewardItemSpawnerNormal.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/common/EntitySerialId.h"
#include "game/data/RewardItemData.h"
#include "game/entities/EntityShowHooks.h"

namespace hh::game {

int32_t RewardItemSpawnerNormal::GetMaxX() const {
    const RewardItemSpawnerSize& size = m_WeightSpawnerSize;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int32_t>(std::nearbyint(size.Width / (size.CellRadius * 3.0f))) + 1;
}

int32_t RewardItemSpawnerNormal::GetMaxY() const {
    const RewardItemSpawnerSize& size = m_WeightSpawnerSize;
    // Height 10 and radius 2 give 10 / 1.732 = 5.77, floored to 5, plus 1: 6 rows.
    return static_cast<int32_t>(std::floor(size.Height / (size.CellRadius * 0.866f))) + 1;
}

glm::vec3 RewardItemSpawnerNormal::GetSpawnPosition(int32_t index) {
    const RewardItemSpawnerSize& size = m_WeightSpawnerSize;
    const float r = size.CellRadius;
    HH_ASSERT(m_MaxX > 0, "a reward item spawner places cells only once its grid is built (enabled)");
    // With 6 columns and radius 2, index 8 is column 2 of row 1: x = 12 + 3 = 15 and z = 1.732
    // before the jitter.
    const int32_t column = index % m_MaxX;
    const int32_t row = index / m_MaxX;
    Random& random = Rng();
    float x = random.Range(-r / 2.0f, r / 2.0f) + static_cast<float>(column) * 3.0f * r;
    float z = random.Range(-r / 2.0f, r / 2.0f) + static_cast<float>(row) * 0.866f * r;
    if (row % 2 == 1)
        x += 1.5f * r;
    // Clamped while still measured from the area's corner; the return then shifts the spot so that
    // the area is centred on this object.
    x = std::clamp(x, 0.0f, size.Width);
    z = std::clamp(z, 0.0f, size.Height);
    const glm::vec3 p = GetTransform().Position();
    return {p.x - size.Width / 2.0f + x, p.y, p.z - size.Height / 2.0f + z};
}

int32_t RewardItemSpawnerNormal::RandomTypeId() { return FirstTypeId + Rng().Range(0, 3); }

std::vector<RewardItemSpawnInfo> RewardItemSpawnerNormal::RequestInitSpawnWeightInfo() {
    std::vector<RewardItemSpawnInfo> infos;
    infos.reserve(m_IndexList.size());
    for (int32_t index : m_IndexList) {
        // Drawn in the order the fields are listed: the kind first, then the spot.
        RewardItemSpawnInfo info;
        info.TypeId = RandomTypeId();
        info.PositionIndex = index;
        info.Position = GetSpawnPosition(index);
        infos.push_back(info);
    }
    m_IndexList.clear();
    return infos;
}

std::optional<RewardItemSpawnInfo> RewardItemSpawnerNormal::RequestOneRandomSpawnInfo() {
    if (m_IndexList.empty())
        return std::nullopt;
    const auto at = m_IndexList.begin() + Rng().Range(0, static_cast<int>(m_IndexList.size()));
    RewardItemSpawnInfo info;
    info.PositionIndex = *at;
    info.Position = GetSpawnPosition(info.PositionIndex);
    // Erased only after the index is read, as erasing invalidates the iterator.
    m_IndexList.erase(at);
    info.TypeId = RandomTypeId();
    return info;
}

void RewardItemSpawnerNormal::GiveBackPositionIndex(int32_t index) {
    // A duplicate entry would let one cell be handed out twice.
    if (std::find(m_IndexList.begin(), m_IndexList.end(), index) == m_IndexList.end())
        m_IndexList.push_back(index);
}

void RewardItemSpawnerNormal::OnEnable() {
    m_IndexList.clear();
    m_MaxX = GetMaxX();
    m_MaxY = GetMaxY();
    for (int32_t i = 0; i < m_MaxX; ++i)
        for (int32_t j = 0; j < m_MaxY; ++j)
            m_IndexList.push_back(i + j * m_MaxX);
    InitialSpawn();
}

void RewardItemSpawnerNormal::InitialSpawn() {
    for (const RewardItemSpawnInfo& info : RequestInitSpawnWeightInfo())
        SpawnOneRewardItem(info);
}

void RewardItemSpawnerNormal::Update() {
    const double now = Time().Time();
    // The last attempt starts at time 0, so an interval of 20 first spawns once game time has
    // passed 20.
    if (now - m_SpawnTime <= m_SpawnerInterval)
        return;
    // A fractional count rounds up: 1.5 runs for k = 0 and 1.
    for (int k = 0; static_cast<float>(k) < m_SpawnCount; ++k) {
        std::optional<RewardItemSpawnInfo> info = RequestOneRandomSpawnInfo();
        if (!info)
            continue;
        info->ShowDelay = 0.15f * static_cast<float>(k);
        SpawnOneRewardItem(*info);
    }
    // Set even when no cell was free, so the next attempt waits a full interval.
    m_SpawnTime = now;
}

void RewardItemSpawnerNormal::SpawnOneRewardItem(const RewardItemSpawnInfo& info) {
    auto data = std::make_shared<RewardItemData>(EntitySerialId::Next(), info.TypeId);
    data->SetPosition(info.Position);
    EntityShowHooks::ShowRewardItem(std::move(data));
}

} // namespace hh::game
