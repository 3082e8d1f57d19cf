#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace hh {

using RoutineId = uint32_t;

/// What a suspended routine waits for before the scheduler resumes it.
enum class RoutineWait : uint8_t {
    None,         ///< runnable at once (only before its first resume)
    NextFrame,    ///< resumes after the next frame's updates
    Seconds,      ///< scaled game time
    RealSeconds,  ///< unscaled time
    FixedStep,    ///< after the next fixed step
    EndOfFrame,   ///< after this frame's late updates
    Condition,    ///< checked once per frame, after updates
    Child,        ///< another routine has finished
};

struct WaitForNextFrame {};
struct WaitForFixedStep {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

class RoutineScheduler;

/// A coroutine the engine resumes on later frames: `Routine Fade() { while (...) co_await WaitForNextFrame{}; }`.
/// Start it with Behaviour::StartRoutine; it lives as long as its owner and stops with it.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0.0;
        uint64_t waitFrame = 0;
        uint64_t waitFixedStep = 0;
        std::function<bool()> condition;
        Routine* pendingChild = nullptr;
        RoutineId childId = 0;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        coro::suspend_always await_transform(WaitForNextFrame);
        coro::suspend_always await_transform(WaitForFixedStep);
        coro::suspend_always await_transform(WaitForEndOfFrame);
        coro::suspend_always await_transform(WaitForSeconds wait);
        coro::suspend_always await_transform(WaitForSecondsRealtime wait);
        coro::suspend_always await_transform(WaitUntil wait);
        /// Waiting on another routine runs it as a child and resumes when it has finished.
        coro::suspend_always await_transform(Routine&& child);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    void Reset() {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }

    Handle m_Handle;
};

} // namespace hh
