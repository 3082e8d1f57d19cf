#pragma once
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace hh {

class InputAxes;

/// A rectangle of the screen in pixels; y grows downward. Min is inside, Max is outside.
struct ScreenRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    bool Contains(const glm::vec2& point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max.x && point.y < Max.y;
    }
};

/// A floating on-screen stick read as two axes. Its base appears where a pointer goes down inside the activation
/// area; dragging moves the knob up to the radius. Keyboard and gamepad feed the same axes. Screen y grows downward;
/// Vertical is +1 with the knob up.
class Joystick : public Behaviour {
public:
    /// Whether the pointer is over an interactive UI element, which then takes the touch instead of the stick.
    using UiHitTest = std::function<bool(int pointerId)>;

    Joystick() = default;
    ~Joystick() override;

    /// Knob travel in unscaled pixels; the effective radius is this times the screen scale.
    void SetRadius(float pixels);
    /// Pixels per unscaled pixel (DPI or canvas scale).
    void SetScreenScale(float scale);
    /// Drags shorter than this fraction of the radius read 0.
    void SetDeadZone(float fraction);
    /// Gamepad deflections shorter than this read 0, so a worn stick does not walk the character.
    void SetGamepadDeadZone(float fraction);
    /// Only pointers going down inside the area start the stick.
    void SetActivationArea(const ScreenRect& area) { m_Area = area; }
    /// Every pointer on the screen may start the stick.
    void ClearActivationArea() { m_Area.reset(); }
    void SetUiHitTest(UiHitTest isOverUi) { m_IsOverUi = std::move(isOverUi); }

    float UnscaledRadius() const { return m_Radius; }
    float ScreenScale() const { return m_ScreenScale; }
    float DeadZone() const { return m_DeadZone; }
    float GamepadDeadZone() const { return m_GamepadDeadZone; }
    const std::optional<ScreenRect>& ActivationArea() const { return m_Area; }

    /// Starts the stick at the position unless it already runs, the position is outside the area or over UI.
    void PointerDown(int pointerId, const glm::vec2& position);
    /// Moves the knob if this pointer started the stick.
    void PointerMove(int pointerId, const glm::vec2& position);
    /// Hides the stick and zeroes its axes if this pointer started it; the position adds nothing to a release.
    void PointerUp(int pointerId, const glm::vec2& position);
    /// Drops the drag as if its pointer went up (focus lost, behaviour disabled).
    void Release();
    /// Keyboard direction, x right and y up, each in [-1, 1]; held until set again.
    void SetKeyboardAxes(float x, float y);
    /// Gamepad left stick, x right and y up, each in [-1, 1]; held until set again.
    void SetGamepadAxes(float x, float y);

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    /// The drag while the stick is active, else the larger of keyboard and gamepad; length at most 1.
    glm::vec2 Direction() const;
    /// A pointer holds the stick: the drawer shows base and knob.
    bool IsActive() const { return m_PointerId.has_value(); }
    glm::vec2 BasePosition() const { return m_Base; }
    /// The knob in screen pixels, at most Radius() from the base.
    glm::vec2 KnobPosition() const;
    /// Effective knob travel in screen pixels.
    float Radius() const { return m_Radius * m_ScreenScale; }

protected:
    void OnDisable() override { Release(); }

private:
    friend class InputAxes;

    /// Knob offset from the base over the radius, y up, clamped to the unit circle, before the dead zone.
    glm::vec2 StickDeflection() const;

    float m_Radius = 90.0f;
    float m_ScreenScale = 1.0f;
    float m_DeadZone = 0.1f;
    float m_GamepadDeadZone = 0.2f;
    std::optional<ScreenRect> m_Area;
    UiHitTest m_IsOverUi;

    std::optional<int> m_PointerId;
    glm::vec2 m_Base{0.0f};
    glm::vec2 m_Pointer{0.0f}; ///< last position of the pointer holding the stick
    glm::vec2 m_Keyboard{0.0f};
    glm::vec2 m_Gamepad{0.0f};
    InputAxes* m_Axes = nullptr; ///< the registry that names this stick, told when it goes
};

} // namespace hh
