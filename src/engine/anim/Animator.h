#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace hh {

/// One clip the pose should show, where it is in that clip and how much it counts.
struct ClipPlayback {
    std::string_view clip;
    float time = 0.0f;           ///< Seconds into the clip: wrapped for loops, held at the end otherwise.
    float normalizedTime = 0.0f; ///< The same as a fraction 0..1 of the clip.
    float weight = 0.0f;
};

/// What the pose evaluator blends: the current state, and during a cross-fade the state fading out.
struct AnimatorBlend {
    std::array<ClipPlayback, 2> clips{};
    int count = 0; ///< 1, or 2 during a cross-fade; the weights of the first `count` clips sum to 1.
};

/// Runs one character's state machine: parameters in, current state, cross-fade and events out.
///
/// Transitions without an exit time are checked before time moves; exit-time transitions fire at
/// the exact moment their exit time passes, and the rest of the step plays in the new state, so
/// the result does not depend on how time is sliced. A cross-fade is not interrupted. Events
/// fire for the state being played (not for one fading out) and are delivered after the update,
/// so a listener may call back into the animator.
class Animator {
public:
    using EventListener = std::function<void(std::string_view event)>;

    /// Starts in the controller's default state with every parameter at its default.
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Parameter access by name; an unknown name or a wrong type is logged once and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Stays set until a transition that tests it is taken, or until ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Jumps to the state at once, restarting it if it is already playing; cancels any cross-fade.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// Fades from what plays now into the state over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration, float normalizedTime = 0.0f);

    /// Global playback rate (0 holds the pose); scales state time, exit times and cross-fades.
    void SetSpeed(float speed);
    float Speed() const { return m_Speed; }

    /// Called with each event name crossed during Update, in time order.
    void SetEventListener(EventListener listener) { m_Listener = std::move(listener); }

    /// Advances by `dt` seconds of game time.
    void Update(float dt);

    /// The state playing, or being faded into during a cross-fade.
    std::string_view CurrentStateName() const;
    /// Normalised time of the current state; the integer part counts completed loops.
    float NormalizedTime() const { return float(m_Current.time); }
    bool IsInTransition() const { return m_Fading; }
    /// The state fading out, or empty when no cross-fade runs.
    std::string_view PreviousStateName() const;
    /// Clips and weights for the pose.
    AnimatorBlend Blend() const;

    const AnimatorController& Controller() const { return *m_Controller; }

private:
    struct Playback {
        int state = AnimatorController::kNone;
        double time = 0.0;        ///< Normalised, counting loops.
        bool atStart = true;      ///< The next advance includes the start time itself.
    };
    struct ExitCandidate {
        int transition = AnimatorController::kNone;
        double seconds = 0.0; ///< Scaled seconds until it fires.
        double time = 0.0;    ///< Normalised time of the source at that moment.
    };

    int Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void WarnOnce(std::string message) const;
    double Rate(const Playback& playback) const;
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    int FindConditionTransition() const;
    ExitCandidate FindExitTransition(double maxSeconds) const;
    void StartTransition(int transition);
    void Enter(int state, float normalizedTime, float fadeDuration);
    void Advance(double seconds, std::optional<double> targetTime);
    void CollectEvents(const Playback& playback, double from, double to);
    ClipPlayback Sample(const Playback& playback, float weight) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<double> m_Values; ///< Per parameter; bools and triggers as 0/1.
    Playback m_Current;
    Playback m_Previous;
    bool m_Fading = false;
    double m_FadeDuration = 0.0;
    double m_FadeElapsed = 0.0;
    float m_Speed = 1.0f;
    EventListener m_Listener;
    std::vector<const std::string*> m_PendingEvents;
    mutable std::unordered_set<std::string> m_Warned;
};

} // namespace hh
