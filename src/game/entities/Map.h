#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderFrame.h"

namespace hh {
class GameObject;
class Transform;
} // namespace hh

namespace hh::game {

class PlayerData;
class WeightSpawnerNormal;

/// The play area of a level, on the level's object template: where the player is born, the finish line, the four
/// zones, the partners' places and the weight spawner areas in their fixed order, plus the ground, stairs and stair
/// walls with one material per level from three arrays of equal length. Every frame it lights the next-level zone
/// once the player's record says the next level is open.
///
/// A "renderer" here is an object whose mesh renderers (its own and its children's) share one material; the ground
/// has two such slots: 0 its sides, 1 its top.
class Map final : public Behaviour {
public:
    /// Weight kinds repeat every this many levels.
    static constexpr int32_t WeightLevelBands = 12;

    Transform* BornPoint() const { return m_BornPoint; }
    /// Centre of the finish line; its mesh renderer's bounds give the finish zone's size.
    Transform* FinishZone() const { return m_FinishZone; }
    Transform* WorkoutZonePlayer() const { return m_WorkoutZonePlayer; }
    Transform* WorkoutZonePartner() const { return m_WorkoutZonePartner; }
    Transform* BatteryZone() const { return m_BatteryZone; }
    /// Holds the "GlowZone" child that lights up when the next level opens.
    Transform* NextLevelZone() const { return m_NextLevelZone; }
    /// Where the player's power-ups may land: the object's x and z extent (its scale about its position); null
    /// leaves the player's own bounds.
    Transform* PowerUpArea() const { return m_PowerUpArea; }
    /// Place and facing of partner 0 and 1.
    const std::vector<Transform*>& PartnerPositions() const { return m_PartnerPositions; }
    /// The spawner areas; spawner i gets the weight kind i of the level's band.
    const std::vector<WeightSpawnerNormal*>& WeightSpawners() const { return m_WeightSpawners; }
    const std::vector<Material>& LandMaterials() const { return m_LandMaterials; }
    const std::vector<Material>& WallMaterials() const { return m_WallMaterials; }
    const std::vector<Material>& StairMaterials() const { return m_StairMaterials; }

    /// Paints the ground (sides with the wall material, top with the land one), the stairs and the stair walls
    /// with entry level mod count of each material array.
    void SetUpMaterials(int32_t level);
    /// Gives spawner i the weight kind 28000 + 100 × (level mod 12) + i.
    void SetUpSpawners(int32_t level);
    /// The weight type id spawner `index` gets on `level`.
    static int32_t WeightTypeIdFor(int32_t level, int32_t index);

    /// The record whose NextLevelAvailable lights the next-level zone; null (the start) leaves it unlit.
    void SetPlayerData(std::shared_ptr<const PlayerData> playerData) { m_PlayerData = std::move(playerData); }
    const std::shared_ptr<const PlayerData>& GetPlayerData() const { return m_PlayerData; }
    /// The glow has been switched on; it stays on for this level.
    bool NextLevelShows() const { return m_NextLevelShows; }
    /// Switches the next-level glow on: the emission of "GlowZone" and its children "Particles" and "FlatGlow".
    /// Without a "GlowZone" the zone stays unlit.
    void NextLevelAvailable();
    /// Back to a new level's start: glow off, no record. A pooled level object is shown again for later levels.
    void ResetForNewLevel();

    /// JSON: {"type": "Map", "BornPoint": "path", "FinishZone": "path", "WorkoutZonePlayer": "path",
    ///        "WorkoutZonePartner": "path", "BatteryZone": "path", "NextLevelZone": "path",
    ///        "PartnerPositions": ["path", "path"], "WeightSpawners": ["path", ...],
    ///        "LandRenderer": ["sides path", "top path"], "StairRenderer": "path", "StairWallRenderer": "path",
    ///        "LandMaterials": [material, ...], "WallMaterials": [...], "StairMaterials": [...],
    ///        "PowerUpArea": "path" (optional)}
    /// Paths are object paths under the template's root; a material is a colour or {"colour", "emission"}.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

protected:
    void Update() override;

private:
    Transform* m_BornPoint = nullptr;
    Transform* m_FinishZone = nullptr;
    Transform* m_WorkoutZonePlayer = nullptr;
    Transform* m_WorkoutZonePartner = nullptr;
    Transform* m_BatteryZone = nullptr;
    Transform* m_NextLevelZone = nullptr;
    Transform* m_PowerUpArea = nullptr;
    std::vector<Transform*> m_PartnerPositions;
    std::vector<WeightSpawnerNormal*> m_WeightSpawners;
    std::array<GameObject*, 2> m_LandRenderer{};
    GameObject* m_StairRenderer = nullptr;
    GameObject* m_StairWallRenderer = nullptr;
    std::vector<Material> m_LandMaterials;
    std::vector<Material> m_WallMaterials;
    std::vector<Material> m_StairMaterials;
    std::shared_ptr<const PlayerData> m_PlayerData;
    bool m_NextLevelShows = false;
};

} // namespace hh::game
