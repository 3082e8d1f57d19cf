/*
 * Tests spheres against a frustum taken from a camera's view-projection matrix, with cases just
 * inside and just outside the near, far and side planes.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"

namespace hh {
namespace {

TEST(Frustum, KeepsWhatTheCameraCanSeeAndNothingElse) {
    Camera camera = Camera::LookAt({0, 0, 0}, {0, 0, -1}, {1000, 1000}, 90.0f);
    camera.nearPlane = 1.0f;
    camera.farPlane = 100.0f;
    Frustum f = Frustum::FromMatrix(camera.ViewProjection());
    struct Case {
        glm::vec3 centre;
        float radius;
        bool visible;
        const char* what;
    };
    // At depth 10 the 90 degree view reaches x = -10 on a slanted plane. A centre at -11 is 1 / √2
    // = 0.71 away, beyond the radius 0.5; one at -10.5 is 0.35 away and still touches.
    const Case cases[] = {
        {{0, 0, -10}, 0.5f, true, "straight ahead"},
        {{0, 0, 10}, 0.5f, false, "behind"},
        {{0, 0, -0.8f}, 0.5f, true, "straddles the near plane"},
        {{0, 0, -0.3f}, 0.5f, false, "wholly before the near plane"},
        {{0, 0, -101.0f}, 0.5f, false, "beyond the far plane"},
        {{0, 0, -100.3f}, 0.5f, true, "straddles the far plane"},
        {{-11.0f, 0, -10}, 0.5f, false, "left of the 90 degree view"},
        {{-10.5f, 0, -10}, 0.5f, true, "touching the left edge"},
        {{0, 12.0f, -10}, 1.0f, false, "above"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.Intersects(c.centre, c.radius), c.visible) << c.what;
}

} // namespace
} // namespace hh
