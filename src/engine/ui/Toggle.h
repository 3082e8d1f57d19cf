#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace hh {

class Graphic;
class ToggleGroup;

/// An on/off control; a click flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return m_IsOn; }
    /// Reports a change through OnValueChanged. In a group that allows no switch-off, the last toggle on stays on.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Signal<bool>& OnValueChanged() { return m_OnValueChanged; }

    /// The check mark: shown (renderer alpha 1) while on, hidden while off. Must live as long as the toggle.
    Graphic* CheckMark() const { return m_CheckMark; }
    void SetCheckMark(Graphic* graphic);
    ToggleGroup* Group() const { return m_Group; }
    /// Leaves the old group and joins the new one (null for none).
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notify);
    void ShowCheckMark();

    Signal<bool> m_OnValueChanged;
    Graphic* m_CheckMark = nullptr;
    ToggleGroup* m_Group = nullptr;
    bool m_IsOn = true;
};

} // namespace hh
