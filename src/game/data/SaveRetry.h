#pragma once
#include <optional>
#include <string>

namespace hh::game {

/// Why the progress cannot be saved just now; the player is told.
enum class SaveProblem { DiskFull, StorageFailed };

/// The rhythm of saving while the store fails: the first failure logs one line and raises the note, retries wait
/// longer each time (from FirstDelay, doubling, at most MaxDelay) and stay quiet, the first success after a failure
/// logs one line and clears the note.
class SaveRetry {
public:
    static constexpr double FirstDelay = 1.0;
    static constexpr double MaxDelay = 30.0;

    /// Whether a save may be tried at this time.
    bool Due(double now) const { return !m_Problem || now >= m_NextTry; }
    void Failed(double now, SaveProblem problem, const std::string& message);
    void Succeeded();
    /// Set from the first failure until the next success.
    std::optional<SaveProblem> Problem() const { return m_Problem; }
    /// Failed tries since the last success.
    int Failures() const { return m_Failures; }

private:
    std::optional<SaveProblem> m_Problem;
    double m_NextTry = 0.0;
    double m_Delay = FirstDelay;
    int m_Failures = 0;
};

} // namespace hh::game
