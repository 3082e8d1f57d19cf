#pragma once
#include <memory>
#include <string>

#include "framework/Object.h"

namespace hh::fw {

/// A framework event record. Each kind has a process-unique id; records are pooled by the event pool.
class GameEventArgs : public Object {
public:
    virtual int Id() const = 0;
    /// Returns the record to its empty state before it goes back to the pool.
    virtual void Clear() = 0;
};

/// Ids of event kinds, handed out once per kind at first use.
int NextEventId();

/// CRTP helper: `class LoadSceneSuccessEventArgs : public EventArgsOf<LoadSceneSuccessEventArgs>`.
template <class Derived>
class EventArgsOf : public GameEventArgs {
public:
    static int EventId() {
        static const int id = NextEventId();
        return id;
    }
    int Id() const override { return EventId(); }
};

} // namespace hh::fw
