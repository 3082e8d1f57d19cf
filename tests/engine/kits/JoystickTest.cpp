/*
 * Drives an on-screen stick through pointer, keyboard and gamepad calls and checks the axes it
 * reports, then the registry that finds sticks by name and the JSON that configures them. A
 * pointer must go down to start a drag, and its id ties the later moves and the release to that
 * drag. Axes are read straight after each input call with no world tick between, so the stick has
 * to update inside the call itself. A tick is needed only where an owner object is destroyed and
 * its registry entry is expected to go.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/kits/KitComponents.h"
#include "support/BadJsonCases.h"

namespace hh {
namespace {

// Slack for axis values, which lie within -1 to 1. Knob positions are hundreds of pixels, where
// neighbouring floats are already about 3e-5 to 6e-5 apart, so they are compared with 1e-3
// instead.
constexpr float kTolerance = 1e-5f;

// The world holds the object that carries the stick, so the reference dies with the world or with
// a destroyed owner. With the default radius of 100 at scale 1, an axis value is simply the pixel
// offset divided by 100.
Joystick& MakeJoystick(World& world, float radius = 100.0f, float deadZone = 0.1f) {
    Joystick& joystick = world.CreateObject("Joystick").AddComponent<Joystick>();
    joystick.SetRadius(radius);
    joystick.SetDeadZone(deadZone);
    return joystick;
}

struct DragCase {
    glm::vec2 offset; ///< screen pixels from where the pointer went down, y down
    // Multiplies the radius: at 2 the rim lies 200 pixels out, so a 100 pixel drag gives 0.5.
    float scale;
    glm::vec2 axes;   ///< expected Horizontal, Vertical
    // Expected knob position relative to the base, in screen pixels with y down, so its y has the
    // opposite sign to axes.y.
    glm::vec2 knobOffset;
};

TEST(Joystick, DragOffsetGivesAxesClampedToTheCircleWithADeadZone) {
    // Clamping works on the length of the offset. {300, -400} is 500 long, so it shrinks by 100 /
    // 500 to {60, -80}, which gives axes 0.6 and 0.8 once y is flipped. {70, -70} is about 99 long
    // and stays as it is, while {80, -80} is about 113 long and is pulled back to the rim. The
    // dead zone uses the length too: {5, 5} is about 7.1 pixels, or 0.071, which is below 0.1.
    const DragCase cases[] = {
        {{0, 0}, 1, {0, 0}, {0, 0}},
        {{50, 0}, 1, {0.5f, 0}, {50, 0}},
        {{0, -50}, 1, {0, 0.5f}, {0, -50}},            // up the screen is +Vertical
        {{-30, 80}, 1, {-0.3f, -0.8f}, {-30, 80}},
        {{300, 0}, 1, {1, 0}, {100, 0}},               // past the rim: knob stops on it
        {{300, -400}, 1, {0.6f, 0.8f}, {60, -80}},     // clamped to the circle, not the square
        {{70, -70}, 1, {0.7f, 0.7f}, {70, -70}},       // a diagonal inside the rim is not clamped
        {{80, -80}, 1, {0.70710678f, 0.70710678f}, {70.710678f, -70.710678f}},
        {{5, 5}, 1, {0, 0}, {5, 5}},                   // inside the dead zone: axes 0, knob still follows
        {{-9, 0}, 1, {0, 0}, {-9, 0}},
        {{12, 0}, 1, {0.12f, 0}, {12, 0}},             // just past it: the real size, no jump
        {{100, 0}, 2, {0.5f, 0}, {100, 0}},            // a 2x screen doubles the travel
        {{0, 300}, 2, {0, -1}, {0, 200}},
    };
    for (const DragCase& c : cases) {
        World world;
        Joystick& joystick = MakeJoystick(world);
        joystick.SetScreenScale(c.scale);
        // A base away from the origin, so that mistaking a screen position for an offset would
        // show.
        const glm::vec2 down(400, 600);
        joystick.PointerDown(7, down);
        // Stopping halfway first proves that the offset is measured from the base. A stick that
        // measured from the previous position would end with only half of it.
        joystick.PointerMove(7, down + c.offset * 0.5f);
        joystick.PointerMove(7, down + c.offset);
        const std::string label = "offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y) +
                                  " scale " + std::to_string(c.scale);
        EXPECT_TRUE(joystick.IsActive()) << label;
        EXPECT_NEAR(joystick.Horizontal(), c.axes.x, kTolerance) << label;
        EXPECT_NEAR(joystick.Vertical(), c.axes.y, kTolerance) << label;
        EXPECT_EQ(joystick.Direction(), glm::vec2(joystick.Horizontal(), joystick.Vertical())) << label;
        EXPECT_EQ(joystick.BasePosition(), down) << label;
        EXPECT_NEAR(joystick.KnobPosition().x, down.x + c.knobOffset.x, 1e-3f) << label;
        EXPECT_NEAR(joystick.KnobPosition().y, down.y + c.knobOffset.y, 1e-3f) << label;
        EXPECT_FLOAT_EQ(joystick.Radius(), 100.0f * c.scale) << label;
    }
}

TEST(Joystick, OnlyThePointerThatStartedTheStickDrivesIt) {
    World world;
    Joystick& joystick = MakeJoystick(world);
    joystick.PointerDown(1, {200, 500});
    joystick.PointerDown(2, {800, 300}); // a second finger does not move the base
    // If this move were accepted, the stick would read full right, so the zero direction below
    // shows that it was ignored.
    joystick.PointerMove(2, {900, 300});
    EXPECT_EQ(joystick.BasePosition(), glm::vec2(200, 500));
    EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));

    joystick.PointerMove(1, {250, 500});
    joystick.PointerUp(2, {900, 300}); // lifting the other finger keeps the stick
    EXPECT_TRUE(joystick.IsActive());
    EXPECT_NEAR(joystick.Horizontal(), 0.5f, kTolerance);

    joystick.PointerUp(1, {250, 500});
    joystick.PointerDown(2, {800, 300}); // once free, any pointer may take it
    EXPECT_TRUE(joystick.IsActive());
    EXPECT_EQ(joystick.BasePosition(), glm::vec2(800, 300));
}

TEST(Joystick, PointerOverUiOrOutsideTheAreaDoesNotStartTheStick) {
    World world;
    Joystick& joystick = MakeJoystick(world);
    // Screen y grows downwards, so y from 240 to 720 is the lower part.
    joystick.SetActivationArea({{0, 240}, {1280, 720}}); // the lower two thirds of a 1280x720 screen
    // The hit test is asked by pointer id, not by position, and true means that the pointer is
    // over UI.
    joystick.SetUiHitTest([](int pointerId) { return pointerId == 3; });

    joystick.PointerDown(3, {600, 600}); // over a button
    // A pointer refused when it went down must not start the stick by moving later.
    joystick.PointerMove(3, {700, 600});
    EXPECT_FALSE(joystick.IsActive());
    EXPECT_EQ(joystick.Horizontal(), 0.0f);

    joystick.PointerDown(4, {600, 100}); // above the area
    EXPECT_FALSE(joystick.IsActive());
    joystick.PointerDown(4, {600, 240}); // the area's top edge is inside
    EXPECT_TRUE(joystick.IsActive());
    joystick.PointerMove(4, {600, 100}); // a drag may leave the area
    // From y 240 to y 100 is 140 pixels up, past the radius of 100, so the axis stops at 1.
    EXPECT_NEAR(joystick.Vertical(), 1.0f, kTolerance);

    // The area only decides where a drag may start, so it can be cleared while pointer 4 still
    // holds the stick. The next pointer goes down at y 10, which the old area would have refused.
    joystick.ClearActivationArea();
    joystick.PointerUp(4, {600, 100});
    joystick.PointerDown(5, {600, 10});
    EXPECT_TRUE(joystick.IsActive()) << "no area: the whole screen";
}

TEST(Joystick, ReleaseOrDisableHidesTheStickAndZeroesTheAxes) {
    World world;
    Joystick& joystick = MakeJoystick(world);
    joystick.PointerDown(1, {100, 100});
    joystick.PointerMove(1, {100, 20});
    // Stops the test here if the drag did not register, because the zero checks below would then
    // prove nothing.
    ASSERT_NEAR(joystick.Vertical(), 0.8f, kTolerance);
    joystick.PointerUp(1, {100, 20});
    EXPECT_FALSE(joystick.IsActive());
    EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));
    joystick.PointerMove(1, {100, 0}); // moves after the release go nowhere
    EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));

    joystick.PointerDown(1, {100, 100});
    joystick.PointerMove(1, {180, 100});
    // No PointerUp comes before this, so disabling has to end the drag by itself.
    joystick.SetEnabled(false);
    EXPECT_FALSE(joystick.IsActive());
    EXPECT_EQ(joystick.Direction(), glm::vec2(0, 0));
    joystick.PointerDown(2, {100, 100});
    EXPECT_FALSE(joystick.IsActive()) << "a disabled stick takes no touches";
}

// Both inputs are already in axis units with up positive, unlike the pixel offsets of a drag.
struct SourceCase {
    const char* name;
    glm::vec2 keyboard;
    glm::vec2 gamepad;
    glm::vec2 expected;
};

TEST(Joystick, KeyboardAndGamepadFeedTheSameAxesAndTheLargerWins) {
    // The sources are not added up: the one with the longer vector is taken whole. {-1, 0} from
    // the keys against {0, 0.5} from the stick gives {-1, 0}, not a mix. A winner longer than 1 is
    // scaled back to the circle: {1, 0.6} is about 1.166 long and becomes {0.857, 0.514}.
    const SourceCase cases[] = {
        {"keyboard alone", {0, 1}, {0, 0}, {0, 1}},
        {"keyboard diagonal stays on the circle", {1, 1}, {0, 0}, {0.70710678f, 0.70710678f}},
        {"gamepad alone", {0, 0}, {-0.5f, 0.25f}, {-0.5f, 0.25f}},
        {"gamepad past the rim", {0, 0}, {1, -1}, {0.70710678f, -0.70710678f}},
        {"gamepad drift is dropped", {0, 0}, {0.1f, 0.1f}, {0, 0}},
        {"full key beats a half stick", {-1, 0}, {0, 0.5f}, {-1, 0}},
        {"full stick beats nothing pressed", {0, 0}, {0, -0.9f}, {0, -0.9f}},
        {"larger stick beats a smaller key value", {0, 0.5f}, {1, 0.6f}, {0.85749293f, 0.51449576f}},
    };
    for (const SourceCase& c : cases) {
        World world;
        Joystick& joystick = MakeJoystick(world);
        // The drift row is about 0.141 long, which lies between the drag dead zone of 0.1 and this
        // one, so it reads 0 only if the gamepad uses its own limit.
        joystick.SetGamepadDeadZone(0.2f);
        joystick.SetKeyboardAxes(c.keyboard.x, c.keyboard.y);
        joystick.SetGamepadAxes(c.gamepad.x, c.gamepad.y);
        EXPECT_NEAR(joystick.Horizontal(), c.expected.x, kTolerance) << c.name;
        EXPECT_NEAR(joystick.Vertical(), c.expected.y, kTolerance) << c.name;
    }
}

TEST(Joystick, ADragWinsOverKeysWhileActive) {
    World world;
    Joystick& joystick = MakeJoystick(world);
    joystick.SetKeyboardAxes(1, 0);
    joystick.PointerDown(1, {500, 500});
    // 30 pixels down gives -0.3, which is smaller than the held key's 1. An active drag therefore
    // wins whatever its size, unlike the contest between keyboard and gamepad.
    joystick.PointerMove(1, {500, 530});
    EXPECT_NEAR(joystick.Vertical(), -0.3f, kTolerance);
    EXPECT_EQ(joystick.Horizontal(), 0.0f);
    joystick.PointerUp(1, {500, 530});
    EXPECT_EQ(joystick.Direction(), glm::vec2(1, 0)) << "the held key comes back after the release";
}

TEST(InputAxes, ReadsTheJoystickByNameAndForgetsItWhenItGoes) {
    World world;
    InputAxes axes;
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);
    Joystick& joystick = MakeJoystick(world);
    axes.Register("Joystick", joystick);
    ASSERT_EQ(axes.Find("Joystick"), &joystick);
    EXPECT_EQ(axes.Find("Other"), nullptr);

    joystick.SetKeyboardAxes(-1, 0);
    EXPECT_EQ(axes.Find("Joystick")->Horizontal(), -1.0f);
    EXPECT_EQ(axes.GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(axes.GetAxis("Vertical"), 0.0f);

    // The joystick reference must not be used after this. The lookup is checked only after a tick,
    // so the entry has to be gone by the end of that tick, not at once.
    world.Destroy(joystick.Owner());
    world.Tick(0.016f);
    EXPECT_EQ(axes.Find("Joystick"), nullptr);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);
}

TEST(InputAxes, ANameTakenAgainNamesTheNewJoystick) {
    World world;
    Joystick& first = MakeJoystick(world);
    Joystick& second = MakeJoystick(world);
    // Held by pointer so that the registry can be destroyed while the world and its joysticks live
    // on.
    auto axes = std::make_unique<InputAxes>();
    axes->Register("Joystick", first);
    axes->Register("Joystick", second);
    EXPECT_EQ(axes->Find("Joystick"), &second);
    axes->Unregister("Joystick");
    EXPECT_EQ(axes->Find("Joystick"), nullptr);

    // Losing its name to the second joystick must not stop the first from being registered again.
    axes->Register("Joystick", first);
    axes.reset(); // the registry may go first: the joystick is free to join another one
    InputAxes next;
    next.Register("Stick", first);
    // A joystick still tied to the destroyed registry would reach into freed memory here.
    world.Destroy(first.Owner());
    world.Tick(0.016f);
    EXPECT_EQ(next.Find("Stick"), nullptr);
}

TEST(Joystick, BuiltFromJson) {
    World world;
    RegisterKitComponents(world.Registry());
    auto parsed = ObjectTemplate::Parse(R"({"name": "Stick", "components": [
        {"type": "Joystick", "radius": 120, "deadZone": 0.05, "gamepadDeadZone": 0.3,
         "area": {"min": [0, 240], "max": [1280, 720]}}]})",
                                        "stick.json");
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    auto built = parsed->Instantiate(world);
    ASSERT_TRUE(built) << built.ErrorMessage();
    auto* joystick = (*built)->GetComponent<Joystick>();
    ASSERT_NE(joystick, nullptr);
    // Radius() includes the screen scale, so reading back 120 also shows that the scale starts at
    // 1.
    EXPECT_FLOAT_EQ(joystick->Radius(), 120.0f);
    EXPECT_FLOAT_EQ(joystick->DeadZone(), 0.05f);
    EXPECT_FLOAT_EQ(joystick->GamepadDeadZone(), 0.3f);
    ASSERT_TRUE(joystick->ActivationArea().has_value());
    EXPECT_EQ(joystick->ActivationArea()->Min, glm::vec2(0, 240));
    EXPECT_EQ(joystick->ActivationArea()->Max, glm::vec2(1280, 720));
}

TEST(Joystick, BadJsonNamesFileAndPath) {
    // The path points at the narrowest culprit: a missing corner is reported on the area, a
    // malformed corner on the corner itself.
    const test::BadJsonCase cases[] = {
        {R"("radius": "big")", "stick.json: /components/0/radius: expected a number"},
        {R"("radius": 0)", "stick.json: /components/0/radius: a radius of 0 pixels is not positive"},
        {R"("deadZone": 1.5)", "stick.json: /components/0/deadZone: 1.5 is not a fraction"},
        {R"("gamepadDeadZone": -0.1)", "stick.json: /components/0/gamepadDeadZone: -0.1 is not a fraction"},
        {R"("area": {"min": [0, 0]})", "stick.json: /components/0/area: an area needs"},
        {R"("area": {"min": [0, 0], "max": [10]})", "stick.json: /components/0/area/max: expected an array of 2"},
        {R"("area": {"min": [50, 0], "max": [10, 10]})", "stick.json: /components/0/area/max: the max corner"},
        {R"("area": [0, 0, 10, 10])", "stick.json: /components/0/area: expected an object"},
        {R"("size": 3)", "stick.json: /components/0/size: unknown property"},
    };
    const test::BadJsonLoop loop{
        .fileName = "stick.json",
        .registerTypes = [](World& world) { RegisterKitComponents(world.Registry()); },
        .wrap =
            [](std::string_view properties) {
                // The opening text ends in a comma, so the properties must hold at least one
                // member. The joystick is the sole component, which is why the expected paths
                // start with /components/0.
                return std::string(R"({"name": "Stick", "components": [{"type": "Joystick", )") +
                       std::string(properties) + "}]}";
            },
        .expectedPrefix = {}};
    test::ExpectEachCaseFails(loop, cases);
}

} // namespace
} // namespace hh
