#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"

namespace hh {
namespace {

constexpr glm::ivec2 kViewport{200, 100};

SceneCamera& MakeCamera(World& world, glm::vec3 position, glm::vec3 euler, float fov = 90.0f) {
    GameObject& object = world.CreateObject("Camera");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(EulerDegreesToQuat(euler));
    auto& camera = object.AddComponent<SceneCamera>();
    camera.SetVerticalFov(fov);
    return camera;
}

struct ProjectCase {
    glm::vec3 point;
    glm::vec2 pixel; ///< Top-left origin.
    bool inFront;
};

TEST(SceneCamera, WorldToScreenLooksAlongTheTransformsForward) {
    World world;
    // Turned half a turn, the camera at z = 10 looks down -z; at 90 degrees a point 10 m away and 10 m up sits on
    // the top edge, and the 2:1 viewport spans 20 m either side.
    const SceneCamera& camera = MakeCamera(world, {0, 0, 10}, {0, 180, 0});
    const ProjectCase cases[] = {
        {{0, 0, 0}, {100, 50}, true},
        {{2, 0, 0}, {110, 50}, true},    // +x is to the right
        {{0, 1, 0}, {100, 45}, true},    // +y is up: smaller rows
        {{-20, -10, 0}, {0, 100}, true}, // bottom-left corner
        {{0, 0, 20}, {100, 50}, false},  // behind the camera
    };
    for (const ProjectCase& c : cases) {
        const glm::vec3 screen = camera.WorldToScreen(c.point, kViewport);
        EXPECT_EQ(screen.z > 0.0f, c.inFront) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        if (c.inFront) {
            EXPECT_NEAR(screen.x, c.pixel.x, 1e-3f) << c.point.x << ", " << c.point.y << ", " << c.point.z;
            EXPECT_NEAR(screen.y, c.pixel.y, 1e-3f) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        }
    }
}

TEST(SceneCamera, AnUnturnedCameraSeesWhatLiesAlongPlusZ) {
    World world;
    const SceneCamera& camera = MakeCamera(world, {0, 0, 0}, {0, 0, 0});
    const glm::vec3 screen = camera.WorldToScreen({0, 0, 5}, kViewport);
    EXPECT_NEAR(screen.x, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 5.0f, 1e-4f) << "view depth";
}

TEST(SceneCamera, ScreenPointToRayPassesThroughTheProjectedPoint) {
    World world;
    const SceneCamera& camera = MakeCamera(world, {3, 8, 9}, {40, 200, 0}, 45.0f);
    for (glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(2, 1, -3), glm::vec3(-4, 0.5f, 2)}) {
        const glm::vec3 screen = camera.WorldToScreen(point, kViewport);
        const Ray ray = camera.ScreenPointToRay(glm::vec2(screen), kViewport);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 closest = ray.At(glm::dot(point - ray.origin, ray.direction));
        EXPECT_LT(glm::length(closest - point), 1e-3f) << point.x << ", " << point.y << ", " << point.z;
    }
}

TEST(SceneCamera, LookPointIsWhereTheViewMeetsTheGround) {
    World world;
    const SceneCamera& down = MakeCamera(world, {0, 10, 10}, {45, 180, 0});
    EXPECT_LT(glm::length(down.LookPoint() - glm::vec3(0, 0, 0)), 1e-4f);
    EXPECT_LT(glm::length(down.LookPoint(2.0f) - glm::vec3(0, 2, 2)), 1e-4f);
    // Looking up, the ground is never met: the point is straight ahead.
    const SceneCamera& up = MakeCamera(world, {0, 1, 0}, {-30, 0, 0});
    EXPECT_GT(up.LookPoint().y, 1.0f);
}

/// A landscape-tuned camera 20 m above the ground, looking straight down: the view's side edges are plain to find.
SceneCamera& OverheadCamera(World& world) {
    SceneCamera& camera = MakeCamera(world, {0, 20, 0}, {90, 0, 0}, 40.0f);
    camera.SetKeepWidth(16.0f / 9.0f, 110.0f);
    return camera;
}

struct ViewportCase {
    glm::ivec2 viewport;
    const char* name;
};

TEST(SceneCameraKeepWidth, APointOnTheLandscapeFramesSideEdgeStaysOnScreenOnAnyNarrowerScreen) {
    World world;
    const SceneCamera& camera = OverheadCamera(world);
    // Ground points on the left and right edges of the 16:9 frame, at its middle row.
    const glm::ivec2 landscape{1280, 720};
    auto ground = [&](glm::vec2 pixel) {
        const Ray ray = camera.ScreenPointToRay(pixel, landscape);
        return ray.At(ray.origin.y / -ray.direction.y);
    };
    const glm::vec3 left = ground({0.0f, 360.0f});
    const glm::vec3 right = ground({1280.0f, 360.0f});
    ASSERT_GT(glm::length(right - left), 20.0f) << "the landscape frame is wide";
    const ViewportCase cases[] = {
        {{720, 1280}, "phone upright"}, {{1080, 1920}, "tall phone upright"}, {{800, 800}, "square"},
        {{1024, 768}, "4:3"},           {{1280, 720}, "the reference"},
    };
    for (const ViewportCase& c : cases)
        for (const glm::vec3& edge : {left, right}) {
            const glm::vec3 seen = camera.WorldToScreen(edge, c.viewport);
            EXPECT_GT(seen.z, 0.0f) << c.name;
            EXPECT_GE(seen.x, -0.5f) << c.name;
            EXPECT_LE(seen.x, static_cast<float>(c.viewport.x) + 0.5f) << c.name;
            // Not only on screen: it lands on the same side edge, the width is kept exactly.
            EXPECT_NEAR(std::min(seen.x, static_cast<float>(c.viewport.x) - seen.x), 0.0f, 0.5f) << c.name;
        }
}

struct FovCase {
    glm::ivec2 viewport;
    float fov; ///< expected vertical field of view, degrees
    const char* name;
};

TEST(SceneCameraKeepWidth, OnlyScreensNarrowerThanTheReferenceWidenTheVerticalView) {
    World world;
    const SceneCamera& camera = OverheadCamera(world);
    // tan(20 deg) * (16 / 9) / (9 / 16) = tan(49.0 deg): a phone held upright sees 98.0 degrees from top to bottom.
    const FovCase cases[] = {
        {{1280, 720}, 40.0f, "the reference keeps its lens"},
        {{1920, 1080}, 40.0f, "the same aspect larger"},
        {{2560, 1080}, 40.0f, "an ultra-wide screen"},
        {{720, 1280}, 98.0f, "a phone upright"},
        {{300, 1280}, 110.0f, "too tall: capped"},
        {{0, 720}, 40.0f, "an empty drawable"},
    };
    for (const FovCase& c : cases)
        EXPECT_NEAR(camera.VerticalFovFor(c.viewport), c.fov, 0.01f) << c.name;
    EXPECT_NEAR(camera.ToCamera({720, 1280}).verticalFovDegrees, 98.0f, 0.01f) << "the render camera draws with it";
}

TEST(SceneCameraKeepWidth, WithoutTheSettingEveryScreenKeepsTheVerticalView) {
    World world;
    SceneCamera& camera = MakeCamera(world, {0, 20, 0}, {90, 0, 0}, 40.0f);
    EXPECT_EQ(camera.KeepWidthAspect(), 0.0f);
    EXPECT_EQ(camera.VerticalFovFor({720, 1280}), 40.0f);
}

} // namespace
} // namespace hh

