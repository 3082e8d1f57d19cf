#pragma once
#include <cstdint>

namespace hh {

/// The engine's time: scaled game time, unscaled time, the fixed step and the frame count. One per world.
class Clock {
public:
    static constexpr float kFixedDelta = 0.02f;
    /// A long frame (a 2 s hitch) runs at most this many fixed steps; the rest of the backlog is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 5;

    /// Scaled game time since start, in seconds.
    double Time() const { return m_Time; }
    float DeltaTime() const { return m_DeltaTime; }
    double UnscaledTime() const { return m_UnscaledTime; }
    float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float FixedDeltaTime() const { return kFixedDelta; }
    /// Game time of the fixed steps run so far.
    double FixedTime() const { return m_FixedTime; }
    float TimeScale() const { return m_TimeScale; }
    /// 0 pauses scaled time and fixed steps; unscaled time goes on.
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }
    uint64_t FrameCount() const { return m_FrameCount; }
    uint64_t FixedStepCount() const { return m_FixedStepCount; }
    bool InFixedStep() const { return m_InFixedStep; }

    /// Starts a frame that took `unscaledDelta` seconds of real (or simulated) time.
    void BeginFrame(float unscaledDelta);
    /// Takes the number of fixed steps this frame owes and advances fixed time by them.
    int TakeFixedSteps();
    void SetInFixedStep(bool inStep) { m_InFixedStep = inStep; }
    void CountFixedStep() { ++m_FixedStepCount; }

private:
    double m_Time = 0.0;
    double m_UnscaledTime = 0.0;
    double m_FixedTime = 0.0;
    double m_Accumulator = 0.0;
    float m_DeltaTime = 0.0f;
    float m_UnscaledDeltaTime = 0.0f;
    float m_TimeScale = 1.0f;
    uint64_t m_FrameCount = 0;
    uint64_t m_FixedStepCount = 0;
    bool m_InFixedStep = false;
};

} // namespace hh
