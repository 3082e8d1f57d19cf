#pragma once
#include <memory>

#include "game/data/WeightSpawnerData.h"
#include "game/common/Entity.h"

namespace hh::game {

/// Shows a weight in every cell of its record's grid when it is shown, then refills emptied cells: every
/// SpawnerInterval seconds up to SpawnCount weights, 0.15 s apart, none within 3 units of a character standing in
/// the area.
class WeightSpawner : public Entity {
public:
    /// Units a refilled weight keeps from every character standing in the area.
    static constexpr float AvoidDistance = 3.0f;
    /// Seconds between the appearing of two weights of one refill.
    static constexpr float RefillStagger = 0.15f;

    /// The record it was shown with, or null; weights give their cells back to it.
    const std::shared_ptr<WeightSpawnerData>& GetWeightSpawnerData() const { return m_WeightSpawnerData; }

    /// Shows one weight for every free cell, in free-list order.
    void InitialSpawn();
    /// Shows the weight of one spawn, owned by this spawner, with a fresh serial id.
    void SpawnWeight(const WeightSpawnInfo& info);
    /// The refill, run every frame: nothing until SpawnerInterval has passed since the last one.
    void SpawnWeight();

protected:
    /// Takes the record (a WeightSpawnerData) and fills the grid.
    void OnShow(const fw::UserData& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

private:
    std::shared_ptr<WeightSpawnerData> m_WeightSpawnerData;
    double m_SpawnTime = 0.0; ///< engine time of the last refill
};

} // namespace hh::game
