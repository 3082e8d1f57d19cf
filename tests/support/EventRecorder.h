/*
 * Lets a test look back at what a pool delivered: the recorder subscribes on construction, appends
 * a typed copy per event and unsubscribes on destruction.
 */
#pragma once
#include <vector>

#include "framework/EventPool.h"

namespace hh::fw::test {

/// Keeps a copy of every event of one kind delivered by the pool.
template <class TArgs>
class EventRecorder {
public:
    explicit EventRecorder(EventPool& pool) : m_Pool(pool) {
        m_Subscription = pool.Subscribe(TArgs::EventId(), [this](Object* sender, const GameEventArgs& e) {
            (void)sender;
            // The cast relies on events under this id being TArgs. The copy keeps the data after
            // the handler returns.
            m_Events.push_back(static_cast<const TArgs&>(e));
        });
    }
    // The handler holds `this`, so it must go with the recorder, and the pool must outlive both.
    ~EventRecorder() { m_Pool.Unsubscribe(TArgs::EventId(), m_Subscription); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    const std::vector<TArgs>& Events() const { return m_Events; }
    size_t Count() const { return m_Events.size(); }

private:
    EventPool& m_Pool;
    EventPool::SubscriptionId m_Subscription = 0;
    std::vector<TArgs> m_Events;
};

} // namespace hh::fw::test
