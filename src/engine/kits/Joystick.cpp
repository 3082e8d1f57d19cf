/*
 * Turns one pointer's drag into a direction of length at most 1 and falls back to stored keyboard
 * and gamepad values while no pointer holds the stick. PointerDown claims a pointer id, and moves
 * and releases from other ids are ignored until Release gives it up. Results are computed on
 * request from the stored positions.
 */
#include "engine/kits/Joystick.h"

#include "engine/core/Assert.h"
#include "engine/kits/InputAxes.h"

namespace hh {
namespace {

glm::vec2 ClampToUnitCircle(const glm::vec2& v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

/// Zero below the dead zone, unchanged from it on: small wobbles do not move, real drags keep their size.
glm::vec2 ApplyDeadZone(const glm::vec2& v, float deadZone) { return glm::length(v) < deadZone ? glm::vec2(0.0f) : v; }

float LengthSquared(const glm::vec2& v) { return glm::dot(v, v); }

} // namespace

Joystick::~Joystick() {
    if (m_Axes)
        m_Axes->Forget(*this);
}

void Joystick::SetRadius(float pixels) {
    HH_ASSERT(pixels > 0.0f, "a joystick radius must be positive");
    m_Radius = pixels;
}

void Joystick::SetScreenScale(float scale) {
    HH_ASSERT(scale > 0.0f, "a screen scale must be positive");
    m_ScreenScale = scale;
}

void Joystick::SetDeadZone(float fraction) {
    HH_ASSERT(fraction >= 0.0f && fraction < 1.0f, "a dead zone is a fraction in [0, 1)");
    m_DeadZone = fraction;
}

void Joystick::SetGamepadDeadZone(float fraction) {
    HH_ASSERT(fraction >= 0.0f && fraction < 1.0f, "a dead zone is a fraction in [0, 1)");
    m_GamepadDeadZone = fraction;
}

void Joystick::PointerDown(int pointerId, const glm::vec2& position) {
    if (IsActive() || !IsActiveAndEnabled())
        return;
    if (m_Area && !m_Area->Contains(position))
        return;
    if (m_IsOverUi && m_IsOverUi(pointerId))
        return;
    m_PointerId = pointerId;
    // Base and pointer start together, so a touch reads zero until it moves.
    m_Base = position;
    m_Pointer = position;
}

void Joystick::PointerMove(int pointerId, const glm::vec2& position) {
    // An empty id equals no number, so moves are ignored while the stick is idle.
    if (m_PointerId == pointerId)
        m_Pointer = position;
}

void Joystick::PointerUp(int pointerId, const glm::vec2& /*position*/) {
    if (m_PointerId == pointerId)
        Release();
}

void Joystick::Release() {
    m_PointerId.reset();
    m_Pointer = m_Base;
}

// Clamping keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71).
void Joystick::SetKeyboardAxes(float x, float y) { m_Keyboard = ClampToUnitCircle(glm::vec2(x, y)); }

void Joystick::SetGamepadAxes(float x, float y) { m_Gamepad = ClampToUnitCircle(glm::vec2(x, y)); }

glm::vec2 Joystick::StickDeflection() const {
    const glm::vec2 offset = m_Pointer - m_Base;
    // With a radius of 90, a drag 45 pixels up the screen is (0, -45) and reads (0, 0.5).
    return ClampToUnitCircle(glm::vec2(offset.x, -offset.y) / Radius());
}

glm::vec2 Joystick::Direction() const {
    // A held stick wins even inside its dead zone, so keys do not show through.
    if (IsActive())
        return ApplyDeadZone(StickDeflection(), m_DeadZone);
    const glm::vec2 gamepad = ApplyDeadZone(m_Gamepad, m_GamepadDeadZone);
    // On equal lengths the keyboard is used.
    return LengthSquared(gamepad) > LengthSquared(m_Keyboard) ? gamepad : m_Keyboard;
}

glm::vec2 Joystick::KnobPosition() const {
    const glm::vec2 deflection = StickDeflection();
    return m_Base + glm::vec2(deflection.x, -deflection.y) * Radius();
}

} // namespace hh
