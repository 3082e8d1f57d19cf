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
    m_Handlers[eventId].push_back(Subscription{id, std::move(handler)});
    return id;
}

void EventPool::Unsubscribe(int eventId, SubscriptionId subscription) {
    auto it = m_Handlers.find(eventId);
    if (it == m_Handlers.end())
        return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Subscription& s) { return s.id == subscription; }),
               list.end());
}

bool EventPool::HasHandlers(int eventId) const { return HandlerCount(eventId) > 0; }

size_t EventPool::HandlerCount(int eventId) const {
    auto it = m_Handlers.find(eventId);
    return it == m_Handlers.end() ? 0 : it->second.size();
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
    // A snapshot, checked against the live list, so handlers removed during delivery are not called.
    const std::vector<SubscriptionId> ids = [&] {
        std::vector<SubscriptionId> out;
        for (const Subscription& s : it->second)
            out.push_back(s.id);
        return out;
    }();
    for (SubscriptionId id : ids) {
        auto& live = m_Handlers[e.Id()];
        auto found = std::find_if(live.begin(), live.end(), [id](const Subscription& s) { return s.id == id; });
        if (found == live.end())
            continue;
        Handler handler = found->handler; // the list may change while it runs
        handler(sender, e);
    }
}

void EventPool::Recycle(std::unique_ptr<GameEventArgs> e) {
    e->Clear();
    auto& pool = m_Pool[e->Id()];
    constexpr size_t kMaxPooledPerKind = 64;
    if (pool.size() < kMaxPooledPerKind)
        pool.push_back(std::move(e));
}

void EventPool::Shutdown() {
    m_Queue.clear();
    m_Handlers.clear();
}

} // namespace hh::fw
