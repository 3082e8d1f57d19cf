/*
 * Applies a level number to the play area and runs the next-level glow. Materials and weight kinds
 * are both picked by wrapping the level, so levels may go on without end. Update polls the
 * player's record until the glow is lit, and ResetForNewLevel arms it again.
 */
#include "game/entities/Map.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/data/PlayerData.h"
#include "game/entities/WeightSpawnerNormal.h"

namespace hh::game {
namespace {

void Paint(GameObject* renderer, const Material& material) {
    if (!renderer)
        return;
    std::vector<MeshRenderer*> meshes;
    renderer->GetComponentsInChildren(meshes, true);
    for (MeshRenderer* mesh : meshes)
        mesh->GetMaterial() = material;
}

/// The glow's parts: the emitter on "GlowZone" and its two children.
void SwitchGlow(Transform* nextLevelZone, bool on) {
    GameObject* glow = nextLevelZone ? nextLevelZone->Owner().Find("GlowZone") : nullptr;
    if (!glow)
        return;
    if (auto* emitter = glow->GetComponent<ParticleEmitter>())
        emitter->SetEmitting(on);
    for (const char* part : {"Particles", "FlatGlow"})
        if (GameObject* child = glow->Find(part))
            child->SetActive(on);
}

} // namespace

int32_t Map::WeightTypeIdFor(int32_t level, int32_t index) {
    // A negative level never comes from the save (it is read as 0), but the band must stay in 0..11 regardless.
    const int32_t band = ((level % WeightLevelBands) + WeightLevelBands) % WeightLevelBands;
    // Level 14 and index 3 give band 2 and so 28203; an index of 100 would run into the next
    // band's ids.
    return 28000 + 100 * band + index;
}

void Map::SetUpMaterials(int32_t level) {
    // Without materials the modulo below would divide by zero.
    if (m_LandMaterials.empty())
        return;
    const auto count = static_cast<int32_t>(m_LandMaterials.size());
    // With 5 materials, level 7 takes entry 2 and level -1 takes entry 4.
    const auto i = static_cast<size_t>(((level % count) + count) % count);
    Paint(m_LandRenderer[0], m_WallMaterials[i]);
    Paint(m_LandRenderer[1], m_LandMaterials[i]);
    Paint(m_StairRenderer, m_StairMaterials[i]);
    Paint(m_StairWallRenderer, m_WallMaterials[i]);
}

void Map::SetUpSpawners(int32_t level) {
    for (size_t i = 0; i < m_WeightSpawners.size(); ++i)
        m_WeightSpawners[i]->SetUpSpawnerData(WeightTypeIdFor(level, static_cast<int32_t>(i)));
}

void Map::Update() {
    // The flag latches, so the glow is switched on once and the record is not asked again.
    if (!m_NextLevelShows && m_PlayerData && m_PlayerData->NextLevelAvailable()) {
        m_NextLevelShows = true;
        NextLevelAvailable();
    }
}

void Map::NextLevelAvailable() { SwitchGlow(m_NextLevelZone, true); }

void Map::ResetForNewLevel() {
    // The record goes together with the flag: if the old one stayed, the next Update could light
    // the glow again.
    m_PlayerData.reset();
    m_NextLevelShows = false;
    SwitchGlow(m_NextLevelZone, false);
}

} // namespace hh::game
