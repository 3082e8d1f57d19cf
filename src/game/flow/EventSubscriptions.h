#pragma once
#include <utility>
#include <vector>

#include "framework/EventPool.h"

namespace hh::game {

/// The event subscriptions of one owner, dropped together. It keeps the pool it subscribed on, so it can let go
/// even after GameEntry was reset at shutdown.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { UnsubscribeAll(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    /// Subscribes to events of kind TArgs; the handler gets them already cast.
    template <class TArgs, class Handler>
    void Subscribe(fw::EventPool& pool, Handler handler) {
        Add(pool, TArgs::EventId(),
            pool.Subscribe(TArgs::EventId(), [handler = std::move(handler)](fw::Object* sender,
                                                                            const fw::GameEventArgs& e) {
                handler(sender, static_cast<const TArgs&>(e));
            }));
    }
    void UnsubscribeAll();

private:
    struct Entry {
        int eventId;
        fw::EventPool::SubscriptionId id;
    };

    void Add(fw::EventPool& pool, int eventId, fw::EventPool::SubscriptionId id);

    fw::EventPool* m_Pool = nullptr;
    std::vector<Entry> m_Subscriptions;
};

} // namespace hh::game
