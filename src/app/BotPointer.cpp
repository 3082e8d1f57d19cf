/*
 * Turns a wish to press a UI object into a pointer down and up at one point, provided the UI's
 * raycast lands on that object there. Check decides without sending anything, and the first of its
 * tests to fail names the outcome. Tap sends events only after Check reports Pressed, at the very
 * point Check computed.
 */
#include "app/BotPointer.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphics.h"

namespace hh::app {
namespace {

// The walk starts at the object itself, so a hit on the button's own graphic counts as well as one
// on a child.
bool IsWithin(const GameObject* object, const GameObject& ancestor) {
    for (; object; object = object->Parent())
        if (object == &ancestor)
            return true;
    return false;
}

} // namespace

TapOutcome BotPointer::Check(const GameObject& object, glm::vec2* point) const {
    const RectTransform* rect = RectTransform::Of(object);
    const UiEventSystem* ui = UiEventSystem::Of(*m_World);
    if (!rect || !ui || !object.ActiveInHierarchy())
        return TapOutcome::Hidden;
    // An object without a Selectable skips this test and can still be tapped.
    if (const auto* control = object.GetComponent<Selectable>(); control && !control->IsInteractable())
        return TapOutcome::Disabled;
    const std::array<glm::vec2, 4> corners = ScreenCorners(*rect);
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (300, 100) give
    // (200, 70).
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const glm::vec2 screen = ui->ScreenSize();
    // A rectangle under no screen-space canvas has all its corners at the origin: it is nowhere on screen.
    const bool placed = corners[0] != corners[2];
    // The far edges are exclusive: on a screen 1920 wide, a centre at x = 1920 is already off it.
    if (!placed || centre.x < 0.0f || centre.y < 0.0f || centre.x >= screen.x || centre.y >= screen.y)
        return TapOutcome::OffScreen;
    const Graphic* hit = RaycastUi(*m_World, centre);
    if (!hit || !IsWithin(&hit->Owner(), object))
        return TapOutcome::Covered;
    if (point)
        *point = centre;
    return TapOutcome::Pressed;
}

TapOutcome BotPointer::Tap(const GameObject& object) {
    glm::vec2 point(0.0f);
    const TapOutcome outcome = Check(object, &point);
    UiEventSystem* ui = UiEventSystem::Of(*m_World);
    if (outcome != TapOutcome::Pressed || !ui)
        return outcome;
    ui->PointerDown(PointerId, point);
    ui->PointerUp(PointerId, point);
    // The finger lifts: nothing stays hovered by a pointer that is no longer there.
    ui->PointerGone(PointerId);
    return outcome;
}

} // namespace hh::app
