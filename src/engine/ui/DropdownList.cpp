/*
 * Turns clicks on a dropdown's popup into calls on the dropdown: an item passes on its index, the
 * blocker asks it to hide.
 */
#include "engine/ui/DropdownList.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"

namespace hh {

Dropdown* DropdownItem::FindDropdown() const {
    for (const GameObject* object = Owner().Parent(); object; object = object->Parent())
        if (Dropdown* dropdown = object->GetComponent<Dropdown>())
            return dropdown;
    return nullptr;
}

void DropdownItem::OnPointerClick(const PointerEventData&) {
    if (Dropdown* dropdown = FindDropdown())
        dropdown->SelectItem(m_Index);
}

void DropdownItem::OnSubmit() { OnPointerClick(PointerEventData{}); }

// Covers a blocker destroyed from outside; after Dropdown::Hide the pointer is already null.
DropdownBlocker::~DropdownBlocker() {
    if (m_Dropdown)
        m_Dropdown->m_Blocker = nullptr;
}

void DropdownBlocker::OnPointerClick(const PointerEventData&) {
    if (m_Dropdown)
        m_Dropdown->Hide();
}

} // namespace hh
