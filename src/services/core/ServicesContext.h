#pragma once
#include <memory>

#include "engine/core/ContextScope.h"

namespace hh {
class PrefsStore;
} // namespace hh

namespace hh::services {

class QuorvelManager;
struct QuorvelRootParts;

/// What the publisher layer keeps for a run: its root while the root lives, the parts the root takes as it is
/// created, and the preferences store the typed reads and writes go to. The program creates one and keeps it
/// current while the layer runs; the layer's static entry points (`QuorvelManager::instance()`, `BaseManager::Root`,
/// `ADataManager`) read the current one. A test makes its own current for its span in one line with `Scope`.
/// Once taken, the parts are the root's and go with it: the ad overlay they hold lives in the root's world.
class ServicesContext {
public:
    ServicesContext();
    ~ServicesContext();
    ServicesContext(const ServicesContext&) = delete;
    ServicesContext& operator=(const ServicesContext&) = delete;

    /// The context the layer's entry points read, or null outside any.
    static ServicesContext* Current();

    /// Makes a context current for its span.
    using Scope = ContextScope<ServicesContext>;

    /// The live root, or null before the bootstrap and after the root is gone.
    QuorvelManager* Root() const { return m_Root; }
    /// The store the typed values go to: the root's while it lives. Null means reads give defaults and writes are
    /// dropped.
    PrefsStore* Prefs() const { return m_Prefs; }
    /// Points the typed values at a store of the caller's (a check of the typed values alone, with no root).
    void UsePrefs(PrefsStore* store) { m_Prefs = store; }

private:
    friend class QuorvelBootstrapper;
    friend class QuorvelManager;

    std::unique_ptr<QuorvelRootParts> m_Pending; ///< built by the bootstrapper, taken by the root as it wakes
    QuorvelManager* m_Root = nullptr;
    PrefsStore* m_Prefs = nullptr;
};

} // namespace hh::services
