/*
 * Keeps a trigger box the size of the spawner area and builds the record that describes the area
 * for one level. Trigger events add characters to the record's avoid list and take them out, and
 * Update and OnDisable drop entries that would get no exit event. Before SetUpSpawnerData there is
 * no record, so the trigger handlers and the clean-up do nothing.
 */
#include "game/entities/WeightSpawnerNormal.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/physics/Colliders.h"
#include "game/common/EntitySerialId.h"
#include "game/entities/Character.h"

namespace hh::game {
namespace {

// More cells than this in one area is a typo in the scene (a radius in centimetres), not a level.
constexpr float kMostCells = 4096.0f;

} // namespace

void WeightSpawnerNormal::Awake() {
    m_Area = &Owner().AddComponent<BoxCollider>();
    m_Area->SetSize({m_WeightSpawnerSize.Width, AreaHeight, m_WeightSpawnerSize.Height});
    m_Area->SetTrigger(true);
}

void WeightSpawnerNormal::SetSize(const WeightSpawnerSize& size) {
    HH_ASSERT(size.CellRadius > 0.0f && size.Width >= 0.0f && size.Height >= 0.0f,
              "a spawner area needs a cell radius above 0 and no negative extent");
    m_WeightSpawnerSize = size;
    // Before Awake there is no box yet; Awake then creates it with the size stored here.
    if (m_Area)
        m_Area->SetSize({size.Width, AreaHeight, size.Height});
}

void WeightSpawnerNormal::Update() {
    if (m_WeightSpawnerData)
        std::erase_if(m_WeightSpawnerData->AvoidTransforms(),
                      [](const Transform* standing) { return !standing->Owner().ActiveInHierarchy(); });
}

void WeightSpawnerNormal::SetUpSpawnerData(int32_t weightTypeId) {
    std::vector<SpawnWeightTypeEntry> entries{{weightTypeId, SpawnWeight}};
    m_WeightSpawnerData = std::make_shared<game::WeightSpawnerData>(EntitySerialId::Next(), SpawnerTypeId,
                                                                    std::move(entries), m_WeightSpawnerSize);
    m_WeightSpawnerData->SetPosition(GetTransform().Position());
}

void WeightSpawnerNormal::OnTriggerEnter(Collider& other) {
    if (!m_WeightSpawnerData || !other.Owner().GetComponent<Character>())
        return;
    std::vector<Transform*>& standing = m_WeightSpawnerData->AvoidTransforms();
    Transform* transform = &other.GetTransform();
    // A transform is listed once, even if it enters again before an exit was seen.
    if (std::find(standing.begin(), standing.end(), transform) == standing.end())
        standing.push_back(transform);
}

void WeightSpawnerNormal::OnTriggerExit(Collider& other) {
    if (!m_WeightSpawnerData || !other.Owner().GetComponent<Character>())
        return;
    std::erase(m_WeightSpawnerData->AvoidTransforms(), &other.GetTransform());
}

void WeightSpawnerNormal::OnDisable() {
    if (m_WeightSpawnerData)
        m_WeightSpawnerData->AvoidTransforms().clear();
}

Status WeightSpawnerNormal::Configure(const nlohmann::json& properties, const LoadContext& at) {
    // The values are read into a copy, so a failure at any check leaves the current size as it
    // was.
    WeightSpawnerSize size = m_WeightSpawnerSize;
    for (Status s : {RejectUnknownKeys(properties, {"width", "height", "cellRadius"}, at),
                     ReadProperty(properties, "width", size.Width, at),
                     ReadProperty(properties, "height", size.Height, at),
                     ReadProperty(properties, "cellRadius", size.CellRadius, at)})
        if (!s)
            return s;
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(size.Width >= 0.0f && std::isfinite(size.Width)))
        return at.Fail("width", "must be a finite size of 0 or more");
    if (!(size.Height >= 0.0f && std::isfinite(size.Height)))
        return at.Fail("height", "must be a finite size of 0 or more");
    if (!(size.CellRadius > 0.0f && std::isfinite(size.CellRadius)))
        return at.Fail("cellRadius", "must be above 0");
    // An estimate of columns times rows, with a margin for the edges. The default 12 by 8 area
    // with radius 1 gives 6 * 10.2, about 61; radius 0.1 gives about 3900 and passes, while 0.09
    // gives about 4800 and is refused.
    const float cells = (size.Width / (3.0f * size.CellRadius) + 2.0f) * (size.Height / (0.866f * size.CellRadius) + 1.0f);
    if (cells > kMostCells)
        return at.Fail("cellRadius", "gives the area more than 4096 cells");
    m_WeightSpawnerSize = size;
    return {};
}

} // namespace hh::game
