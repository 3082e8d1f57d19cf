#include "engine/ui/Button.h"

namespace hh {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        m_OnClick.Invoke();
}

} // namespace hh
