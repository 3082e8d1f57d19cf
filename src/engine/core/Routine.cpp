/*
 * Turns each co_await in a routine into a wait recorded in its promise: the kind, and the frame,
 * step, time, condition or child it depends on. The returned suspend_always then suspends the
 * routine. The promise's scheduler must be set before the first co_await, since every overload
 * reads its clock.
 */
#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace hh {
namespace {

/// A wait for the end of the frame started during the end-of-frame pass belongs to the next frame.
uint64_t EndOfFrameTarget(const RoutineScheduler& scheduler) {
    const uint64_t frame = scheduler.GetClock().FrameCount();
    // A wait begun earlier in frame 10 targets 10; one begun in the end-of-frame pass targets 11.
    return scheduler.Phase() == RoutineWait::EndOfFrame ? frame + 1 : frame;
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    // Nothing is rethrown, so the exception does not reach the code that resumed the routine.
    Log::Error("a routine threw an exception; it is stopped");
}

coro::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = RoutineWait::NextFrame;
    waitFrame = scheduler->GetClock().FrameCount() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForFixedStep) {
    wait = RoutineWait::FixedStep;
    waitFixedStep = scheduler->GetClock().FixedStepCount() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = RoutineWait::EndOfFrame;
    waitFrame = EndOfFrameTarget(*scheduler);
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = RoutineWait::Seconds;
    wakeTime = scheduler->GetClock().Time() + static_cast<double>(w.seconds);
    // Even a wait of 0 seconds carries the next frame as its target.
    waitFrame = scheduler->GetClock().FrameCount() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = RoutineWait::RealSeconds;
    // wakeTime is shared with the scaled wait; the wait kind tells which clock it belongs to.
    wakeTime = scheduler->GetClock().UnscaledTime() + static_cast<double>(w.seconds);
    waitFrame = scheduler->GetClock().FrameCount() + 1;
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = RoutineWait::Condition;
    // The condition is moved into the promise because the awaited object does not outlive the
    // co_await expression.
    condition = std::move(w.condition);
    waitFrame = scheduler->GetClock().FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    wait = RoutineWait::Child;
    childId = scheduler->StartChild(Handle::from_promise(*this), std::move(child));
    waitFrame = scheduler->GetClock().FrameCount();
    return {};
}

} // namespace hh
