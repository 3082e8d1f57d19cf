#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponentTracker.h"

namespace hh {

class World;

/// A half-line in world space.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; ///< Unit length.

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// A perspective camera placed by its object's transform: it looks along the transform's forward (+z) with the
/// transform's up as up. The scene draws through its main camera.
///
/// JSON: {"type": "Camera", "fov": 50, "near": 0.1, "far": 200, "main": true, "keepWidthAspect": 1.7777, "maxFov": 110}
/// With "keepWidthAspect" a screen narrower than that aspect (a phone held upright) widens the vertical view, up to
/// "maxFov", so that the view stays as wide as it is at that aspect; wider screens keep "fov".
class SceneCamera : public Component {
public:
    /// Reads the JSON properties above; errors name the file and the JSON path of the bad key.
    Status Configure(const nlohmann::json& properties, const LoadContext& at);

    float VerticalFov() const { return m_VerticalFov; } ///< Degrees.
    void SetVerticalFov(float degrees) { m_VerticalFov = degrees; }
    /// Aspect (width / height) whose view width narrower screens keep; 0 keeps the vertical view on every screen.
    float KeepWidthAspect() const { return m_KeepWidthAspect; }
    /// Keeps the view width of `aspect` on narrower screens, widening the vertical view up to `maxFov` degrees.
    void SetKeepWidth(float aspect, float maxFov);
    float MaxFov() const { return m_MaxFov; }
    /// The vertical field of view used on a drawable of this size, in degrees.
    float VerticalFovFor(glm::ivec2 viewport) const;
    float NearPlane() const { return m_Near; }
    float FarPlane() const { return m_Far; }
    void SetClipPlanes(float nearPlane, float farPlane);
    /// The scene's main camera draws the frame; when several are active the first found wins.
    bool IsMain() const { return m_Main; }
    void SetMain(bool main) { m_Main = main; }

    /// The active main camera of the world, else its first active camera, else null; it searches every object
    /// again only after a render component was made or destroyed.
    static SceneCamera* FindMain(const World& world);
    /// The render camera for a drawable of this size, placed where the transform is now.
    Camera ToCamera(glm::ivec2 viewport) const;
    /// Drawable pixel (top-left origin) of a world point and its view depth; depth <= 0 is behind the camera.
    glm::vec3 WorldToScreen(glm::vec3 point, glm::ivec2 viewport) const;
    /// The ray from the camera through a drawable pixel (top-left origin).
    Ray ScreenPointToRay(glm::vec2 pixel, glm::ivec2 viewport) const;
    /// Where the view axis meets the ground plane y = `groundHeight`, or a point ahead when it never does.
    glm::vec3 LookPoint(float groundHeight = 0.0f) const;

private:
    float m_VerticalFov = 50.0f;
    float m_Near = 0.1f;
    float m_Far = 200.0f;
    bool m_Main = false;
    float m_KeepWidthAspect = 0.0f;
    float m_MaxFov = 110.0f;
    RenderComponentTracker m_Tracker;
};

} // namespace hh
