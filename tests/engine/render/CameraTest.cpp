/*
 * Checks the camera and the fitting of the shadow box by projecting known points and comparing
 * where they land. For the camera these are view space, clip space after the divide by w, and
 * window pixels with y growing downwards. For the shadow box it is the -1 to 1 range of the map,
 * where a texel measures 2 divided by the map size.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ShadowFit.h"

namespace hh {
namespace {

// Compares by distance, so the tolerance bounds the error of the whole vector and not of each
// component.
void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance, const char* what) {
    EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                             << ", " << b.y << ", " << b.z << ")";
}

TEST(Camera, LookAtPutsTheTargetOnTheViewAxis) {
    Camera camera = Camera::LookAt({4, 6, 8}, {1, 0, -2}, {1280, 720});
    glm::vec3 view = glm::vec3(camera.View() * glm::vec4(1, 0, -2, 1));
    // Eye minus target is (3, 6, 10), about 12.04 long, and view space looks down -Z, so the
    // target lands at (0, 0, -12.04).
    ExpectNear(view, {0, 0, -glm::length(glm::vec3(3, 6, 10))}, 1e-4f, "target in view space");
    ExpectNear(camera.Forward(), glm::normalize(glm::vec3(-3, -6, -10)), 1e-5f, "forward");
    EXPECT_NEAR(camera.Right().y, 0.0f, 1e-5f) << "no roll";
    EXPECT_GT(camera.Up().y, 0.0f);
}

TEST(Camera, LookAtStraightDownStillHasAnUp) {
    // Looking along the world's vertical makes its cross product with the view direction zero;
    // normalising that would give NaN, so this direction needs another reference.
    Camera camera = Camera::LookAt({0, 10, 0}, {0, 0, 0}, {100, 100});
    ExpectNear(camera.Forward(), {0, -1, 0}, 1e-5f, "forward");
    EXPECT_NEAR(glm::length(camera.Up()), 1.0f, 1e-5f);
}

TEST(Camera, ProjectionMapsNearAndFarToTheDepthRange) {
    Camera camera;
    camera.nearPlane = 0.5f;
    camera.farPlane = 50.0f;
    glm::mat4 p = camera.Projection();
    // Depth follows the OpenGL range: after the divide by w the near plane lies at -1 and the far
    // plane at 1.
    glm::vec4 near = p * glm::vec4(0, 0, -0.5f, 1), far = p * glm::vec4(0, 0, -50.0f, 1);
    EXPECT_NEAR(near.z / near.w, -1.0f, 1e-4f);
    EXPECT_NEAR(far.z / far.w, 1.0f, 1e-4f);
    // The top of the field of view lands on the top of the screen.
    float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees * 0.5f));
    glm::vec4 top = p * glm::vec4(0, tanHalf * 10.0f, -10.0f, 1);
    EXPECT_NEAR(top.y / top.w, 1.0f, 1e-4f);
    // Half the view's width is half its height times the aspect, so this point lies on the right
    // edge.
    glm::vec4 right = p * glm::vec4(tanHalf * camera.Aspect() * 10.0f, 0, -10.0f, 1);
    EXPECT_NEAR(right.x / right.w, 1.0f, 1e-4f);
}

TEST(Camera, ScreenAndRayAgree) {
    Camera camera = Camera::LookAt({0, 8, 10}, {0, 0, 0}, {1280, 720}, 45.0f);
    // The target sits on the view axis, so it falls on the middle of 1280x720.
    glm::vec3 centre = camera.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_GT(centre.z, 0.0f);
    glm::vec3 point{3, 1, -2};
    glm::vec3 screen = camera.WorldToScreen(point);
    // The way back loses the depth, so the ray can be compared with the direction from the camera
    // to the point, not with the point itself.
    glm::vec3 ray = camera.ScreenRay({screen.x, screen.y});
    ExpectNear(ray, glm::normalize(point - camera.position), 1e-4f, "ray through the projected point");
    // The camera stands at z 10 and looks towards the origin, so z 20 is behind it, which
    // WorldToScreen marks with a negative z.
    EXPECT_LT(camera.WorldToScreen({0, 0, 20}).z, 0.0f) << "behind the camera";
    EXPECT_LT(camera.WorldToScreen({0, 5, 0}).y, 360.0f) << "higher in the world is higher on screen";
}

TEST(ShadowFit, TheBoxAroundTheFocusFillsTheMap) {
    ShadowSettings settings;
    settings.focus = {10, 0, -4};
    settings.halfExtent = 8.0f;
    settings.depthRange = 40.0f;
    glm::vec3 sun{-0.4f, -1.0f, -0.3f};
    glm::mat4 m = FitShadowBox(sun, settings, 2048);
    glm::vec3 focus = glm::vec3(m * glm::vec4(settings.focus, 1));
    // The map spans 2 units over 2048 texels. The box moves in whole texels, so the focus may sit
    // up to that far from the centre.
    float texel = 2.0f / 2048.0f;
    EXPECT_LE(std::abs(focus.x), texel);
    EXPECT_LE(std::abs(focus.y), texel);
    EXPECT_NEAR(focus.z, 0.0f, 1e-3f) << "focus sits mid-depth";
    // A point 20 m up the sun ray from the focus is still inside: casters above the player are kept.
    glm::vec3 above = glm::vec3(m * glm::vec4(settings.focus - glm::normalize(sun) * 19.0f, 1));
    EXPECT_GT(above.z, -1.0f);
    EXPECT_LT(above.z, 1.0f);
    // halfExtent across the light (along the map's rows, the screen's right without its part along the sun)
    // reaches the map's edge.
    glm::vec3 d = glm::normalize(sun);
    // Since d has length 1, taking d * d.x away from the X axis leaves a vector whose dot product
    // with d is d.x - d.x = 0, which is at right angles to the sun.
    glm::vec3 across = glm::normalize(glm::vec3(1, 0, 0) - d * d.x);
    glm::vec3 edge = glm::vec3(m * glm::vec4(settings.focus + across * 8.0f, 1));
    EXPECT_NEAR(edge.x, 1.0f, 2.0f * texel);
    EXPECT_NEAR(edge.y, 0.0f, 2.0f * texel);
}

TEST(ShadowFit, MapRowsFollowTheScreen) {
    ShadowSettings settings;
    settings.halfExtent = 10.0f;
    glm::vec3 sun{-0.45f, -1.0f, -0.35f}, right = glm::normalize(glm::vec3(1.0f, 0.0f, -0.4f));
    glm::mat4 m = FitShadowBox(sun, settings, 2048, right);
    glm::vec3 a = glm::vec3(m * glm::vec4(0, 0, 0, 1)), b = glm::vec3(m * glm::vec4(right * 5.0f, 1));
    // 5 m against a half extent of 10 would give 0.5. The direction is not quite at right angles
    // to the sun, which shortens it to about 0.48, still well above the bound.
    EXPECT_GT(b.x - a.x, 0.3f) << "moving right on screen moves along a map row";
    EXPECT_NEAR(b.y - a.y, 0.0f, 1e-4f);
}

TEST(ShadowFit, MovesInWholeTexels) {
    ShadowSettings settings;
    settings.halfExtent = 10.24f; // 1 cm texels at 2048
    glm::vec3 sun{0.0f, -1.0f, -0.5f};
    glm::mat4 a = FitShadowBox(sun, settings, 2048);
    settings.focus.x = 0.004f; // under half a texel
    glm::mat4 b = FitShadowBox(sun, settings, 2048);
    // Exact equality is meant: if the box followed such small moves, shadow edges would crawl as
    // the focus moves.
    EXPECT_EQ(a, b);
}

TEST(ShadowFit, MovesInWholeStepsGiven) {
    ShadowSettings settings;
    settings.halfExtent = 10.0f;
    const glm::vec3 sun{0.0f, -1.0f, -0.5f};
    const glm::mat4 still = FitShadowBox(sun, settings, 512, {1.0f, 0.0f, 0.0f}, 4.0f);
    // With a step of 4 a move of 1.5 is 0.375 steps and rounds to none, so the matrix must stay
    // exactly the same.
    for (glm::vec3 focus : {glm::vec3(1.5f, 0.0f, 0.0f), glm::vec3(-1.5f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f)}) {
        settings.focus = focus;
        EXPECT_EQ(FitShadowBox(sun, settings, 512, {1.0f, 0.0f, 0.0f}, 4.0f), still)
            << "within half a step of the box's centre at " << focus.x << ", " << focus.y << ", " << focus.z;
    }
    // 2.5 / 4 = 0.625 rounds to one step, so the box is now centred at x = 4 and not at the focus
    // itself.
    settings.focus = {2.5f, 0.0f, 0.0f};
    const glm::mat4 moved = FitShadowBox(sun, settings, 512, {1.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_NEAR(glm::vec3(moved * glm::vec4(4.0f, 0.0f, 0.0f, 1.0f)).x, 0.0f, 2.0f / 512.0f) << "a step along";
}

} // namespace
} // namespace hh
