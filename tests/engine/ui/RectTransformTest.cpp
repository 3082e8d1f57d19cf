/*
 * Checks where RectTransform puts rectangles and how points map back into them. Layout runs from
 * anchors, pivot, size and offsets to a rectangle in canvas units (y up), then through the canvas
 * scale to screen pixels (y down). The utility functions take the reverse path, from pixels to a
 * rectangle's local coordinates, whose origin is its pivot. Other tests cover resizes,
 * re-parenting and transforms moved from outside, where layout and transform must stay in step.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"

namespace hh {
namespace {

std::string Str(const glm::vec2& v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

// Compares both components within 0.001 and prints the two whole vectors on failure, so one wrong
// axis can be read in context.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << ": got " << Str(actual) << ", expected " << Str(expected);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << ": got " << Str(actual) << ", expected " << Str(expected);
}

/// A canvas of 1000 x 500 units drawn at twice the size (2000 x 1000 pixels), holding a panel that covers
/// (100, 50)..(900, 450) of it and turns around an off-centre pivot.
struct PanelScene : test::UiTestScene {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);

    // The base is given its screen size before the canvas member is created. 2000 / 1000 and 1000
    // / 500 are both 2, so the scale is 2 however width and height are weighted.
    PanelScene() : UiTestScene({2000, 1000}) {
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1000, 500});
        RectTransform& rect = panel.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0.25f, 0.75f});
        rect.SetSizeDelta({800, 400});
        // With both anchors in the canvas's lower-left corner this is the pivot's position in
        // canvas units. The panel's left edge is 300 - 0.25 * 800 = 100 and its bottom 350 - 0.75
        // * 400 = 50.
        rect.SetAnchoredPosition({300, 350});
    }
};

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 canvasMin, canvasSize; ///< expected, in canvas units from the canvas's lower-left corner
};

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot sits at the
// matching fraction of the anchor span, moved by anchoredPosition. For the bottom strip the width
// is 800 - 20 = 780 and the height 0 + 60; its pivot is at x 100 + 400 = 500 and y 50 + 10 = 60,
// so its lower-left corner is (500 - 390, 60) = (110, 60).
TEST(RectTransform, LaysChildrenOutFromAnchorsPivotAndSize) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225}, {100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {800, 400}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {790, 380}, {100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 70}, {30, 40}},
        {"bottom strip with margins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 60}, {110, 60}, {780, 60}},
        {"stretched inset from top-left pivot", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {-100, -50}, {105, 95}, {700, 350}},
        {"middle half width", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 30}, {300, 235}, {400, 30}},
    };
    for (const LayoutCase& c : cases) {
        // A fresh scene per row keeps one row's child and settings away from the next.
        PanelScene scene;
        GameObject& child = scene.world.CreateObject("Child", &scene.panel);
        RectTransform& rect = child.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);

        const UiRect canvasRect = rect.CanvasRect();
        ExpectNear(canvasRect.min, c.canvasMin, std::string(c.name) + " min");
        ExpectNear(canvasRect.size, c.canvasSize, std::string(c.name) + " size");
        ExpectNear(rect.Size(), c.canvasSize, std::string(c.name) + " Size()");
        // Local coordinates start at the pivot, so a 100x50 rectangle with its pivot in the
        // top-right corner has its local minimum at (-100, -50).
        ExpectNear(rect.Rect().min, -c.pivot * c.canvasSize, std::string(c.name) + " local rect");

        // On screen: pixels are twice the units, and y runs down from the top.
        const glm::vec2 centre = canvasRect.Center();
        // For the centred case the middle is (500, 250) in units, which is pixel (1000, 1000 -
        // 500) = (1000, 500).
        const glm::vec2 centrePixel(centre.x * 2.0f, 1000.0f - centre.y * 2.0f);
        EXPECT_TRUE(RectangleContainsScreenPoint(rect, centrePixel)) << c.name;
        // One pixel left of the edge, half a unit: for the centred case 450 * 2 - 1 = 899.
        const glm::vec2 leftOfIt(c.canvasMin.x * 2.0f - 1.0f, centrePixel.y);
        EXPECT_FALSE(RectangleContainsScreenPoint(rect, leftOfIt)) << c.name;
        const auto corners = ScreenCorners(rect);
        // Corner 0 is the lower-left one; for the centred case that is pixel (900, 1000 - 450) =
        // (900, 550).
        ExpectNear(corners[0], {c.canvasMin.x * 2.0f, 1000.0f - c.canvasMin.y * 2.0f}, std::string(c.name) + " corner");
        const auto local = ScreenPointToLocalPointInRectangle(rect, centrePixel);
        ASSERT_TRUE(local.has_value()) << c.name;
        // The way back from pixels must undo pivot and scale: for the case with a top-left pivot
        // and size 700x350 the centre is (350, -175) locally.
        ExpectNear(*local, rect.Rect().Center(), std::string(c.name) + " local point of the centre");
    }
}

TEST(RectTransform, OffsetsAndSizeWithCurrentAnchorsMoveOnlyWhatTheySay) {
    PanelScene scene;
    GameObject& child = scene.world.CreateObject("Child", &scene.panel);
    RectTransform& rect = child.AddComponent<RectTransform>();
    // Stretching ties the edges to those of the panel, (100, 50)..(900, 450), so the offsets below
    // are plain margins: left 100 + 10 = 110, right 900 - 30 = 870.
    rect.SetStretch();
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    ExpectNear(rect.CanvasRect().min, {110, 70}, "offset min");
    ExpectNear(rect.CanvasRect().Max(), {870, 410}, "offset max");

    // The width was 800 - 10 - 30 = 760. The 460 units lost come off both sides equally with the
    // centred pivot, so the left offset grows from 10 to 240. The vertical offset must stay at 20.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_NEAR(rect.Size().x, 300.0f, 1e-4f);
    EXPECT_NEAR(rect.SizeDelta().x, -500.0f, 1e-4f) << "the size over a stretched parent of 800";
    ExpectNear(rect.OffsetMin(), {10 + (760 - 300) * 0.5f, 20}, "shrinks around the pivot");
}

TEST(RectTransform, KeepsAnchoredPositionWhenTheParentResizesAndReadsOutsideMovesBack) {
    test::UiTestScene scene({1000, 500});
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& badge = scene.world.CreateObject("Badge", &canvas);
    RectTransform& rect = badge.AddComponent<RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({50, 50});
    rect.SetAnchoredPosition({-10, -10});
    // World positions of a screen-space canvas are pixels from the lower-left corner.
    ExpectNear(glm::vec2(badge.GetTransform().Position()), {990, 490}, "pivot in the top-right corner");

    // The resize moves the top-right corner to (800, 600); the badge keeps its distance of 10 from
    // both edges.
    scene.events.SetScreenSize({800, 600});
    ExpectNear(rect.AnchoredPosition(), {-10, -10}, "anchored position after a resize");
    ExpectNear(glm::vec2(badge.GetTransform().Position()), {790, 590}, "follows the corner");

    // A tween or a screen placement moves the transform itself: that becomes the new anchored position.
    badge.GetTransform().SetPosition({700, 500, 0});
    // The new position is measured from the anchor corner: 700 - 800 = -100 and 500 - 600 = -100.
    // That offset then puts the badge at (900, 400) on the 1000x500 screen.
    ExpectNear(rect.AnchoredPosition(), {-100, -100}, "anchored position after an outside move");
    scene.events.SetScreenSize({1000, 500});
    ExpectNear(glm::vec2(badge.GetTransform().Position()), {900, 400}, "the outside move survives a resize");

    // Re-parenting without keeping the world position keeps the layout relative to the new parent.
    GameObject& panel = scene.AddRect(canvas, "Panel", {100, 100}, {200, 200});
    badge.GetTransform().SetParent(&panel.GetTransform(), false);
    // The panel's top-right corner is (300, 300). The offset of -100 puts the pivot at 200, and
    // the 50 unit badge starts at 150. CanvasRect shows this at once, before any layout pass.
    ExpectNear(rect.CanvasRect().min, {100 + 200 - 100 - 50, 100 + 200 - 100 - 50}, "inside the new parent");
    scene.world.Tick(0.02f); // the frame's layout pass writes it to the transform
    ExpectNear(glm::vec2(badge.GetTransform().Position()), {200, 200}, "transform after the layout pass");
}

TEST(RectTransformUtility, ScreenPointsMapThroughScaleAndRotationOrFail) {
    test::UiTestScene scene({1000, 500});
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& card = scene.AddRect(canvas, "Card", {400, 200}, {200, 100});
    RectTransform& rect = *RectTransform::Of(card);
    // The card was placed by its lower-left corner, so after moving the pivot to its middle the
    // anchored position must be given anew as the centre.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({500, 250}); // centred on the screen
    card.GetTransform().SetLocalScale({2, 2, 1});
    card.GetTransform().SetLocalEulerAngles({0, 0, 90});

    // Turned a quarter to the left and doubled: the card's local +x points up the screen.
    const auto local = ScreenPointToLocalPointInRectangle(rect, {500, 250 - 60});
    ASSERT_TRUE(local.has_value());
    ExpectNear(*local, {30, 0}, "60 pixels up the screen is 30 units along the card");
    EXPECT_TRUE(RectangleContainsScreenPoint(rect, {500, 250 - 190})) << "the doubled card reaches 200 pixels up";
    // Turned and doubled, the card's 100 unit height becomes 200 pixels of width, so it ends 100
    // pixels beside the centre.
    EXPECT_FALSE(RectangleContainsScreenPoint(rect, {500 + 190, 250})) << "and only 100 to the side";

    const WorldToScreen camera = [](const glm::vec3& world) -> std::optional<glm::vec2> {
        if (world.z < 0)
            return std::nullopt; // behind the camera
        return glm::vec2(world.x, 500 - world.y);
    };
    ASSERT_TRUE(WorldPointToLocalPointInRectangle(rect, {500, 310, 0}, camera).has_value());
    ExpectNear(*WorldPointToLocalPointInRectangle(rect, {500, 310, 0}, camera), {30, 0}, "through the camera");
    EXPECT_FALSE(WorldPointToLocalPointInRectangle(rect, {500, 310, -1}, camera).has_value());

    // A zero scale squeezes all points of the card together, so the mapping cannot be inverted and
    // the result is empty.
    card.GetTransform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(rect, {500, 250}).has_value()) << "a card scaled to nothing";
    GameObject& loose = scene.world.CreateObject("Loose");
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(loose.AddComponent<RectTransform>(), {0, 0}).has_value())
        << "a rectangle under no canvas";
}

} // namespace
} // namespace hh
