/*
 * Hands the clock's unscaled time to the progress component at each frame's end.
 */
#include "game/flow/ProgressCommits.h"

#include "engine/core/Clock.h"
#include "game/data/UserGameDataComponent.h"

namespace hh::game {

void ProgressCommits::EndFrame() { m_Progress.EndFrame(m_Clock.UnscaledTime()); }

} // namespace hh::game
