#pragma once
#include "engine/core/Behaviour.h"

namespace hh::services {

class QuorvelManager;

/// Base of every service of the publisher layer: the root every service reaches, and a teardown hook that runs
/// only when a service goes away while the program is not quitting.
class BaseManager : public Behaviour {
public:
    /// The current context's live root; set by the root's creation step before any service is created.
    static QuorvelManager* Root();

protected:
    friend class QuorvelManager;

    /// Services overriding these must call them.
    void OnApplicationQuit() override { isQuitting = true; }
    void OnDestroy() override;
    /// Runs on destruction unless the program is quitting (unsubscribe from what outlives you).
    virtual void OnTeardownNotQuitting() {}

    bool isQuitting = false;
};

} // namespace hh::services
