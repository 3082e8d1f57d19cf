/*
 * Checks how a Map built from a JSON template links its places, paints its renderers by level,
 * numbers its spawners' weights and lights the glow of the next-level zone. MapTemplate writes the
 * template around the material arrays a test hands it; MapRig registers the components, builds the
 * level and reads colours and glow state back by path. The glow tests hand the map a record from
 * PlayerWithStrength and then tick the world, because the switch is expected on a tick. The last
 * test skips the rig and expects the build itself to fail with a message that names the key.
 */
#include "game/entities/Map.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/entities/LevelComponents.h"

namespace hh::game {
namespace {

/// A map over the parts these tests look at: a ground with two slots, stairs, stair walls and a next-level zone whose
/// glow has an emitter and its two children. `materials` is the JSON of the three material arrays.
std::string MapTemplate(const std::string& materials, bool withGlow = true) {
    // Begins with a comma because it is spliced into the Next object straight after its name; the
    // empty string leaves that object with its name alone. The emitter and both children start
    // switched off, so a test that finds them on knows the map did it.
    const std::string glow = withGlow ? R"(, "children": [{"name": "GlowZone",
        "components": [{"type": "ParticleEmitter", "rate": 5, "emitting": false}],
        "children": [{"name": "Particles", "active": false}, {"name": "FlatGlow", "active": false}]}])"
                                      : "";
    // The paths in the Map component start below the root object, so renaming or moving a child
    // here means changing its path too. LandRenderer lists one object per ground slot, while
    // StairRenderer names a parent without a renderer of its own, whose steps the map has to
    // reach.
    return R"({"name": "Level", "components": [{"type": "Map", "BornPoint": "Born", "FinishZone": "Finish",
        "WorkoutZonePlayer": "Zones/Workout", "WorkoutZonePartner": "Zones/Partner", "BatteryZone": "Zones/Battery",
        "NextLevelZone": "Zones/Next", "PartnerPositions": ["P0", "P1"], "WeightSpawners": [],
        "LandRenderer": ["Land/Cliff", "Land/Top"], "StairRenderer": "Stairs", "StairWallRenderer": "StairWalls",
        )" + materials + R"(}],
      "children": [
        {"name": "Born", "position": [0, 0, -4]}, {"name": "Finish"}, {"name": "P0"}, {"name": "P1"},
        {"name": "Zones", "children": [{"name": "Workout"}, {"name": "Partner"}, {"name": "Battery"},
                                       {"name": "Next")" + glow + R"(}]},
        {"name": "Land", "children": [
          {"name": "Cliff", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
          {"name": "Top", "components": [{"type": "MeshRenderer", "mesh": "plane"}]}]},
        {"name": "Stairs", "children": [{"name": "Step0", "components": [{"type": "MeshRenderer"}]},
                                        {"name": "Step1", "components": [{"type": "MeshRenderer"}]}]},
        {"name": "StairWalls", "components": [{"type": "MeshRenderer"}]}]})";
}

/// Five levels of materials, each channel telling the index apart: land i is (i/10, 1, 0), wall (i/10, 0, 1),
/// stair (i/10, 0.5, 0.5).
const std::string kFiveMaterials = R"("LandMaterials": [[0, 1, 0], [0.1, 1, 0], [0.2, 1, 0], [0.3, 1, 0], [0.4, 1, 0]],
    "WallMaterials": [[0, 0, 1], [0.1, 0, 1], [0.2, 0, 1], [0.3, 0, 1], [0.4, 0, 1]],
    "StairMaterials": [[0, 0.5, 0.5], [0.1, 0.5, 0.5], [0.2, 0.5, 0.5], [0.3, 0.5, 0.5],
                       {"colour": [0.4, 0.5, 0.5], "emission": "#ff0000"}])";

// Owns the world the level lives in; the two pointers are borrowed from that world and must not
// outlive the rig.
struct MapRig {
    World world;
    GameObject* level = nullptr;
    Map* map = nullptr;

    explicit MapRig(const std::string& json) {
        // Both registrations come before Instantiate, which needs the component types named in the
        // template to be known to this world.
        RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
        RegisterLevelComponents(world.Registry());
        auto parsed = ObjectTemplate::Parse(json, "Level.json");
        EXPECT_TRUE(parsed) << parsed.ErrorMessage();
        auto built = parsed->Instantiate(world);
        EXPECT_TRUE(built) << built.ErrorMessage();
        level = *built;
        map = level->GetComponent<Map>();
    }

    glm::vec3 Colour(std::string_view path) const {
        return level->Find(path)->GetComponent<MeshRenderer>()->GetMaterial().baseColour;
    }
    ParticleEmitter& GlowEmitter() const {
        return *level->Find("Zones/Next/GlowZone")->GetComponent<ParticleEmitter>();
    }
    // True only when both children are on by their own switch; ActiveSelf leaves the state of
    // their parents out.
    bool GlowPartsActive() const {
        return level->Find("Zones/Next/GlowZone/Particles")->ActiveSelf() &&
               level->Find("Zones/Next/GlowZone/FlatGlow")->ActiveSelf();
    }
};

