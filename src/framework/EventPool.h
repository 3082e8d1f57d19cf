#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/GameEventArgs.h"

namespace hh::fw {

/// Subscriptions by event id. Fire queues an event for the next dispatch (one per frame); FireNow delivers it at
/// once. Handlers may subscribe, unsubscribe and fire while an event is being delivered.
class EventPool {
public:
    using Handler = std::function<void(Object* sender, const GameEventArgs& e)>;
    using SubscriptionId = uint64_t;

    SubscriptionId Subscribe(int eventId, Handler handler);
    void Unsubscribe(int eventId, SubscriptionId subscription);
    bool HasHandlers(int eventId) const;
    size_t HandlerCount(int eventId) const;

    /// Takes a pooled record of the kind, ready to fill.
    template <class T>
    std::unique_ptr<T> Acquire();

    /// Queued for the next Dispatch; the sender must outlive it (null is fine).
    void Fire(Object* sender, std::unique_ptr<GameEventArgs> e);
    void FireNow(Object* sender, std::unique_ptr<GameEventArgs> e);
    /// Delivers what was queued before this call; events fired meanwhile wait for the next dispatch.
    void Dispatch();
    size_t QueuedCount() const { return m_Queue.size(); }
    /// Drops queued events and every subscription.
    void Shutdown();

private:
    struct Subscription {
        SubscriptionId id;
        std::shared_ptr<Handler> handler; ///< null once unsubscribed during a delivery
    };
    struct Queued {
        Object* sender;
        std::unique_ptr<GameEventArgs> args;
    };

    void Deliver(Object* sender, const GameEventArgs& e);
    void Recycle(std::unique_ptr<GameEventArgs> e);

    std::unordered_map<int, std::vector<Subscription>> m_Handlers;
    std::vector<Queued> m_Queue;
    std::unordered_map<int, std::vector<std::unique_ptr<GameEventArgs>>> m_Pool;
    SubscriptionId m_NextSubscription = 1;
    int m_Delivering = 0;
    bool m_HasDeadSubscriptions = false;
};

template <class T>
std::unique_ptr<T> EventPool::Acquire() {
    auto& pool = m_Pool[T::EventId()];
    if (!pool.empty()) {
        std::unique_ptr<GameEventArgs> recycled = std::move(pool.back());
        pool.pop_back();
        return std::unique_ptr<T>(static_cast<T*>(recycled.release()));
    }
    return std::make_unique<T>();
}

} // namespace hh::fw
