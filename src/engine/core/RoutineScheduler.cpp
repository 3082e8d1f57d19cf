/*
 * Owns the suspended coroutine frames and resumes each one when its recorded wait is due. Start
 * takes over the handle and runs the routine to its first wait; afterwards the three phase passes
 * go through Resume, which asks Ready about each entry and calls Run. Since a routine can start or
 * stop others while it runs, finished entries only lose their handle, and Compact erases them once
 * m_Depth is back to zero, so indexes held by a running pass stay valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace hh {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : m_Entries)
        if (entry.handle)
            entry.handle.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.Valid())
        return 0;
    const RoutineId id = m_NextId++;
    m_Entries.push_back(Entry{id, owner, routine.Release()});
    Run(m_Entries.size() - 1);
    // Run has already dropped a routine that ended before its first wait, so the caller gets 0
    // instead of a dead id.
    return IsRunning(id) ? id : 0;
}

// The child inherits the owner of the entry that holds the parent, so StopAll on that owner
// reaches both.
RoutineId RoutineScheduler::StartChild(Routine::Handle parent, Routine&& child) {
    Behaviour* owner = nullptr;
    for (const Entry& entry : m_Entries)
        if (entry.handle == parent)
            owner = entry.owner;
    return Start(owner, std::move(child));
}

void RoutineScheduler::Run(size_t index) {
    Routine::Handle handle = m_Entries[index].handle;
    const RoutineId id = m_Entries[index].id;
    // Set before the resume: the await_transform overloads read the clock through this pointer.
    handle.promise().scheduler = this;
    // None marks the routine as running until its next co_await records a wait; Stop and StopAll
    // rely on it to tell a running frame from a suspended one.
    handle.promise().wait = RoutineWait::None;
    ++m_Depth;
    handle.resume();
    --m_Depth;
    // The vector may have grown while the routine ran; find the entry again by id.
    for (Entry& entry : m_Entries) {
        if (entry.id == id && entry.handle && (handle.done() || entry.stopRequested)) {
            entry.handle.destroy();
            entry.handle = {};
            m_HasDead = true;
        }
    }
    if (m_Depth == 0)
        Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& entry : m_Entries) {
        if (entry.id == id && entry.handle) {
            // A running routine stops itself only by returning; destroying it mid-resume is undefined.
            if (m_Depth > 0 && !entry.handle.done() && entry.handle.promise().wait == RoutineWait::None) {
                entry.stopRequested = true;
                return;
            }
            entry.handle.destroy();
            entry.handle = {};
            m_HasDead = true;
        }
    }
    if (m_Depth == 0)
        Compact();
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (Entry& entry : m_Entries) {
        if (entry.owner == owner && entry.handle) {
            if (m_Depth > 0 && entry.handle.promise().wait == RoutineWait::None) {
                entry.stopRequested = true; // running now: dropped as soon as it waits
                continue;
            }
            entry.handle.destroy();
            entry.handle = {};
            m_HasDead = true;
        }
        if (entry.owner == owner)
            entry.owner = nullptr;
    }
    if (m_Depth == 0)
        Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(m_Entries.begin(), m_Entries.end(),
                       [id](const Entry& e) { return e.id == id && e.handle && !e.handle.done(); });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.handle && !e.handle.done(); }));
}

bool RoutineScheduler::Ready(const Routine::promise_type& p) const {
    const Clock& clock = *m_Clock;
    switch (p.wait) {
    case RoutineWait::None: return false;
    case RoutineWait::NextFrame: return m_Phase == RoutineWait::NextFrame && clock.FrameCount() >= p.waitFrame;
    // With Time() at 5.0, a wait of 0.5 seconds resumes in the first after-update pass of a later
    // frame where Time() is at least 5.5.
    case RoutineWait::Seconds:
        return m_Phase == RoutineWait::NextFrame && clock.FrameCount() >= p.waitFrame && clock.Time() >= p.wakeTime;
    case RoutineWait::RealSeconds:
        return m_Phase == RoutineWait::NextFrame && clock.FrameCount() >= p.waitFrame &&
               clock.UnscaledTime() >= p.wakeTime;
    case RoutineWait::FixedStep: return m_Phase == RoutineWait::FixedStep && clock.FixedStepCount() >= p.waitFixedStep;
    case RoutineWait::EndOfFrame: return m_Phase == RoutineWait::EndOfFrame && clock.FrameCount() >= p.waitFrame;
    case RoutineWait::Condition: return m_Phase == RoutineWait::NextFrame && p.condition && p.condition();
    // A child sits after its parent in m_Entries, so when it finishes in this same pass the parent
    // has already been checked and resumes a frame later.
    case RoutineWait::Child: return m_Phase == RoutineWait::NextFrame && !IsRunning(p.childId);
    }
    return false;
}

void RoutineScheduler::Resume(RoutineWait phase) {
    m_Phase = phase;
    // Routines started during this pass wait for their own first wait to come due.
    const size_t count = m_Entries.size();
    // Raised for the whole pass, so that the nested Run calls do not compact m_Entries and shift
    // the index i.
    ++m_Depth;
    for (size_t i = 0; i < count; ++i) {
        if (!m_Entries[i].handle || m_Entries[i].handle.done())
            continue;
        if (Ready(m_Entries[i].handle.promise()))
            Run(i);
    }
    --m_Depth;
    m_Phase = RoutineWait::None;
    Compact();
}

void RoutineScheduler::ResumeAfterFixedStep() { Resume(RoutineWait::FixedStep); }
void RoutineScheduler::ResumeAfterUpdate() { Resume(RoutineWait::NextFrame); }
void RoutineScheduler::ResumeAtEndOfFrame() { Resume(RoutineWait::EndOfFrame); }

void RoutineScheduler::Compact() {
    if (!m_HasDead || m_Depth > 0)
        return;
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.handle; }),
                    m_Entries.end());
    m_HasDead = false;
}

} // namespace hh
