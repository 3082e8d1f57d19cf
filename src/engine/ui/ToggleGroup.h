#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace hh {

class Toggle;

/// Toggles of which at most one is on (exactly one unless switching off is allowed).
class ToggleGroup : public Behaviour {
public:
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    bool AnyTogglesOn() const;
    const std::vector<Toggle*>& Toggles() const { return m_Toggles; }

private:
    friend class Toggle;

    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    /// Turns every other toggle off, notifying each.
    void NotifyToggleOn(Toggle& toggle);

    std::vector<Toggle*> m_Toggles;
    bool m_AllowSwitchOff = false;
};

} // namespace hh
