/*
 * Invokes the click signal when the button is active, enabled and interactable, with submit taking
 * the same path as a click.
 */
#include "engine/ui/Button.h"

namespace hh {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        m_OnClick.Invoke();
}

void Button::OnSubmit() { OnPointerClick(PointerEventData{}); }

} // namespace hh
