/*
 * Flips an on/off value while letting its group overrule the change. Clicks, submits and the
 * setters all meet in one routine, which settles the value with the group first, then updates the
 * check mark and lastly tells listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace hh {

Toggle::~Toggle() { SetGroup(nullptr); }

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (m_IsOn == on)
        return;
    m_IsOn = on;
    if (m_Group && m_Group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The new value is already stored, so the group is asked about the state after the change:
        // switching off the only toggle on finds none left and is undone.
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->AllowSwitchOff())) {
            m_IsOn = true; // the last toggle on in a group that needs one stays on
            m_Group->NotifyToggleOn(*this);
        }
    }
    // A refused switch-off leaves without notifying.
    if (m_IsOn != on)
        return;
    ShowCheckMark();
    if (notify)
        m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetCheckMark(Graphic* graphic) {
    m_CheckMark = graphic;
    ShowCheckMark();
}

void Toggle::ShowCheckMark() {
    if (m_CheckMark)
        m_CheckMark->SetRendererAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_Group == group)
        return;
    if (m_Group)
        m_Group->Remove(*this);
    m_Group = group;
    if (m_Group) {
        m_Group->Add(*this);
        if (m_IsOn)
            m_Group->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!m_IsOn);
}

void Toggle::OnSubmit() { OnPointerClick(PointerEventData{}); }

} // namespace hh
