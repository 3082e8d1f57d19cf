/*
 * Looks the root up through the current services context on each call, giving null outside one,
 * and lets quitting suppress the teardown hook.
 */
#include "services/core/BaseManager.h"

#include "services/core/ServicesContext.h"

namespace hh::services {

QuorvelManager* BaseManager::Root() {
    const ServicesContext* context = ServicesContext::Current();
    return context ? context->Root() : nullptr;
}

void BaseManager::OnDestroy() {
    if (!isQuitting)
        OnTeardownNotQuitting();
}

} // namespace hh::services
