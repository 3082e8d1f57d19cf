/*
 * Fills the grid with weights when the entity is shown and tops it up from the per-frame update.
 * Both paths take spawn infos from the shared record and end in SpawnWeight(info), which turns one
 * info into a WeightData and shows it. OnShow therefore sets the record before the first fill.
 */
#include "game/entities/WeightSpawner.h"

#include "engine/core/Clock.h"
#include "framework/entity/EntityManager.h"
#include "game/common/EntitySerialId.h"
#include "game/data/WeightData.h"
#include "game/entities/Weight.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void WeightSpawner::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_WeightSpawnerData = std::dynamic_pointer_cast<WeightSpawnerData>(userData);
    InitialSpawn();
}

void WeightSpawner::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    SpawnWeight();
}

void WeightSpawner::InitialSpawn() {
    if (!m_WeightSpawnerData)
        return;
    for (const WeightSpawnInfo& info : m_WeightSpawnerData->RequestInitSpawnWeightInfo(Rng()))
        SpawnWeight(info);
}

void WeightSpawner::SpawnWeight(const WeightSpawnInfo& info) {
    fw::EntityManager* entities = GameEntry::Entity();
    if (!m_WeightSpawnerData || !entities)
        return;
    auto data = std::make_shared<WeightData>(EntitySerialId::Next(), info.WeightTypeId, m_WeightSpawnerData->Id());
    data->SetPosition(info.Position);
    data->SetSpawnInfo(info);
    Weight::ShowWeight(*entities, std::move(data));
}

void WeightSpawner::SpawnWeight() {
    if (!m_WeightSpawnerData)
        return;
    const double now = Time().Time();
    // Strictly more than the interval must pass: with an interval of 5 and a last refill at 10, a
    // frame at 15 does nothing.
    if (!(now - m_SpawnTime > m_WeightSpawnerData->SpawnerInterval()))
        return;
    for (int i = 0; static_cast<float>(i) < m_WeightSpawnerData->SpawnCount(); ++i) {
        std::optional<WeightSpawnInfo> info = m_WeightSpawnerData->RequestOneRandomSpawnWeightInfo(AvoidDistance, Rng());
        if (!info)
            continue;
        // The delay follows the loop index, so a pass that got no info leaves a gap: if pass 1 of
        // three fails, the others wait 0 and 0.3 s.
        info->ShowDelay = static_cast<float>(i) * RefillStagger;
        SpawnWeight(*info);
    }
    m_SpawnTime = now;
}

} // namespace hh::game
