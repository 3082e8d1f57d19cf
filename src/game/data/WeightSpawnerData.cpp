/*
 * Keeps a spawner's list of free grid cells and turns cells into weight spawns. The constructor
 * sizes the grid and lists its cells; the initial request then empties that list, while a refill
 * takes a single random cell from it. Both requests first draw a jittered spot and then a weight
 * kind. A cell number packs row and column through m_MaxX, so cells built with one column count
 * cannot be decoded with another.
 */
#include "game/data/WeightSpawnerData.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace hh::game {
namespace {

constexpr float kColumnStep = 3.0f;  // cell radii between two columns
constexpr float kRowStep = 0.866f;   // cell radii between two rows
constexpr float kOddRowShift = 1.5f; // cell radii an odd row moves along x
constexpr int kCandidateTries = 10;

} // namespace

WeightSpawnerData::WeightSpawnerData(int32_t entityId, int32_t typeId,
                                     std::vector<SpawnWeightTypeEntry> spawnWeightTypeEntries,
                                     const WeightSpawnerSize& weightSpawnerSize)
    : EntityData(entityId, typeId), m_SpawnWeightTypeEntries(std::move(spawnWeightTypeEntries)),
      m_WeightSpawnerSize(weightSpawnerSize) {
    const float radius = m_WeightSpawnerSize.CellRadius;
    HH_ASSERT(radius > 0.0f && m_WeightSpawnerSize.Width >= 0.0f && m_WeightSpawnerSize.Height >= 0.0f,
              "a spawner area needs a cell radius above 0 and no negative extent");
    // Columns round half to even, rows round down: the grid may reach a little past the area, and the clamp of
    // GetSpawnPosition keeps those cells on its edge.
    m_MaxX = static_cast<int32_t>(std::nearbyint(m_WeightSpawnerSize.Width / (radius * kColumnStep))) + 1;
    // With Width 10, Height 10 and CellRadius 1, 10 / 3 = 3.33 gives 3 + 1 = 4 columns and 10 /
    // 0.866 = 11.5 gives 11 + 1 = 12 rows. The added 1 leaves one column and one row even for an
    // extent of 0, so dividing by m_MaxX stays defined.
    m_MaxY = static_cast<int32_t>(std::floor(m_WeightSpawnerSize.Height / (radius * kRowStep))) + 1;
    m_IndexList.reserve(static_cast<size_t>(m_MaxX) * static_cast<size_t>(m_MaxY));
    for (int32_t x = 0; x < m_MaxX; ++x)
        for (int32_t y = 0; y < m_MaxY; ++y)
            m_IndexList.push_back(x + y * m_MaxX);
    for (const SpawnWeightTypeEntry& entry : m_SpawnWeightTypeEntries)
        m_TotalWeight += entry.SpawnWeight;
}

std::vector<WeightSpawnInfo> WeightSpawnerData::RequestInitSpawnWeightInfo(Random& random) {
    std::vector<WeightSpawnInfo> infos;
    infos.reserve(m_IndexList.size());
    for (const int32_t cell : m_IndexList) {
        const glm::vec3 position = GetSpawnPosition(cell, random);
        infos.push_back({GetRandomWeightType(random), cell, position, 0.0f});
    }
    m_IndexList.clear();
    return infos;
}

std::optional<WeightSpawnInfo> WeightSpawnerData::RequestOneRandomSpawnWeightInfo(float avoidDistance,
                                                                                  Random& random) {
    if (m_IndexList.empty())
        return std::nullopt;
    size_t slot = 0;
    glm::vec3 position{0.0f};
    for (int tried = 0; tried < kCandidateTries; ++tried) {
        // Slots are drawn with replacement: a blocked cell can come up again and may pass then,
        // because its jitter is drawn anew.
        slot = static_cast<size_t>(random.Range(0, static_cast<int>(m_IndexList.size())));
        position = GetSpawnPosition(m_IndexList[slot], random);
        if (!IsBlocked(position, avoidDistance))
            break;
        if (tried == kCandidateTries - 1)
            return std::nullopt;
    }
    // Read before the erase, which moves the next cell into this slot.
    const int32_t cell = m_IndexList[slot];
    m_IndexList.erase(m_IndexList.begin() + static_cast<std::ptrdiff_t>(slot));
    return WeightSpawnInfo{GetRandomWeightType(random), cell, position, 0.0f};
}

bool WeightSpawnerData::IsBlocked(const glm::vec3& position, float avoidDistance) const {
    // Squared lengths avoid a root: for a distance of 2 the limit is 4, and a character exactly 2
    // away does not block. The height difference counts too.
    const float limit = avoidDistance * avoidDistance;
    return std::any_of(m_AvoidTransforms.begin(), m_AvoidTransforms.end(), [&](const Transform* standing) {
        // A hidden character stands nowhere; its trigger exit never came.
        if (!standing->Owner().ActiveInHierarchy())
            return false;
        const glm::vec3 offset = standing->Position() - position;
        return glm::dot(offset, offset) < limit;
    });
}

void WeightSpawnerData::GiveBackPositionIndex(int32_t index) {
    if (std::find(m_IndexList.begin(), m_IndexList.end(), index) == m_IndexList.end())
        m_IndexList.push_back(index);
}

glm::vec3 WeightSpawnerData::GetSpawnPosition(int32_t positionIndex, Random& random) const {
    const float radius = m_WeightSpawnerSize.CellRadius;
    const float width = m_WeightSpawnerSize.Width;
    const float height = m_WeightSpawnerSize.Height;
    // With 4 columns and radius 1, cell 6 is row 1, column 2. Before jitter it lies at x = 6 + 1.5
    // = 7.5 and z = 0.866, measured from the area's low corner; in a 10 by 10 area that is 2.5 and
    // -4.134 from the centre.
    const int32_t row = positionIndex / m_MaxX;
    const int32_t column = positionIndex % m_MaxX;
    float xo = random.Range(-radius / 2.0f, radius / 2.0f) + kColumnStep * radius * static_cast<float>(column);
    float zo = random.Range(-radius / 2.0f, radius / 2.0f);
    if (row % 2 == 1)
        xo += kOddRowShift * radius;
    zo += kRowStep * radius * static_cast<float>(row);
    xo = std::clamp(xo, 0.0f, width);
    zo = std::clamp(zo, 0.0f, height);
    const glm::vec3& centre = Position();
    return {centre.x - width / 2.0f + xo, centre.y, centre.z - height / 2.0f + zo};
}

int32_t WeightSpawnerData::GetRandomWeightType(Random& random) const {
    if (m_SpawnWeightTypeEntries.empty())
        return 0;
    // r runs over 1 .. totalWeight inclusive: with the fallback below, every entry gets exactly its share.
    const int32_t r = random.Range(1, m_TotalWeight + 1);
    // Chances 2 and 3 give r from 1 to 5: r = 1 picks the first entry, 2 to 4 the second, and 5
    // passes the loop and falls back to the first, which makes 2 and 3 draws out of 5.
    int32_t sum = 0;
    for (const SpawnWeightTypeEntry& entry : m_SpawnWeightTypeEntries) {
        sum += entry.SpawnWeight;
        if (sum > r)
            return entry.WeightTypeId;
    }
    return m_SpawnWeightTypeEntries.front().WeightTypeId;
}

} // namespace hh::game
