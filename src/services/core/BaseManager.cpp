/*
 * Holds the root pointer that the services share and skips the teardown hook while quitting.
 */
#include "services/core/BaseManager.h"

namespace hh::services {

QuorvelManager* BaseManager::s_Root = nullptr;

void BaseManager::OnDestroy() {
    if (!isQuitting)
        OnTeardownNotQuitting();
}

} // namespace hh::services
