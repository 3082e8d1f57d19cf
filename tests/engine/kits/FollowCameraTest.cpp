/*
 * Ticks a small world at chosen frame rates and checks where a follow camera ends up and which way
 * it faces. The rig holds a target and a camera object; a test sets the camera's offset, damping
 * and targets, lets time pass or snaps the camera into place, and then reads the camera object's
 * transform. Expected positions come from the formula for exponential damping, so the result has
 * to depend on elapsed time and not on the number of frames. The last two tests load the same
 * component from JSON, once with good values and once with bad ones.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/FollowCamera.h"
#include "engine/kits/KitComponents.h"
#include "support/BadJsonCases.h"

namespace hh {
namespace {

/// Moves its object at a constant velocity in Update, as a steered character does.
class Walker : public Behaviour {
public:
    glm::vec3 velocity{0.0f};

protected:
    // Scales by the frame's time, so the path walked depends on seconds and not on frames: 4 m/s
    // for 3 s is 12 m at any rate.
    void Update() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + velocity * Time().DeltaTime());
    }
};

// The world has to stay the first member: members are initialised in the order they are declared,
// and the references below are made from it.
struct Rig {
    World world;
    GameObject& target = world.CreateObject("Player");
    GameObject& rigObject = world.CreateObject("PlayerFollowCamera");
    FollowCamera& camera = rigObject.AddComponent<FollowCamera>();

    /// Runs `seconds` of game time at `hz` frames per second.
    void Run(float seconds, int hz) {
        // Rounded and not cut off, since a product just below a whole number would otherwise lose
        // a frame.
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(hz)));
        for (int i = 0; i < frames; ++i)
            world.Tick(1.0f / static_cast<float>(hz));
    }
};

// Compares axis by axis, so a failure shows which one is off. A tolerance of 0 asks for exact
// equality.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const std::string& label) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << label;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << label;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << label;
}

TEST(FollowCamera, ClosesTheGapAtTheSameRateAtAnyFrameRate) {
    // A different value on each axis, so that mixing up two axes or using one value for all three
    // would show.
    const glm::vec3 damping(0.5f, 1.0f, 0.25f);
    const glm::vec3 offset(0, 14, -11);
    const glm::vec3 targetPosition(3, 0, 5);
    const glm::vec3 desired = targetPosition + offset;
    // Closing a fixed share of the gap each frame would move the camera further at 144 Hz than at
    // 30 Hz. One expected position for all three rates rules that out.
    for (int hz : {30, 60, 144}) {
        Rig rig;
        rig.target.GetTransform().SetPosition(targetPosition);
        rig.camera.SetOffset(offset);
        rig.camera.SetDamping(damping);
        rig.camera.SetFollow(&rig.target.GetTransform());
        const std::string label = std::to_string(hz) + " Hz";
        rig.Run(1.0f, hz);
        // A first-order lag from the origin: gap(t) = gap(0) * exp(-t / damping) on each axis.
        const glm::vec3 gap0 = -desired;
        // The camera starts at the origin, so the first gap is the whole way. On y, with damping
        // 1, e^-1 = 0.368 of the 14 is left after a second, which puts the camera at about 8.85.
        const glm::vec3 expected = desired + gap0 * glm::exp(-1.0f / damping);
        ExpectNear(rig.rigObject.GetTransform().Position(), expected, 1e-3f, label + " after 1 s");
        rig.Run(4.0f, hz); // five time constants of the slowest axis
        // The tolerance is 1% of the first gap of about 15.5, so 0.155. The slowest axis still has
        // 14 * e^-5, about 0.09, to go and fits within it.
        ExpectNear(rig.rigObject.GetTransform().Position(), desired, 0.01f * glm::length(gap0), label + " after 5 s");
    }
}

TEST(FollowCamera, TrailsAMovingTargetTheSameAtAnyFrameRate) {
    std::vector<glm::vec3> positions;
    for (int hz : {30, 60, 144}) {
        Rig rig;
        rig.target.AddComponent<Walker>().velocity = glm::vec3(4, 0, 2);
        rig.camera.SetOffset({0, 14, -11});
        rig.camera.SetDamping(glm::vec3(0.5f));
        rig.camera.SetFollow(&rig.target.GetTransform());
        // Starts the camera at its goal, so only the lag from the walking target has to build up.
        // Three seconds are six time constants at damping 0.5, enough for it to settle.
        rig.camera.SnapToTarget();
        rig.Run(3.0f, hz);
        positions.push_back(rig.rigObject.GetTransform().Position());
        // Steady state lags by velocity x damping; a coarse frame lags by a little less.
        const glm::vec3 lagged =
            rig.target.GetTransform().Position() + glm::vec3(0, 14, -11) - glm::vec3(4, 0, 2) * 0.5f;
        // The lag is (4, 0, 2) * 0.5, so the camera should trail its goal by 2 on x and 1 on z.
        ExpectNear(positions.back(), lagged, 0.1f, std::to_string(hz) + " Hz");
    }
    // The positions are in the order of the rates, so index 2 is 144 Hz, the finest. The 60 Hz run
    // must come closer to it than the 30 Hz run.
    ExpectNear(positions[0], positions[2], 0.1f, "30 Hz against 144 Hz");
    ExpectNear(positions[1], positions[2], 0.05f, "60 Hz against 144 Hz");
}

TEST(FollowCamera, ZeroDampingSticksAndATargetOffsetTurnsWithTheTarget) {
    Rig rig;
    rig.camera.SetDamping(glm::vec3(0.0f));
    rig.camera.SetOffset({0, 2, -10});
    rig.camera.SetOffsetSpace(FollowCamera::OffsetSpace::Target);
    rig.target.GetTransform().SetPosition({1, 0, 1});
    rig.target.GetTransform().SetLocalEulerAngles({0, 90, 0}); // facing +x: behind it is -x
    rig.camera.SetFollow(&rig.target.GetTransform());
    rig.world.Tick(1.0f / 60.0f);
    // Turned by 90 degrees, the offset (0, 2, -10) becomes (-10, 2, 0), and adding the target at
    // (1, 0, 1) gives (-9, 2, 1). With no damping a single frame has to get there.
    ExpectNear(rig.rigObject.GetTransform().Position(), {-9, 2, 1}, 1e-4f, "one frame, no damping");
}

TEST(FollowCamera, LooksAtItsTarget) {
    struct Case {
        const char* name;
        glm::vec3 offset;
    };
    const Case cases[] = {
        {"three-quarter top-down", {0, 14, -11}},
        {"from the side", {8, 1, 0}},
        {"straight above", {0, 20, 0}}, // world up is useless here: no NaN, still facing down
        {"straight below", {0, -5, 0}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.target.GetTransform().SetPosition({2, 1, -3});
        rig.camera.SetOffset(c.offset);
        rig.camera.SetFollow(&rig.target.GetTransform());
        rig.camera.SetLookAt(&rig.target.GetTransform());
        // Goes straight to the final pose, so the checks do not depend on damping or on time
        // passing.
        rig.camera.SnapToTarget();
        const Transform& t = rig.rigObject.GetTransform();
        // The camera sits at target plus offset, so the way back to the target is the offset
        // reversed, wherever the target stands.
        ExpectNear(t.Forward(), glm::normalize(-c.offset), 1e-4f, c.name);
        EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-4f) << c.name;
        // Straight above or below, the view has no horizontal part to level against, so the roll
        // check applies only to the other cases.
        if (c.offset.x != 0.0f || c.offset.z != 0.0f) {
            EXPECT_NEAR(t.Right().y, 0.0f, 1e-4f) << c.name << ": no roll";
        }
    }
}

TEST(FollowCamera, LookingStraightDownKeepsTheHeading) {
    Rig rig;
    // Set before the snap, because looking straight down gives no heading of its own and the old
    // one has to be carried over.
    rig.rigObject.GetTransform().SetLocalEulerAngles({0, 90, 0}); // facing +x
    rig.camera.SetOffset({0, 20, 0});
    rig.camera.SetFollow(&rig.target.GetTransform());
    rig.camera.SetLookAt(&rig.target.GetTransform());
    rig.camera.SnapToTarget();
    const Transform& t = rig.rigObject.GetTransform();
    ExpectNear(t.Forward(), {0, -1, 0}, 1e-4f, "forward");
    ExpectNear(t.Up(), {1, 0, 0}, 1e-4f, "the top of the view points where the rig faced");
}

TEST(FollowCamera, RotationDampingTurnsTowardTheTargetOverTime) {
    Rig rig;
    rig.rigObject.GetTransform().SetPosition({0, 10, 0});
    rig.target.GetTransform().SetPosition({10, 0, 0});
    rig.camera.SetRotationDamping(0.3f);
    rig.camera.SetLookAt(&rig.target.GetTransform());
    const glm::vec3 wanted = glm::normalize(glm::vec3(10, -10, 0));
    // A third of the damping time, so the turn must be under way but not finished.
    rig.Run(0.1f, 60);
    // The dot product of two unit vectors is the cosine of the angle between them: 0.99 is about 8
    // degrees off, and 0.9999 is less than 1 degree.
    const float early = glm::dot(rig.rigObject.GetTransform().Forward(), wanted);
    EXPECT_LT(early, 0.99f) << "the turn is damped";
    rig.Run(3.0f, 60);
    EXPECT_GT(glm::dot(rig.rigObject.GetTransform().Forward(), wanted), 0.9999f);
    ExpectNear(rig.rigObject.GetTransform().Position(), {0, 10, 0}, 0.0f, "no follow target: no move");
}

TEST(FollowCamera, StaysPutWhenTheTargetIsClearedOrDestroyed) {
    // Clearing the targets by hand and destroying the object must end in the same state, so both
    // go through the same checks.
    for (bool destroy : {false, true}) {
        Rig rig;
        rig.target.AddComponent<Walker>().velocity = glm::vec3(5, 0, 0);
        rig.camera.SetFollow(&rig.target.GetTransform());
        rig.camera.SetLookAt(&rig.target.GetTransform());
        // Gets the camera moving and leaves the target walking, so a camera that still followed
        // would visibly drift in the second run.
        rig.Run(0.5f, 60);
        if (destroy) {
            rig.world.Destroy(rig.target);
        } else {
            rig.camera.SetFollow(nullptr);
            rig.camera.SetLookAt(nullptr);
        }
        rig.world.Tick(1.0f / 60.0f); // the destroyed target is freed at the end of this frame
        // The resting pose is read only after that tick, as the camera may still have moved during
        // it.
        const glm::vec3 position = rig.rigObject.GetTransform().Position();
        const glm::quat rotation = rig.rigObject.GetTransform().Rotation();
        // For a destroyed target this shows that the camera gives up its pointer and does not keep
        // one to a freed transform.
        EXPECT_EQ(rig.camera.Follow(), nullptr);
        EXPECT_EQ(rig.camera.LookAt(), nullptr);
        rig.Run(1.0f, 60);
        const char* label = destroy ? "destroyed" : "cleared";
        // Compared exactly: with no target the camera must not move at all, not even by a last bit
        // of damping.
        EXPECT_EQ(rig.rigObject.GetTransform().Position(), position) << label;
        EXPECT_EQ(rig.rigObject.GetTransform().Rotation(), rotation) << label;
    }
}

TEST(FollowCamera, BuiltFromJsonWithTargetsByPath) {
    World world;
    RegisterKitComponents(world.Registry());
    auto parsed = ObjectTemplate::Parse(R"({"name": "Level", "children": [
        {"name": "Player", "position": [1, 0, 2], "children": [{"name": "Head", "position": [0, 2, 0]}]},
        {"name": "PlayerFollowCamera", "components": [
            {"type": "FollowCamera", "offset": [0, 14, -11], "damping": [1, 0.5, 1], "rotationDamping": 0.2,
             "fieldOfView": 40, "near": 0.5, "far": 200, "offsetSpace": "target",
             "follow": "Player", "lookAt": "Player/Head"}]}]})",
                                        "level.json");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    auto built = parsed->Instantiate(world);
    ASSERT_TRUE(built) << built.ErrorMessage();
    // The first star opens the result and the second follows the pointer inside it, so this must
    // come after the ASSERT above.
    GameObject& level = **built;
    auto* camera = level.Find("PlayerFollowCamera")->GetComponent<FollowCamera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->Lens().FieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(camera->Lens().NearClip, 0.5f);
    EXPECT_FLOAT_EQ(camera->Lens().FarClip, 200.0f);
    EXPECT_EQ(camera->Offset(), glm::vec3(0, 14, -11));
    EXPECT_EQ(camera->Damping(), glm::vec3(1, 0.5f, 1));
    EXPECT_FLOAT_EQ(camera->RotationDamping(), 0.2f);
    EXPECT_EQ(camera->GetOffsetSpace(), FollowCamera::OffsetSpace::Target);
    // Compares addresses, so the path must have led to this very object and not to another with
    // equal values. "Player/Head" goes one level deeper, to a child of the target.
    EXPECT_EQ(camera->Follow(), &level.Find("Player")->GetTransform());
    EXPECT_EQ(camera->LookAt(), &level.Find("Player/Head")->GetTransform());
}

TEST(FollowCamera, BadJsonNamesFileAndPath) {
    // Limits are tried at the edge itself: a field of view of 0 or 180, a near clip of 0, and a
    // far clip equal to the near one are all refused. The last row has a key the component does
    // not know.
    const test::BadJsonCase cases[] = {
        {R"("fieldOfView": "wide")", "rig.json: /children/0/components/0/fieldOfView: expected a number"},
        {R"("fieldOfView": 180)", "rig.json: /children/0/components/0/fieldOfView: 180 is not a vertical angle"},
        {R"("fieldOfView": 0)", "rig.json: /children/0/components/0/fieldOfView: 0 is not a vertical angle"},
        {R"("near": 0)", "rig.json: /children/0/components/0/near: the near clip distance must be positive"},
        {R"("near": 1, "far": 1)", "rig.json: /children/0/components/0/far: the far clip 1 is not beyond"},
        {R"("offset": [0, 14])", "rig.json: /children/0/components/0/offset: expected an array of 3 numbers"},
        {R"("damping": [1, -1, 1])", "rig.json: /children/0/components/0/damping: damping cannot be negative"},
        {R"("rotationDamping": -2)", "rig.json: /children/0/components/0/rotationDamping: damping cannot be negative"},
        {R"("offsetSpace": "screen")", "rig.json: /children/0/components/0/offsetSpace: 'screen' is neither"},
        {R"("follow": "Nobody")", "rig.json: /children/0/components/0/follow: no object at 'Nobody' under 'Level'"},
        {R"("lookAt": 3)", "rig.json: /children/0/components/0/lookAt: expected a string"},
        {R"("fov": 40)", "rig.json: /children/0/components/0/fov: unknown property"},
    };
    // The wrapper makes the camera the first component of the first child, which is why the
    // expected messages all carry the path /children/0/components/0.
    const test::BadJsonLoop loop{
        .fileName = "rig.json",
        .registerTypes = [](World& world) { RegisterKitComponents(world.Registry()); },
        .wrap =
            [](std::string_view properties) {
                // The case's text is put in right after the type and its comma, so it must hold at
                // least one property and end without a comma. The closing brackets end the
                // component, its list, Rig, the list of children and Level.
                return R"({"name": "Level", "children": [{"name": "Rig", "components": [{"type": "FollowCamera", )" +
                       std::string(properties) + "}]}]}";
            },
        .expectedPrefix = {}};
    test::ExpectEachCaseFails(loop, cases);
}

} // namespace
} // namespace hh
