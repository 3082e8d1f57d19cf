#pragma once

namespace hh::game {

/// Deliveries in quick succession ring higher: each one within the window of the last raises the coins a
/// semitone, up to an octave's worth of steps; a pause starts again at the recorded pitch.
class DeliveryStreak {
public:
    /// Seconds of game time within which the next delivery continues the streak.
    static constexpr float WindowSeconds = 2.0f;
    static constexpr int MaxSteps = 7;

    /// The pitch of a delivery at game time `now`.
    float Next(float now);
    int Steps() const { return m_Steps; }

private:
    float m_Last = -1.0e9f;
    int m_Steps = -1;
};

} // namespace hh::game
