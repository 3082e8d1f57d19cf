#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Signal.h"

namespace hh {
class Toggle;
}

namespace hh::services {

/// Sits beside a toggle and inverts its check mark: drawn while the toggle is off, hidden while it is on.
class QuorvelInvertedToggle : public Behaviour {
public:
    /// Applies the inverted look now.
    void Apply();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Toggle* m_Toggle = nullptr;
    ListenerId m_Listener = 0;
};

} // namespace hh::services
