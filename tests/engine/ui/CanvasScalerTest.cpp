/*
 * Checks how CanvasScaler derives a scale factor from the screen and a reference resolution, and
 * how that factor reaches the Canvas on the same object. The first test asks ScaleFactorFor about
 * sizes directly, without resizing the scene. The second follows real changes of screen and scaler
 * settings through to the canvas size and the root transform.
 */
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace hh {
namespace {

using Match = CanvasScaler::ScreenMatchMode;

struct ScaleCase {
    glm::vec2 screen;
    Match mode;
    float match;
    float scale;
};

TEST(CanvasScaler, ScaleWithScreenSizeBlendsWidthAndHeightInLogSpace) {
    // Reference: a portrait phone layout.
    const ScaleCase cases[] = {
        {{1080, 1920}, Match::MatchWidthOrHeight, 0.0f, 1.0f},
        {{540, 960}, Match::MatchWidthOrHeight, 0.5f, 0.5f},
        {{720, 1280}, Match::MatchWidthOrHeight, 0.3f, 2.0f / 3.0f}, // same aspect: the match does not matter
        {{2160, 1920}, Match::MatchWidthOrHeight, 0.0f, 2.0f},
        {{2160, 1920}, Match::MatchWidthOrHeight, 1.0f, 1.0f},
        {{2160, 1920}, Match::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {{1280, 720}, Match::MatchWidthOrHeight, 0.0f, 1.18518519f},
        {{1280, 720}, Match::MatchWidthOrHeight, 1.0f, 0.375f},
        {{1280, 720}, Match::MatchWidthOrHeight, 0.69f, 0.53574151f},
        {{2340, 1080}, Match::MatchWidthOrHeight, 0.69f, 0.85443710f},
        {{1080, 2340}, Match::MatchWidthOrHeight, 0.5f, 1.10397011f},
        {{1280, 720}, Match::Expand, 0.0f, 0.375f},
        {{1280, 720}, Match::Shrink, 0.0f, 1.18518519f},
        {{0, 0}, Match::MatchWidthOrHeight, 0.5f, 1.0f}, // no screen yet
    };
    test::UiTestScene scene;
    GameObject& root = scene.AddCanvas("Canvas");
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    for (const ScaleCase& c : cases) {
        // One scaler serves the whole table, so mode and match are both set again for every row,
        // or a row would inherit the previous one's settings.
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.scale, 1e-5f)
            << "screen " << c.screen.x << "x" << c.screen.y << " match " << c.match << " mode " << int(c.mode);
    }
}

TEST(CanvasScaler, CanvasSizeIsTheScreenInReferenceUnits) {
    test::UiTestScene scene({1280, 720});
    GameObject& root = scene.AddCanvas("Canvas");
    Canvas& canvas = *root.GetComponent<Canvas>();
    EXPECT_EQ(canvas.CanvasSize(), glm::vec2(1280, 720)) << "without a scaler one unit is one pixel";

    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(1.0f);
    // A match of 1 looks at the height alone: 720 / 1920 = 0.375. The canvas is then 1280 / 0.375
    // = 3413.3 units wide and 1920 high.
    EXPECT_NEAR(canvas.ScaleFactor(), 0.375f, 1e-6f);
    EXPECT_NEAR(canvas.CanvasSize().x, 1280.0f / 0.375f, 1e-2f);
    EXPECT_NEAR(canvas.CanvasSize().y, 1920.0f, 1e-3f) << "matching the height keeps the reference height";

    // The root's transform carries the scale, so world positions below it are screen pixels (y up).
    scene.events.SetScreenSize({2160, 3840});
    EXPECT_NEAR(canvas.ScaleFactor(), 2.0f, 1e-6f);
    // The root sits at the middle of the 2160x3840 pixel screen, while its scale turns reference
    // units into pixels.
    EXPECT_EQ(root.GetTransform().Position(), glm::vec3(1080, 1920, 0));
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(2.0f));

    scaler.SetScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetScaleFactor(1.5f);
    // Constant pixel size leaves the reference resolution out: 2160 pixels at 1.5 pixels per unit
    // make 1440 units.
    EXPECT_NEAR(canvas.CanvasSize().x, 2160.0f / 1.5f, 1e-3f);
    EXPECT_EQ(root.GetTransform().LocalScale(), glm::vec3(1.5f)) << "changing the scaler lays the canvas out again";
}

} // namespace
} // namespace hh
