/*
 * Guards the order of teardown: the root goes first, then the scope that makes the context
 * current, then the context.
 */
#include "services/core/ServicesContext.h"

#include "engine/core/Assert.h"
#include "services/core/QuorvelRootParts.h"

namespace hh::services {

// Defined here because the unique_ptr member needs QuorvelRootParts complete.
ServicesContext::ServicesContext() = default;

ServicesContext::~ServicesContext() {
    HH_ASSERT(Current() != this, "a services context stays current no longer than it lives");
    HH_ASSERT(!m_Root, "the publisher layer's root goes before its context");
}

ServicesContext* ServicesContext::Current() { return Scope::Current(); }

} // namespace hh::services
