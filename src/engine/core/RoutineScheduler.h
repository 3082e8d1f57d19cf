#pragma once
#include <vector>

#include "engine/core/Routine.h"

namespace hh {

class Behaviour;
class Clock;

/// Runs the routines of every behaviour and resumes each in the frame phase it waits for.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : m_Clock(&clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Takes the routine and runs it at once up to its first wait; returns 0 when it finished already.
    RoutineId Start(Behaviour* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    /// Phases of the frame loop.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    /// Called by a routine awaiting a child.
    RoutineId StartChild(Routine::Handle parent, Routine&& child);

    const Clock& GetClock() const { return *m_Clock; }
    /// The phase being resumed now; None outside the scheduler's passes.
    RoutineWait Phase() const { return m_Phase; }

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle handle;
        bool stopRequested = false; ///< asked to stop while it was running
    };

    bool Ready(const Routine::promise_type& promise) const;
    void Run(size_t index);
    void Resume(RoutineWait phase);
    void Compact();

    const Clock* m_Clock;
    std::vector<Entry> m_Entries;
    RoutineId m_NextId = 1;
    int m_Depth = 0; ///< >0 while resuming: removals are deferred
    RoutineWait m_Phase = RoutineWait::None;
    bool m_HasDead = false;
};

} // namespace hh
