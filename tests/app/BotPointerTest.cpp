/*
 * Checks that the bot presses a widget only where a real finger could. Tap aims at the centre of
 * the target's rectangle and either presses there or returns the reason for refusing; Check gives
 * such a verdict too and can hand back the screen point. The tests mostly use a pair of buttons
 * with click counters, so that both the verdict and any effect on the neighbour show, and the last
 * one uses a bare world without UI.
 */
#include "app/BotPointer.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"

namespace hh::app {
namespace {

/// Two overlapping buttons on one canvas: "Under" at canvas (100, 100) size 200 x 100, "Over" a later sibling
/// (drawn on top) whose rectangle the cases move. Screen 1000 x 500; canvas point (x, y) is pixel (x, 500 - y).
struct OverlapRig {
    // Members initialise in this order, so the scene must come first and the canvas before its
    // buttons; adding "Over" after "Under" is what makes it the later sibling.
    test::UiTestScene scene;
    GameObject& canvas = scene.AddCanvas("Canvas");
    Button& under = scene.AddWidget<Button>(canvas, "Under", {100, 100}, {200, 100});
    Button& over = scene.AddWidget<Button>(canvas, "Over", {600, 300}, {200, 100});
    int underClicks = 0;
    int overClicks = 0;

    // The listeners hold `this`, so a rig has to stay where it was built.
    OverlapRig() {
        under.OnClick().AddListener([this] { ++underClicks; });
        over.OnClick().AddListener([this] { ++overClicks; });
    }
};

struct TapCase {
    const char* name;
    std::function<void(OverlapRig&)> arrange;
    TapOutcome outcome;
    int underClicks;
};

TEST(BotPointer, PressesOnlyWhatAFingerCouldPressAtTheCentre) {
    // The centre of "Under" is canvas (200, 150). "Over" at (150, 120) spans 150 to 350 and 120 to
    // 220 and covers it; at (250, 100) it starts right of 200 and does not. Moving "Under" to x
    // -150 puts its centre at -50, y -80 puts it at -30, and x -90 leaves it at 10, still on
    // screen.
    const TapCase cases[] = {
        {"shown and clear", [](OverlapRig&) {}, TapOutcome::Pressed, 1},
        {"its label covers the centre",
         [](OverlapRig& rig) {
             rig.scene.AddRect(rig.under.Owner(), "Label", {0, 0}, {200, 100}).AddComponent<Text>().SetText("OK");
         },
         TapOutcome::Pressed, 1},
        {"covered by the later sibling",
         [](OverlapRig& rig) { RectTransform::Of(rig.over.Owner())->SetAnchoredPosition({150, 120}); },
         TapOutcome::Covered, 0},
        {"covered only away from its centre",
         [](OverlapRig& rig) { RectTransform::Of(rig.over.Owner())->SetAnchoredPosition({250, 100}); },
         TapOutcome::Pressed, 1},
        {"hidden", [](OverlapRig& rig) { rig.under.Owner().SetActive(false); }, TapOutcome::Hidden, 0},
        {"hidden with its parent", [](OverlapRig& rig) { rig.canvas.SetActive(false); }, TapOutcome::Hidden, 0},
        {"not interactable", [](OverlapRig& rig) { rig.under.SetInteractable(false); }, TapOutcome::Disabled, 0},
        {"under a group that stops interaction",
         [](OverlapRig& rig) { rig.canvas.AddComponent<CanvasGroup>().SetInteractable(false); }, TapOutcome::Disabled,
         0},
        {"centre left of the screen",
         [](OverlapRig& rig) { RectTransform::Of(rig.under.Owner())->SetAnchoredPosition({-150, 100}); },
         TapOutcome::OffScreen, 0},
        {"centre below the screen",
         [](OverlapRig& rig) { RectTransform::Of(rig.under.Owner())->SetAnchoredPosition({100, -80}); },
         TapOutcome::OffScreen, 0},
        {"partly on screen, centre on it",
         [](OverlapRig& rig) { RectTransform::Of(rig.under.Owner())->SetAnchoredPosition({-90, 100}); },
         TapOutcome::Pressed, 1},
    };
    for (const TapCase& c : cases) {
        // A new rig per case, as moved or hidden widgets and click counts would carry over.
        OverlapRig rig;
        c.arrange(rig);
        BotPointer pointer(rig.scene.world);
        EXPECT_EQ(pointer.Tap(rig.under.Owner()), c.outcome) << c.name;
        EXPECT_EQ(rig.underClicks, c.underClicks) << c.name;
        EXPECT_EQ(rig.overClicks, 0) << c.name << ": a refused tap presses nothing else either";
    }
}

TEST(BotPointer, TapsAtTheCentreOfTheRectangleOnScreen) {
    OverlapRig rig;
    glm::vec2 point(0.0f);
    ASSERT_EQ(BotPointer(rig.scene.world).Check(rig.under.Owner(), &point), TapOutcome::Pressed);
    // The centre, canvas (200, 150), is pixel (200, 500 - 150).
    EXPECT_FLOAT_EQ(point.x, 200.0f);
    EXPECT_FLOAT_EQ(point.y, 350.0f) << "y counts down from the top";
}

TEST(BotPointer, ItsTapsLeaveTheMouseAndFingersAlone) {
    OverlapRig rig;
    // The mouse holds a press on the other button while the bot taps.
    rig.scene.events.PointerDown(0, {700, 150});
    BotPointer pointer(rig.scene.world);
    ASSERT_EQ(pointer.Tap(rig.under.Owner()), TapOutcome::Pressed);
    EXPECT_EQ(rig.underClicks, 1);
    EXPECT_FALSE(rig.scene.events.IsPointerOverUi(BotPointer::PointerId)) << "the bot's finger has lifted";
    // Pixel (700, 150) is canvas (700, 350), the centre of "Over", so press and release make one
    // click on it.
    rig.scene.events.PointerUp(0, {700, 150});
    EXPECT_EQ(rig.overClicks, 1) << "the mouse's press was not cut short by the bot's tap";
    EXPECT_EQ(rig.underClicks, 1);
}

TEST(BotPointer, AWorldWithoutUiPressesNothing) {
    World world;
    GameObject& object = world.CreateObject("Button");
    object.AddComponent<RectTransform>();
    // The object has a rectangle but no canvas above it, and that is reported as Hidden.
    EXPECT_EQ(BotPointer(world).Tap(object), TapOutcome::Hidden);
}

} // namespace
} // namespace hh::app
