/*
 * Delivers events to handlers by id, at once or through a queue that Dispatch empties. Both routes
 * go through Deliver and then Recycle, which keeps the record for Acquire to hand out again.
 * Handlers may change the subscriptions in the middle of a delivery, so Deliver counts its
 * nesting; while the count is above zero, Unsubscribe only marks entries, and the outermost
 * delivery erases them.
 */
#include "framework/EventPool.h"

#include <algorithm>
#include <atomic>

namespace hh::fw {

int NextEventId() {
    static std::atomic<int> s_NextId{1};
    return s_NextId++;
}

EventPool::SubscriptionId EventPool::Subscribe(int eventId, Handler handler) {
    const SubscriptionId id = m_NextSubscription++;
    m_Handlers[eventId].push_back(Subscription{id, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void EventPool::Unsubscribe(int eventId, SubscriptionId subscription) {
    auto it = m_Handlers.find(eventId);
    // Also the case after Shutdown, so an owner may let go late.
    if (it == m_Handlers.end())
        return;
    auto& list = it->second;
    if (m_Delivering > 0) {
        // Delivery walks the list by index: mark now, erase once it is done.
        for (Subscription& s : list)
            if (s.id == subscription)
                s.handler.reset();
        m_HasDeadSubscriptions = true;
        return;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Subscription& s) { return s.id == subscription; }),
               list.end());
}

bool EventPool::HasHandlers(int eventId) const { return HandlerCount(eventId) > 0; }

size_t EventPool::HandlerCount(int eventId) const {
    auto it = m_Handlers.find(eventId);
    if (it == m_Handlers.end())
        return 0;
    // Entries marked during a delivery are still in the list but no longer count.
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Subscription& s) { return s.handler != nullptr; }));
}

void EventPool::Fire(Object* sender, std::unique_ptr<GameEventArgs> e) {
    if (e)
        m_Queue.push_back(Queued{sender, std::move(e)});
}

void EventPool::FireNow(Object* sender, std::unique_ptr<GameEventArgs> e) {
    if (!e)
        return;
    Deliver(sender, *e);
    Recycle(std::move(e));
}

void EventPool::Dispatch() {
    std::vector<Queued> batch;
    // Leaves m_Queue empty for what handlers fire, so an event that fires itself again cannot keep
    // this loop running.
    batch.swap(m_Queue);
    for (Queued& queued : batch) {
        Deliver(queued.sender, *queued.args);
        Recycle(std::move(queued.args));
    }
}

void EventPool::Deliver(Object* sender, const GameEventArgs& e) {
    auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end() || it->second.empty())
        return;
    // Handlers subscribed during delivery wait for the next event; unsubscribed ones are skipped at once.
    const size_t count = it->second.size();
    ++m_Delivering;
    for (size_t i = 0; i < count; ++i) {
        // Looked up anew each round: a handler that calls Shutdown destroys the list, and this
        // then yields an empty one.
        auto& live = m_Handlers[e.Id()];
        if (i >= live.size())
            break; // the pool was shut down by a handler
        // This copy keeps the handler alive while it runs, even if it unsubscribes itself or a new
        // subscription reallocates the list.
        std::shared_ptr<Handler> handler = live[i].handler;
        if (handler)
            (*handler)(sender, e);
    }
    --m_Delivering;
    // Erasing in a nested delivery would shift the entries under the outer loop's index.
    if (m_Delivering == 0 && m_HasDeadSubscriptions) {
        for (auto& [id, list] : m_Handlers)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Subscription& s) { return !s.handler; }),
                       list.end());
        m_HasDeadSubscriptions = false;
    }
}

void EventPool::Recycle(std::unique_ptr<GameEventArgs> e) {
    e->Clear();
    auto& pool = m_Pool[e->Id()];
    constexpr size_t kMaxPooledPerKind = 16384; // a frame's burst is reused, not reallocated
    // Past the limit the record is freed when `e` goes out of scope.
    if (pool.size() < kMaxPooledPerKind)
        pool.push_back(std::move(e));
}

void EventPool::Shutdown() {
    m_Queue.clear();
    m_Handlers.clear();
}

} // namespace hh::fw