namespace hh {
namespace {

TEST(SceneCameraFindMain, PrefersTheActiveMainCameraThenTheFirstActiveOne) {
    World world;
    EXPECT_EQ(SceneCamera::FindMain(world), nullptr);
    auto& plain = world.CreateObject("Plain").AddComponent<SceneCamera>();
    GameObject& rig = world.CreateObject("Rig");
    auto& main = world.CreateObject("Lens", &rig).AddComponent<SceneCamera>();
    EXPECT_EQ(SceneCamera::FindMain(world), &plain) << "no main camera: the first one";
    main.SetMain(true);
    EXPECT_EQ(SceneCamera::FindMain(world), &main) << "found under a parent";
    rig.SetActive(false);
    EXPECT_EQ(SceneCamera::FindMain(world), &plain) << "an inactive main camera does not count";
}

// The search is remembered per world: asking one world must never answer with another's camera.
TEST(SceneCameraFindMain, EachWorldAnswersWithItsOwnCamera) {
    World first;
    World second;
    auto& firstCamera = first.CreateObject("Camera").AddComponent<SceneCamera>();
    auto& secondCamera = second.CreateObject("Camera").AddComponent<SceneCamera>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SceneCamera::FindMain(first), &firstCamera) << "round " << round;
        EXPECT_EQ(SceneCamera::FindMain(second), &secondCamera) << "round " << round;
    }
}

} // namespace
} // namespace hh
