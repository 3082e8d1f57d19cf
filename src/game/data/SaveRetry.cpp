/*
 * Keeps the retry timing for a failing save. Failed records the problem and pushes the next
 * allowed try further away, and Succeeded clears both the problem and the count, which makes Due
 * true again at once.
 */
#include "game/data/SaveRetry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace hh::game {

void SaveRetry::Failed(double now, SaveProblem problem, const std::string& message) {
    if (!m_Problem) {
        Log::Error("progress can't be saved ({}); the game goes on and retries quietly: {}",
                   problem == SaveProblem::DiskFull ? "disk full" : "storage failed", message);
        m_Delay = FirstDelay;
    } else {
        // With every retry failing the waits run 1, 2, 4, 8, 16 and then 30 seconds, because 32 is
        // cut to MaxDelay.
        m_Delay = std::min(m_Delay * 2.0, MaxDelay);
    }
    m_Problem = problem;
    m_NextTry = now + m_Delay;
    ++m_Failures;
}

void SaveRetry::Succeeded() {
    if (m_Problem)
        Log::Info("progress saved again after {} failed tries", m_Failures);
    m_Problem.reset();
    m_Failures = 0;
}

} // namespace hh::game
