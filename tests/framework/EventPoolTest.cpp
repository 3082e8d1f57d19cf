/*
 * Pins down when an EventPool delivers: Fire queues until Dispatch, FireNow runs the handlers
 * before it returns, and what a handler fires waits for the next Dispatch. Handlers subscribe by
 * event id and downcast the argument, which works because the id belongs to one event class.
 * Records go back to the pool after delivery, so a handler must copy what it wants to keep.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/EventPool.h"

namespace hh::fw {
namespace {

class Note : public EventArgsOf<Note> {
public:
    std::string text;
    // Without this, a recycled Note would still carry the text of its last delivery.
    void Clear() override { text.clear(); }
};

class Other : public EventArgsOf<Other> {
public:
    void Clear() override {}
};

void FireNote(EventPool& events, std::string text, bool now = false) {
    auto note = events.Acquire<Note>();
    note->text = std::move(text);
    if (now)
        events.FireNow(nullptr, std::move(note));
    else
        events.Fire(nullptr, std::move(note));
}

TEST(EventPool, FireWaitsForDispatchAndFireNowDeliversAtOnce) {
    EventPool events;
    std::vector<std::string> seen;
    events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs& e) {
        seen.push_back(static_cast<const Note&>(e).text);
    });
    FireNote(events, "queued");
    FireNote(events, "now", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    events.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "queued"}));
    EXPECT_NE(Note::EventId(), Other::EventId());
}

TEST(EventPool, EventsFiredDuringDispatchWaitForTheNextOne) {
    EventPool events;
    std::vector<std::string> seen;
    events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs& e) {
        const std::string& text = static_cast<const Note&>(e).text;
        seen.push_back(text);
        if (text == "first")
            FireNote(events, "echo");
    });
    FireNote(events, "first");
    events.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    events.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "echo"}));
}

TEST(EventPool, HandlersChangedDuringDeliveryTakeEffectSafely) {
    EventPool events;
    std::vector<std::string> seen;
    // Declared ahead and captured by reference, because the first handler uses an id that exists
    // only after the second Subscribe.
    EventPool::SubscriptionId second = 0;
    events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs&) {
        seen.push_back("a");
        events.Unsubscribe(Note::EventId(), second); // removed before its turn: not called
        events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs&) { seen.push_back("late"); });
    });
    second = events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs&) { seen.push_back("b"); });
    FireNote(events, "x", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));
    // Two handlers minus "b" plus "late" leaves 2; "late" is registered but was not called for the
    // event being delivered.
    EXPECT_EQ(events.HandlerCount(Note::EventId()), 2u);
}

TEST(EventPool, RecordsAreRecycledCleared) {
    EventPool events;
    const Note* first = nullptr;
    events.Subscribe(Note::EventId(), [&](Object*, const GameEventArgs& e) { first = static_cast<const Note*>(&e); });
    FireNote(events, "hello", true);
    auto again = events.Acquire<Note>();
    // Only addresses are compared, since the record behind `first` was given back once FireNow
    // ended.
    EXPECT_EQ(again.get(), first) << "the delivered record comes back from the pool";
    EXPECT_TRUE(again->text.empty());
}

} // namespace
} // namespace hh::fw
