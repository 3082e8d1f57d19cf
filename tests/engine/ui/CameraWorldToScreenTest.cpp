/*
 * Checks the projection that CameraWorldToScreen builds from a camera and a UI screen size: where
 * world points land in pixels with y down, when the result is empty, and that a moved camera is
 * followed. The final test chains it into WorldPointToLocalPointInRectangle, so a world point
 * becomes a screen pixel and then a position in a rectangle's own coordinates.
 */
#include "engine/ui/CameraWorldToScreen.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Camera.h"

namespace hh {
namespace {

TEST(CameraWorldToScreen, ProjectsWorldPointsToUiScreenPixels) {
    const Camera camera = Camera::LookAt({0, 0, 10}, {0, 0, 0}, {1280, 720}, 50.0f);
    // Half of the 50 degree vertical field of view. Ten units away, half the screen height spans
    // 10 * tan(25°) = 4.663 units, so one unit is 360 / 4.663 = 77.2 pixels and the point at y = 1
    // lands at 360 - 77.2 = 282.8.
    const float tanHalf = std::tan(glm::radians(25.0f));
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec2 screen; // UI screen size
        std::optional<glm::vec2> expected;
    };
    const Case cases[] = {
        {"the point looked at", {0, 0, 0}, {1280, 720}, glm::vec2(640, 360)},
        {"above it: higher on the screen, y down", {0, 1, 0}, {1280, 720}, glm::vec2(640, 360 - 360 / (10 * tanHalf))},
        {"right of it", {2, 0, 0}, {1280, 720}, glm::vec2(640 + 640 * 2 / (10 * tanHalf * aspect), 360)},
        {"a UI screen of half the drawable pixels", {2, 0, 0}, {640, 360},
         glm::vec2(320 + 320 * 2 / (10 * tanHalf * aspect), 180)},
        {"in front but off screen", {100, 0, 0}, {1280, 720},
         glm::vec2(640 + 640 * 100 / (10 * tanHalf * aspect), 360)},
        {"behind the camera", {0, 0, 20}, {1280, 720}, std::nullopt},
        {"level with the camera", {3, 0, 10}, {1280, 720}, std::nullopt},
    };
    const WorldToScreen project = CameraWorldToScreen(camera, glm::vec2(1280, 720));
    for (const Case& c : cases) {
        const std::optional<glm::vec2> got = CameraWorldToScreen(camera, c.screen)(c.world);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        // Points behind or level with the camera end here; the assertion above has made sure both
        // optionals are empty together, so neither is read without a value below.
        if (!got)
            continue;
        EXPECT_NEAR(got->x, c.expected->x, 0.05f) << c.what;
        EXPECT_NEAR(got->y, c.expected->y, 0.05f) << c.what;
    }
    EXPECT_FALSE(project({0, 0, 11}).has_value());
}

TEST(CameraWorldToScreen, FollowsTheCameraAsItMoves) {
    Camera camera = Camera::LookAt({0, 0, 10}, {0, 0, 0}, {1280, 720});
    // Built once and not renewed after the move, so it must refer to the camera rather than copy
    // it, and the camera has to outlive it.
    const WorldToScreen project = CameraWorldToScreen(camera, glm::vec2(1280, 720));
    EXPECT_NEAR(project({0, 0, 0})->x, 640.0f, 0.01f);
    camera = Camera::LookAt({5, 0, 10}, {5, 0, 0}, {1280, 720});
    EXPECT_LT(project({0, 0, 0})->x, 600.0f) << "the camera moved right, so the origin moved left";
}

TEST(CameraWorldToScreen, PlacesAWorldPointInAScreenRectangle) {
    test::UiTestScene scene({1280, 720});
    GameObject& canvas = scene.AddCanvas("Canvas");
    GameObject& box = scene.AddRect(canvas, "Box", {440, 260}, {400, 200}); // centred on the screen
    const Camera camera = Camera::LookAt({0, 0, 10}, {0, 0, 0}, {1280, 720});
    // The origin projects to the screen centre (640, 360); taking off the box's corner at (440,
    // 260) leaves (200, 100).
    const std::optional<glm::vec2> local = WorldPointToLocalPointInRectangle(
        *RectTransform::Of(box), {0, 0, 0}, CameraWorldToScreen(camera, scene.events.ScreenSize()));
    ASSERT_TRUE(local.has_value());
    // The box's pivot is its lower-left corner, so the screen centre is half the box up and right of it.
    EXPECT_NEAR(local->x, 200.0f, 0.05f);
    EXPECT_NEAR(local->y, 100.0f, 0.05f);
    // A point at z = 30 lies behind the camera at z = 10, and the empty projection carries through
    // to an empty local point.
    EXPECT_FALSE(WorldPointToLocalPointInRectangle(*RectTransform::Of(box), {0, 0, 30},
                                                   CameraWorldToScreen(camera, scene.events.ScreenSize()))
                     .has_value());
}

} // namespace
} // namespace hh
