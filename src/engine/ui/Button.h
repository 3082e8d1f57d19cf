#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace hh {

/// A control that reports clicks while it is interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Signal<>& OnClick() { return m_OnClick; }

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

private:
    Signal<> m_OnClick;
};

} // namespace hh
