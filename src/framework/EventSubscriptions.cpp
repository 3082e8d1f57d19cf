/*
 * Records each subscription's event id and subscription id so that all can be undone at once; the
 * pool must still exist then.
 */
#include "framework/EventSubscriptions.h"

#include "engine/core/Assert.h"

namespace hh::fw {

void EventSubscriptions::Add(EventPool& pool, int eventId, EventPool::SubscriptionId id) {
    HH_ASSERT(!m_Pool || m_Pool == &pool, "one set of subscriptions spans two event pools");
    m_Pool = &pool;
    m_Subscriptions.push_back(Entry{eventId, id});
}

void EventSubscriptions::UnsubscribeAll() {
    // An empty set may have no pool; the loop then does not touch the null pointer.
    for (const Entry& entry : m_Subscriptions)
        m_Pool->Unsubscribe(entry.eventId, entry.id);
    m_Subscriptions.clear();
    m_Pool = nullptr;
}

} // namespace hh::fw
