#pragma once
#include "engine/core/WorldSystem.h"

namespace hh {
class Clock;
}

namespace hh::game {

class UserGameDataComponent;

/// Ends each frame of the world with the progress service's commit, once the frame's logic (fixed steps and their
/// trigger callbacks, updates, routines) is over.
class ProgressCommits final : public WorldSystem {
public:
    /// Both must outlive this; the clock's unscaled time paces the retries of a failing save.
    ProgressCommits(UserGameDataComponent& progress, const Clock& clock) : m_Progress(progress), m_Clock(clock) {}

    void EndFrame() override;

private:
    UserGameDataComponent& m_Progress;
    const Clock& m_Clock;
};

} // namespace hh::game
