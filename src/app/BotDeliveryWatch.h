#pragma once
#include <cstdint>

namespace hh::app {

/// Tells a delivery that has stalled: one whose load has not fallen below its least for a while. A weight swept up
/// on the finish line and paid at once is no progress, or it would hide a weight snagged for good.
class BotDeliveryWatch {
public:
    /// How long a delivery may pay nothing before it counts as stalled, in game seconds.
    explicit BotDeliveryWatch(float patience) : m_Patience(patience) {}

    /// A delivery begins with this load.
    void Start(int64_t carried, float now);
    /// The load as it stands now.
    void Observe(int64_t carried, float now);
    /// Counts from now again, as after letting go of a weight.
    void Rewind(float now) { m_ProgressAt = now; }
    /// Nothing paid for the patience or longer.
    bool Stalled(float now) const { return now - m_ProgressAt >= m_Patience; }

private:
    float m_Patience;
    int64_t m_Least = 0;
    float m_ProgressAt = 0.0f;
};

} // namespace hh::app
