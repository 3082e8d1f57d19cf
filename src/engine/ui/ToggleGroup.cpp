/*
 * Tracks member toggles by non-owning pointer, clears their link back when the group is destroyed,
 * and switches the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace hh {

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : m_Toggles)
        toggle->m_Group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end())
        m_Toggles.push_back(&toggle);
}

void ToggleGroup::Remove(Toggle& toggle) { std::erase(m_Toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Walks a copy, since SetIsOn notifies and a listener could change m_Toggles in mid-loop.
    for (Toggle* other : std::vector<Toggle*>(m_Toggles))
        if (other != &toggle)
            other->SetIsOn(false);
}

} // namespace hh
