/*
 * Checks that a Region tells its callback when a character enters or leaves its box, and stays
 * silent for other bodies. RegionRig sets up a world with physics, one scaled zone and a callback
 * that logs "enter" or "leave". Walkers are placed at positions along x and the world is ticked,
 * so that the physics step finds the overlaps. The last test moves a character controller through
 * the zone frame by frame instead.
 */
#include "game/entities/Region.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/entities/Character.h"

namespace hh::game {
namespace {

constexpr float kStep = 0.02f;

/// A character of another kind, as partners are.
class Helper final : public Character {};

/// A zone 4 wide, 3 high and 4 deep at the origin (its scale), and walkers moved by hand as kinematic capsules.
struct RegionRig {
    // The members are built from top to bottom: physics needs the world, and the region needs the
    // zone object.
    World world;
    PhysicsWorld physics{world};
    GameObject& zone = world.CreateObject("Zone");
    Region& region = zone.AddComponent<Region>();
    std::vector<std::string> calls;

    RegionRig() {
        // The zone is centred on the origin along x, so a width of 4 puts its faces at x = -2 and
        // x = 2.
        zone.GetTransform().SetLocalScale({4, 3, 4});
        region.OnPlayerEnter = [this](bool entered) { calls.push_back(entered ? "enter" : "leave"); };
    }

    template <class Kind>
    GameObject& Walker(const std::string& name) {
        GameObject& walker = world.CreateObject(name);
        // Walkers start at x = -5, clear of the zone, so that creating one does not count as
        // entering.
        walker.GetTransform().SetPosition({-5, 0, 0});
        walker.AddComponent<CapsuleCollider>().SetHeight(1.8f);
        walker.AddComponent<Rigidbody>().SetKinematic(true);
        // A void kind makes a body without a character. The branch must be resolved at compile
        // time, as adding a component of type void would not compile.
        if constexpr (!std::is_void_v<Kind>)
            walker.AddComponent<Kind>();
        return walker;
    }

    // The walker is set down at x, not moved through the space between. Several ticks follow so
    // that physics can notice the new overlap and report it.
    void StepTo(GameObject& walker, float x) {
        walker.GetTransform().SetPosition({x, 0, 0});
        for (int i = 0; i < 3; ++i)
            world.Tick(kStep);
    }
};

TEST(Region, CharactersEnteringAndLeavingTellTheCallbackOthersAreIgnored) {
    struct Case {
        const char* name;
        int kind; ///< 0 no character, 1 a character, 2 another kind of character
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a character", 1, {"enter", "leave"}},
        {"a partner-like character", 2, {"enter", "leave"}},
        {"a crate", 0, {}},
    };
    for (const Case& c : cases) {
        // A new rig for each case starts with an empty log and no walkers left over from the case
        // before.
        RegionRig rig;
        GameObject& walker = c.kind == 1   ? rig.Walker<Character>(c.name)
                             : c.kind == 2 ? rig.Walker<Helper>(c.name)
                                           : rig.Walker<void>(c.name);
        rig.StepTo(walker, -5);
        rig.StepTo(walker, 0);
        rig.StepTo(walker, 5);
        EXPECT_EQ(rig.calls, c.calls) << c.name;
    }
}

TEST(Region, TheZonesExtentIsItsObjectsScale) {
    RegionRig rig;
    GameObject& walker = rig.Walker<Character>("Walker");
    rig.StepTo(walker, -5);
    // The leading edge is at -2.8 + 0.5 = -2.3, which is 0.3 short of the face.
    rig.StepTo(walker, -2.8f); // the capsule's edge (radius 0.5) stays clear of the zone's face at x = -2
    EXPECT_TRUE(rig.calls.empty());
    // The edge is now at -2.3 + 0.5 = -1.8, 0.2 inside the zone, although the walker's centre is
    // still outside. Touching is enough to enter.
    rig.StepTo(walker, -2.3f);
    EXPECT_EQ(rig.calls, std::vector<std::string>{"enter"});
    const BoxCollider* box = rig.zone.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    // The box itself keeps size 1, so the zone's extent comes from the object's scale alone. A
    // larger box would be multiplied by that scale.
    EXPECT_EQ(box->Size(), glm::vec3(1.0f));
}

TEST(Region, WithoutACallbackAZoneStaysQuiet) {
    RegionRig rig;
    // This also removes the rig's recorder. The crossing must still run to its end with no
    // callback to call.
    rig.region.OnPlayerEnter = nullptr;
    GameObject& walker = rig.Walker<Character>("Walker");
    rig.StepTo(walker, -5);
    rig.StepTo(walker, 0);
    rig.StepTo(walker, 5);
    EXPECT_TRUE(rig.calls.empty());
}

TEST(Region, ACharacterWalkingThroughOnItsControllerEntersOnceAndLeavesOnce) {
    RegionRig rig;
    GameObject& walker = rig.world.CreateObject("Walker");
    walker.GetTransform().SetPosition({-5, 1, 0});
    auto& controller = walker.AddComponent<CharacterController>();
    walker.AddComponent<Character>();
    // 120 moves of 0.1 make 12 units, taking the walker from x = -5 to about 7, beyond the far
    // face. Many overlapping frames lie in between and must not produce further calls.
    for (int frame = 0; frame < 120; ++frame) {
        controller.Move({0.1f, 0, 0}); // 6 m/s at 60 frames a second
        rig.world.Tick(1.0f / 60.0f);
    }
    EXPECT_GT(walker.GetTransform().Position().x, 5.0f) << "it walked right through";
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"enter", "leave"}));
}

} // namespace
} // namespace hh::game
