#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventHandlers.h"

namespace hh {

class Dropdown;

/// One option of a shown dropdown list; a click (or a keyboard or gamepad press) chooses it.
class DropdownItem : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    explicit DropdownItem(int index) : m_Index(index) {}

    int Index() const { return m_Index; }
    /// The dropdown the list belongs to (the nearest one above).
    Dropdown* FindDropdown() const;

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

private:
    int m_Index;
};

/// The invisible screen-wide catcher under a shown dropdown list: a click on it closes the list.
class DropdownBlocker : public Behaviour, public IPointerClickHandler {
public:
    explicit DropdownBlocker(Dropdown& dropdown) : m_Dropdown(&dropdown) {}
    ~DropdownBlocker() override;

    void OnPointerClick(const PointerEventData& event) override;

private:
    friend class Dropdown;

    Dropdown* m_Dropdown; ///< cleared by the dropdown when it dies first
};

} // namespace hh
