#pragma once
#include <gtest/gtest.h>

#include "framework/EventPool.h"
#include "framework/Object.h"
#include "framework/ResourceManager.h"
#include "support/EventRecorder.h"
#include "support/TempDir.h"

namespace hh::test {

/// What a framework module's test stands on: a temp asset root with its resource manager, an event pool, recorders
/// of the module's success and failure events and an object to pass as user data. The fixture adds the module.
template <class SuccessArgs, class FailureArgs>
struct FrameworkModuleRig : ::testing::Test {
    class Requester final : public fw::Object {};

    TempDir dir;
    fw::ResourceManager resources{dir.Path()};
    fw::EventPool events;
    fw::test::EventRecorder<SuccessArgs> successes{events};
    fw::test::EventRecorder<FailureArgs> failures{events};
    Requester requester;

    /// One frame as the program runs it: the loads that are due complete, then their events are delivered.
    void Frame() {
        resources.Update();
        events.Dispatch();
    }
};

} // namespace hh::test
