/*
 * Keeps a small list of name and joystick pairs, searched from the front, and a pointer back from
 * each listed joystick. One joystick may hold several names, so its back pointer is cleared only
 * when its last name goes. Whichever side is destroyed first uses these pointers to detach from
 * the other.
 */
#include "engine/kits/InputAxes.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/kits/Joystick.h"

namespace hh {

InputAxes::~InputAxes() {
    // Without this, a joystick that outlives the registry would call Forget on a dead object.
    for (auto& [name, joystick] : m_Joysticks)
        joystick->m_Axes = nullptr;
}

void InputAxes::Register(std::string name, Joystick& joystick) {
    HH_ASSERT(joystick.m_Axes == nullptr || joystick.m_Axes == this, "a joystick belongs to one registry at a time");
    auto it = FindEntry(name);
    if (it == m_Joysticks.end()) {
        m_Joysticks.emplace_back(std::move(name), &joystick);
    } else {
        Joystick* previous = std::exchange(it->second, &joystick);
        // The old joystick may have another name left, or be the very one being registered again;
        // in both cases Names finds it and the link stays.
        if (!Names(*previous))
            previous->m_Axes = nullptr;
    }
    joystick.m_Axes = this;
}

void InputAxes::Unregister(std::string_view name) {
    auto it = FindEntry(name);
    if (it == m_Joysticks.end())
        return;
    Joystick* joystick = it->second;
    m_Joysticks.erase(it);
    if (!Names(*joystick))
        joystick->m_Axes = nullptr;
}

Joystick* InputAxes::Find(std::string_view name) const {
    for (const auto& [entryName, joystick] : m_Joysticks)
        if (entryName == name)
            return joystick;
    return nullptr;
}

float InputAxes::GetAxis(std::string_view axis) const {
    const bool horizontal = axis == "Horizontal";
    HH_ASSERT(horizontal || axis == "Vertical", "the axes are \"Horizontal\" and \"Vertical\"");
    if (m_Joysticks.empty())
        return 0.0f;
    // A replaced name keeps its place in the list, so a new joystick under the first name also
    // takes over the axes.
    const Joystick& joystick = *m_Joysticks.front().second;
    return horizontal ? joystick.Horizontal() : joystick.Vertical();
}

void InputAxes::Forget(Joystick& joystick) {
    std::erase_if(m_Joysticks, [&](const auto& entry) { return entry.second == &joystick; });
}

InputAxes::Entries::iterator InputAxes::FindEntry(std::string_view name) {
    return std::find_if(m_Joysticks.begin(), m_Joysticks.end(), [&](const auto& entry) { return entry.first == name; });
}

bool InputAxes::Names(const Joystick& joystick) const {
    return std::any_of(m_Joysticks.begin(), m_Joysticks.end(),
                       [&](const auto& entry) { return entry.second == &joystick; });
}

} // namespace hh
