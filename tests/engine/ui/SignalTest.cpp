/*
 * Checks what Signal does when its listeners change the list, or invoke the signal again, while an
 * invoke is running. The listeners log or count their calls, so the expected values show both who
 * ran and in which order.
 */
#include "engine/ui/Signal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hh {
namespace {

TEST(Signal, ListenersRemovedDuringInvokeAreSkippedAndAddedOnesWaitForTheNextInvoke) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // The lambdas capture these ids by reference and read them when called, after AddListener has
    // filled them in.
    ListenerId second = 0;
    ListenerId self = 0;
    signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.RemoveListener(second); // a later listener goes away mid-invoke
        signal.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    second = signal.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    self = signal.AddListener([&](int v) {
        calls.push_back("self " + std::to_string(v));
        EXPECT_TRUE(signal.RemoveListener(self)); // removing the running listener must not disturb the call
        calls.push_back("self still running");
    });

    signal.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "self 1", "self still running"}));
    EXPECT_EQ(signal.ListenerCount(), 2u) << "first and the one it added";

    calls.clear();
    signal.Invoke(2);
    // The added listener from the first invoke now runs. "first" adds another one during this
    // invoke too, but that one waits, so "added 2" appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
    EXPECT_FALSE(signal.RemoveListener(second)) << "already removed";
}

TEST(Signal, RemoveAllDuringInvokeStopsTheRestAndReentrantInvokesSeeTheSameList) {
    Signal<> signal;
    int outer = 0, inner = 0, last = 0;
    // Limits the nested invoke to one; without it the first listener would call itself without
    // end.
    bool reentered = false;
    signal.AddListener([&] {
        ++outer;
        if (!reentered) {
            reentered = true;
            signal.Invoke(); // an invoke from inside a listener
        }
    });
    signal.AddListener([&] {
        ++inner;
        signal.RemoveAllListeners();
    });
    signal.AddListener([&] { ++last; });

    // The outer invoke runs the first listener, which starts the nested one. That runs the first
    // again (outer is 2), then the second, which clears the list. The third is skipped there, and
    // back in the outer invoke both remaining listeners are skipped.
    signal.Invoke();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1) << "the nested invoke removed everything before the outer one got here";
    EXPECT_EQ(last, 0);
    EXPECT_EQ(signal.ListenerCount(), 0u);
    signal.Invoke();
    EXPECT_EQ(outer, 2);
}

} // namespace
} // namespace hh
