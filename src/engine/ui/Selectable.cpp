/*
 * Derives a control's state on demand from its own switch, its canvas groups, the pointer flags
 * and the event system's selection, then turns that state into a tint. The pointer handlers only
 * record flags, so nothing has to be refreshed when an input changes. Disabling or destroying the
 * control also clears what the event system holds about it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventSystem.h"

namespace hh {

Selectable::~Selectable() {
    if (UiEventSystem* events = UiEventSystem::Of(GetWorld()))
        events->Forget(*this);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::EffectiveState(Owner()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
    return m_TargetGraphic ? m_TargetGraphic : Owner().GetComponent<Graphic>();
}

Selectable::State Selectable::CurrentState() const {
    return StateWith(CanvasGroup::EffectiveState(Owner()).interactable);
}

Selectable::State Selectable::StateWith(bool groupsAllowInteraction) const {
    // The order of these tests is the priority: disabled hides a press, and a press hides hover
    // and focus.
    if (!m_Interactable || !groupsAllowInteraction)
        return State::Disabled;
    // Dragging off a held control ends the pressed look but keeps m_PointerDown, so coming back
    // before release shows it again.
    if (m_PointerDown && m_PointerInside)
        return State::Pressed;
    if (m_PointerInside || ShowsFocus())
        return State::Highlighted;
    return State::Normal;
}

glm::vec4 Selectable::TintFor(State state) const {
    if (m_Transition == Transition::None)
        return glm::vec4(1.0f);
    switch (state) {
    case State::Normal:
        // The multiplier scales alpha as well: an alpha of 0.5 with a multiplier of 2 gives 1.
        return m_Colors.normal * m_Colors.multiplier;
    case State::Highlighted:
        return m_Colors.highlighted * m_Colors.multiplier;
    case State::Pressed:
        return m_Colors.pressed * m_Colors.multiplier;
    case State::Disabled:
        return m_Colors.disabled * m_Colors.multiplier;
    }
    return glm::vec4(1.0f);
}

bool Selectable::IsSelected() const {
    const UiEventSystem* events = UiEventSystem::Of(GetWorld());
    return events && events->CurrentSelected() == this;
}

bool Selectable::ShowsFocus() const {
    const UiEventSystem* events = UiEventSystem::Of(GetWorld());
    return events && events->FocusVisible() && events->CurrentSelected() == this;
}

void Selectable::OnPointerEnter(const PointerEventData&) { m_PointerInside = true; }

void Selectable::OnPointerExit(const PointerEventData&) { m_PointerInside = false; }

void Selectable::OnPointerDown(const PointerEventData&) { m_PointerDown = true; }

void Selectable::OnPointerUp(const PointerEventData&) { m_PointerDown = false; }

void Selectable::OnDisable() {
    // Cleared here so that a control disabled in mid-press does not come back hovered or pressed.
    m_PointerInside = false;
    m_PointerDown = false;
    // The comparison keeps another control's selection in place.
    if (UiEventSystem* events = UiEventSystem::Of(GetWorld()); events && events->CurrentSelected() == this)
        events->SetSelected(nullptr);
}

} // namespace hh
