/*
 * Finds the camera a world is seen through, checks camera settings, and turns a scene object's
 * transform into a render camera. Both screen conversions go through ToCamera, so they agree with
 * the rendered view as long as the caller passes the same viewport. LookPoint works from the
 * transform and far plane alone.
 */
#include "engine/render/SceneCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/World.h"

namespace hh {
namespace {

// Scene objects face +z; the render camera looks down its local -z, so it is the transform turned half a turn.
const glm::quat kFaceForward = glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0.0f, 1.0f, 0.0f));
// How far ahead LookPoint looks when the view does not meet the ground plane.
constexpr float kLookAheadWhenLevel = 10.0f;

} // namespace

// Returns the first active camera marked main, else the first active one, else null.
SceneCamera* SceneCamera::FindMain(const World& world) {
    // Game code asks every frame; walking a level's thousands of components each time cost a quarter of a headless
    // frame. Cameras only come and go with render components, so the last walk's list holds until one does.
    struct Found {
        uint64_t generation = 0;
        std::vector<SceneCamera*> cameras; ///< inactive ones too: activation creates no component
    };
    Found& found = world.ModuleState<Found>();
    // Read before the walk, so a component created meanwhile makes the next call walk again.
    const uint64_t generation = RenderComponentTracker::Generation();
    // An empty list also forces a walk, so a world without cameras is searched on every call.
    if (found.generation != generation || found.cameras.empty()) {
        found.generation = generation;
        found.cameras.clear();
        for (GameObject* root : world.Roots())
            root->GetComponentsInChildren(found.cameras, true);
    }
    SceneCamera* first = nullptr;
    for (SceneCamera* camera : found.cameras) {
        // Tested on every call, because being switched on or off does not change the generation.
        if (camera->Owner().IsDestroyed() || !camera->Owner().ActiveInHierarchy())
            continue;
        if (camera->IsMain())
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

Status SceneCamera::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"fov", "near", "far", "main", "keepWidthAspect", "maxFov"}, at); !s)
        return s;
    // The list is built before the loop runs, so every property is read even if an earlier one
    // fails; the first failure in this order is returned.
    for (Status s : {ReadProperty(properties, "fov", m_VerticalFov, at), ReadProperty(properties, "near", m_Near, at),
                     ReadProperty(properties, "far", m_Far, at), ReadProperty(properties, "main", m_Main, at),
                     ReadProperty(properties, "keepWidthAspect", m_KeepWidthAspect, at),
                     ReadProperty(properties, "maxFov", m_MaxFov, at)})
        if (!s)
            return s;
    // Written as a negated range so that NaN, which fails every comparison, is rejected too. The
    // limits themselves are excluded.
    if (!(m_VerticalFov > 1.0f && m_VerticalFov < 179.0f))
        return at.Fail("fov", "must be between 1 and 179 degrees");
    if (!(m_KeepWidthAspect >= 0.0f && m_KeepWidthAspect < 100.0f))
        return at.Fail("keepWidthAspect", "must be a width / height ratio above 0 (or 0 for none)");
    if (!(m_MaxFov > 1.0f && m_MaxFov < 179.0f))
        return at.Fail("maxFov", "must be between 1 and 179 degrees");
    if (!(m_Near > 0.0f))
        return at.Fail("near", "must be above 0");
    // Comes after the near check, so passing both means 0 < near < far.
    if (!(m_Far > m_Near))
        return at.Fail("far", "must be beyond near");
    return {};
}

void SceneCamera::SetClipPlanes(float nearPlane, float farPlane) {
    HH_ASSERT(nearPlane > 0.0f && farPlane > nearPlane, "camera clip planes need 0 < near < far");
    m_Near = nearPlane;
    m_Far = farPlane;
}

void SceneCamera::SetKeepWidth(float aspect, float maxFov) {
    HH_ASSERT(aspect >= 0.0f && maxFov > 1.0f && maxFov < 179.0f, "keep-width needs an aspect >= 0, a max fov in (1, 179)");
    m_KeepWidthAspect = aspect;
    m_MaxFov = maxFov;
}

float SceneCamera::VerticalFovFor(glm::ivec2 viewport) const {
    // An empty viewport has no aspect ratio, so it gets the plain field of view instead of a
    // division by zero.
    if (m_KeepWidthAspect <= 0.0f || viewport.x <= 0 || viewport.y <= 0)
        return m_VerticalFov;
    // Without the casts, 1920 / 1080 would be 1 instead of about 1.78.
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    return Camera::VerticalFovKeepingWidth(m_VerticalFov, m_KeepWidthAspect, aspect, m_MaxFov);
}

Camera SceneCamera::ToCamera(glm::ivec2 viewport) const {
    const Transform& transform = Owner().GetTransform();
    Camera camera;
    camera.position = transform.Position();
    // The half turn stands on the right so that it applies in the object's own space, before its
    // rotation; on the left it would turn about the world's y axis.
    camera.rotation = glm::normalize(transform.Rotation() * kFaceForward);
    camera.verticalFovDegrees = VerticalFovFor(viewport);
    camera.nearPlane = m_Near;
    camera.farPlane = m_Far;
    camera.viewport = viewport;
    return camera;
}

glm::vec3 SceneCamera::WorldToScreen(glm::vec3 point, glm::ivec2 viewport) const {
    return ToCamera(viewport).WorldToScreen(point);
}

Ray SceneCamera::ScreenPointToRay(glm::vec2 pixel, glm::ivec2 viewport) const {
    const Camera camera = ToCamera(viewport);
    return {camera.position, camera.ScreenRay(pixel)};
}

glm::vec3 SceneCamera::LookPoint(float groundHeight) const {
    const Transform& transform = Owner().GetTransform();
    const glm::vec3 eye = transform.Position();
    const glm::vec3 forward = transform.Forward();
    // Only a view that falls towards the plane meets it in front of the camera.
    const float drop = eye.y - groundHeight;
    // The product is negative when the view heads for the plane, from above or below. At height 5
    // over ground 0 with forward.y -0.5 it is -2.5, and the distance is 5 / 0.5 = 10. The small
    // threshold also keeps the divisor away from zero.
    if (forward.y * drop < -1e-4f) {
        // A shallow view meets the plane very far away: a drop of 5 at forward.y -0.01 gives 500,
        // so the far plane caps it.
        const float distance = std::min(drop / -forward.y, m_Far);
        return eye + forward * distance;
    }
    // Reached by level views, views turned away from the plane and an eye lying on it; the point
    // then need not be at groundHeight.
    return eye + forward * std::min(kLookAheadWhenLevel, m_Far);
}

} // namespace hh