/// A player on level 0 (next level at strength 100) with the given strength.
std::shared_ptr<PlayerData> PlayerWithStrength(int64_t strength) {
    auto player = std::make_shared<PlayerData>(1, 18000, strength, 0);
    player->SetStrength(strength);
    player->SetLevelData(std::make_shared<LevelData>(-1, 80000, 0));
    return player;
}

TEST(Map, LinksEveryPlaceOfTheTemplate) {
    MapRig rig(MapTemplate(kFiveMaterials));
    ASSERT_NE(rig.map, nullptr);
    EXPECT_EQ(rig.map->BornPoint(), &rig.level->Find("Born")->GetTransform());
    EXPECT_EQ(rig.map->NextLevelZone(), &rig.level->Find("Zones/Next")->GetTransform());
    ASSERT_EQ(rig.map->PartnerPositions().size(), 2u);
    // The second entry is checked because it also shows that the list keeps the template's order.
    EXPECT_EQ(rig.map->PartnerPositions()[1], &rig.level->Find("P1")->GetTransform());
    EXPECT_EQ(rig.map->LandMaterials().size(), 5u);
}

TEST(Map, MaterialsCycleWithTheLevelAndTheGroundsFirstSlotTakesTheWallMaterial) {
    struct Case {
        int32_t level;
        float index; ///< the red channel of the chosen entries
    };
    // The index is the level modulo the five materials: level 7 gives 2, so red is 0.2. Level -3
    // must wrap upwards to 2 as well, where the plain C++ remainder would be -3 and point before
    // the array.
    for (const Case c : {Case{0, 0.0f}, Case{4, 0.4f}, Case{5, 0.0f}, Case{7, 0.2f}, Case{-3, 0.2f}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // A fresh rig for each case, so a colour left by the case before cannot satisfy this one.
        MapRig rig(MapTemplate(kFiveMaterials));
        rig.map->SetUpMaterials(c.level);
        EXPECT_EQ(rig.Colour("Land/Cliff"), glm::vec3(c.index, 0, 1)) << "ground slot 0: the wall material";
        EXPECT_EQ(rig.Colour("Land/Top"), glm::vec3(c.index, 1, 0)) << "ground slot 1: the land material";
        EXPECT_EQ(rig.Colour("Stairs/Step0"), glm::vec3(c.index, 0.5f, 0.5f));
        EXPECT_EQ(rig.Colour("Stairs/Step1"), glm::vec3(c.index, 0.5f, 0.5f)) << "every part of the stairs";
        EXPECT_EQ(rig.Colour("StairWalls"), glm::vec3(c.index, 0, 1));
    }
    // Stair material 4 is the one entry written as an object with an emission; #ff0000 must arrive
    // as full red with no green or blue.
    MapRig rig(MapTemplate(kFiveMaterials));
    rig.map->SetUpMaterials(4);
    EXPECT_EQ(rig.level->Find("Stairs/Step0")->GetComponent<MeshRenderer>()->GetMaterial().emission,
              glm::vec3(1, 0, 0));
}

TEST(Map, SpawnerKindsRepeatEveryTwelveLevels) {
    struct Case {
        int32_t level;
        int32_t index;
        int32_t typeId;
    };
    // The expected id is 28000 + 100 * (level modulo 12) + spawner index. Level 11 with spawner 2
    // gives 28000 + 1100 + 2 = 29102, and level 25 wraps to 1, so spawner 1 gives 28101.
    for (const Case c : {Case{0, 0, 28000}, Case{0, 3, 28003}, Case{12, 0, 28000}, Case{13, 0, 28100},
                         Case{13, 3, 28103}, Case{11, 2, 29102}, Case{25, 1, 28101}})
        EXPECT_EQ(Map::WeightTypeIdFor(c.level, c.index), c.typeId) << "level " << c.level << ", spawner " << c.index;
}

TEST(Map, TheGlowSwitchesOnInTheFirstFrameTheNextLevelIsOpenAndStaysOn) {
    MapRig rig(MapTemplate(kFiveMaterials));
    rig.world.Tick(0.1f);
    EXPECT_FALSE(rig.map->NextLevelShows()) << "no record yet: nothing happens";
    EXPECT_FALSE(rig.GlowEmitter().Emitting());

    // 99 and then 100 sit on either side of the requirement, which pins the comparison as "at
    // least" and not "more than".
    const auto player = PlayerWithStrength(99);
    rig.map->SetPlayerData(player);
    rig.world.Tick(0.1f);
    EXPECT_FALSE(rig.map->NextLevelShows()) << "one short of the level's requirement";
    EXPECT_FALSE(rig.GlowPartsActive());

    // The map shares this record, so changing the strength here is enough and SetPlayerData is not
    // called again.
    player->SetStrength(100);
    rig.world.Tick(0.1f);
    EXPECT_TRUE(rig.map->NextLevelShows());
    EXPECT_TRUE(rig.GlowEmitter().Emitting());
    EXPECT_TRUE(rig.GlowPartsActive());

    player->SetStrength(10);
    rig.world.Tick(0.1f);
    EXPECT_TRUE(rig.map->NextLevelShows()) << "never back within a level";
    EXPECT_TRUE(rig.GlowEmitter().Emitting());
    EXPECT_TRUE(rig.GlowPartsActive());
}

TEST(Map, ANewLevelStartsUnlitWithoutARecord) {
    MapRig rig(MapTemplate(kFiveMaterials));
    rig.map->SetPlayerData(PlayerWithStrength(500));
    rig.world.Tick(0.1f);
    ASSERT_TRUE(rig.GlowPartsActive());

    // The reset has four things to undo: the switch, the record, the emitter and the two glow
    // children. Any of them left behind would carry the old level's state into the new one.
    rig.map->ResetForNewLevel();
    EXPECT_FALSE(rig.map->NextLevelShows());
    EXPECT_EQ(rig.map->GetPlayerData(), nullptr);
    EXPECT_FALSE(rig.GlowEmitter().Emitting());
    EXPECT_FALSE(rig.GlowPartsActive());
    // Strength 500 would light the glow again on this tick if the map still held the old record.
    rig.world.Tick(0.1f);
    EXPECT_FALSE(rig.map->NextLevelShows()) << "the old level's record is gone";
}

TEST(Map, AZoneWithoutGlowStaysUnlit) {
    // Without a GlowZone child the map must still build, and a tick with the level open must get
    // by without an emitter or parts to switch on.
    MapRig rig(MapTemplate(kFiveMaterials, false));
    rig.map->SetPlayerData(PlayerWithStrength(500));
    rig.world.Tick(0.1f);
    EXPECT_TRUE(rig.map->NextLevelShows()) << "the switch is taken even though nothing lights";
}

TEST(Map, BadTemplatesNameTheKeyAndTheFault) {
    struct Case {
        std::string json;
        const char* message;
    };
    // Each case breaks one rule. Lengths 1, 2, 1 are reported under StairMaterials, though the
    // wall array is the odd one. Three empty arrays agree in length, so they need the separate
    // non-empty rule. "pink" is no colour the parser takes, and the message points at the element
    // and its colour.
    const Case cases[] = {
        {MapTemplate(R"("LandMaterials": ["#ffffff"], "WallMaterials": ["#ffffff", "#000000"],
                        "StairMaterials": ["#ffffff"])"),
         "/StairMaterials: the three material arrays differ in length (1, 2, 1)"},
        {MapTemplate(R"("LandMaterials": [], "WallMaterials": [], "StairMaterials": [])"),
         "/LandMaterials: needs a non-empty array of materials"},
        {MapTemplate(R"("LandMaterials": ["pink"], "WallMaterials": ["#fff"], "StairMaterials": ["#fff"])"),
         "/LandMaterials/0/colour"},
    };
    for (const Case& c : cases) {
        World world;
        RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
        RegisterLevelComponents(world.Registry());
        auto parsed = ObjectTemplate::Parse(c.json, "Level.json");
        // The JSON is well formed in every case, so parsing has to succeed; the fault may show
        // only when the Map is built.
        ASSERT_TRUE(parsed);
        auto built = parsed->Instantiate(world);
        ASSERT_FALSE(built) << c.message;
        // A substring is enough, since the expected texts leave out whatever the message says
        // around them.
        EXPECT_NE(built.ErrorMessage().find(c.message), std::string::npos) << built.ErrorMessage();
    }
    World world;
    RegisterRenderComponents(world.Registry(), HH_TEST_ASSETS);
    RegisterLevelComponents(world.Registry());
    std::string json = MapTemplate(kFiveMaterials);
    const std::string named = R"({"name": "StairWalls")";
    // Renames the object but not the key that points at it. The search text includes the "name"
    // part, so it passes over the earlier StairWallRenderer value and hits the child.
    json.replace(json.find(named), named.size(), R"({"name": "Elsewhere")");
    auto built = ObjectTemplate::Parse(json, "Level.json")->Instantiate(world);
    ASSERT_FALSE(built);
    EXPECT_NE(built.ErrorMessage().find("StairWallRenderer: no object at 'StairWalls' under 'Level'"),
              std::string::npos)
        << built.ErrorMessage();
}

} // namespace
} // namespace hh::game
