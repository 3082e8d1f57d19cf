#pragma once
#include <utility>
#include <vector>

#include "framework/EventPool.h"

namespace hh::fw {

/// The event subscriptions of one owner, dropped together. It keeps the pool it subscribed on, so it can let go
/// at shutdown, after the game's access point to the pool was reset.
class EventSubscriptions {
public:
    EventSubscriptions() = default;
    ~EventSubscriptions() { UnsubscribeAll(); }
    EventSubscriptions(const EventSubscriptions&) = delete;
    EventSubscriptions& operator=(const EventSubscriptions&) = delete;

    /// Subscribes to events of kind TArgs; the handler gets them already cast.
    template <class TArgs, class Handler>
    void Subscribe(EventPool& pool, Handler handler) {
        Add(pool, TArgs::EventId(),
            pool.Subscribe(TArgs::EventId(), [handler = std::move(handler)](Object* sender,
                                                                            const GameEventArgs& e) {
                handler(sender, static_cast<const TArgs&>(e));
            }));
    }
    void UnsubscribeAll();

private:
    struct Entry {
        int eventId;
        EventPool::SubscriptionId id;
    };

    void Add(EventPool& pool, int eventId, EventPool::SubscriptionId id);

    EventPool* m_Pool = nullptr;
    std::vector<Entry> m_Subscriptions;
};

} // namespace hh::fw
