#pragma once
#include <atomic>
#include <cstdint>

namespace hh {

/// A member of every scene render component: its creation and destruction bump one counter, so a SceneRenderer
/// knows when its cached component lists may be stale and rescans the world only then.
class RenderComponentTracker {
public:
    RenderComponentTracker() { Bump(); }
    ~RenderComponentTracker() { Bump(); }
    RenderComponentTracker(const RenderComponentTracker&) = delete;
    RenderComponentTracker& operator=(const RenderComponentTracker&) = delete;

    /// Changes whenever a render component was created or destroyed anywhere.
    static uint64_t Generation() { return s_Generation.load(std::memory_order_relaxed); }

private:
    static void Bump() { s_Generation.fetch_add(1, std::memory_order_relaxed); }

    // One counter for every world, not a world's state: it is only compared for a change, and a change in another
    // world costs a rescan, never a wrong answer. A component knows no world when it is made.

    static inline std::atomic<uint64_t> s_Generation{0};
};

} // namespace hh
