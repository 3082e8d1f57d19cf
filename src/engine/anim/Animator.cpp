/*
 * Plays an AnimatorController's states over time and tells which clips to show. The setters only
 * store values in m_Values; Update reads them, cuts its step into segments that end where a fade
 * ends, an exit time passes or the step runs out, and moves the clocks through Advance. State
 * changes, whether from a transition, Play or CrossFade, go through Enter, which picks between a
 * cut and a fade. Events crossed on the way are queued and reach the listener after the last
 * segment. Blend reads the clocks without changing them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace hh {
namespace {

using Controller = AnimatorController;

// Bounds the work of one Update when zero-length cross-fades and exit times chain into each other.
constexpr int kMaxSegmentsPerUpdate = 64;
// Frame times in float land a hair short of a fade's end; closer than this counts as done.
constexpr double kFadeEndSlack = 1e-6;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

double StartValue(const AnimatorParameterDesc& parameter) {
    switch (parameter.type) {
    case AnimatorParameterType::Bool: return parameter.defaultValue != 0.0f ? 1.0 : 0.0;
    // Drops the fraction, so a default of 2.7 starts as 2.
    case AnimatorParameterType::Int: return std::trunc(double(parameter.defaultValue));
    case AnimatorParameterType::Float: return double(parameter.defaultValue);
    // A trigger starts unset, whatever default the controller gives it.
    case AnimatorParameterType::Trigger: return 0.0;
    }
    return 0.0;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : m_Controller(std::move(controller)) {
    HH_ASSERT(m_Controller != nullptr, "an animator needs a controller");
    // m_Values runs parallel to the controller's parameter list, so an index from FindParameter
    // fits both.
    for (const AnimatorParameterDesc& parameter : m_Controller->Parameters())
        m_Values.push_back(StartValue(parameter));
    m_Current.state = m_Controller->DefaultState();
}

// The whole message is the key: the same bad name is logged once per operation, not once overall.
// m_Warned is mutable so that the const getters can warn too.
void Animator::WarnOnce(std::string message) const {
    if (m_Warned.insert(message).second)
        Log::Warn("animator: {}", message);
}

// Turns a name into an index into m_Values for the setters and getters. On kNone the setters store
// nothing and the getters return false or zero.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* operation) const {
    const int index = m_Controller->FindParameter(name);
    if (index == Controller::kNone) {
        WarnOnce(fmt::format("{}: no parameter '{}'", operation, name));
        return Controller::kNone;
    }
    const AnimatorParameterType actual = m_Controller->Parameters()[size_t(index)].type;
    if (actual != type) {
        WarnOnce(fmt::format("{}: parameter '{}' is a {}", operation, name, TypeName(actual)));
        return Controller::kNone;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool, "SetBool"); i != Controller::kNone)
        m_Values[size_t(i)] = value ? 1.0 : 0.0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return i != Controller::kNone && m_Values[size_t(i)] != 0.0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Parameter(name, AnimatorParameterType::Float, "SetFloat"); i != Controller::kNone)
        m_Values[size_t(i)] = double(value);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, "GetFloat");
    return i == Controller::kNone ? 0.0f : float(m_Values[size_t(i)]);
}

void Animator::SetInteger(std::string_view name, int value) {
    // A double holds every 32-bit int exactly, so GetInteger gives back the value stored here.
    if (const int i = Parameter(name, AnimatorParameterType::Int, "SetInteger"); i != Controller::kNone)
        m_Values[size_t(i)] = double(value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return i == Controller::kNone ? 0 : int(m_Values[size_t(i)]);
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"); i != Controller::kNone)
        m_Values[size_t(i)] = 1.0;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"); i != Controller::kNone)
        m_Values[size_t(i)] = 0.0;
}

// A duration of 0 makes Enter cut to the state and end a running fade.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    CrossFade(stateName, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float duration, float normalizedTime) {
    HH_ASSERT(duration >= 0.0f, "a cross-fade cannot last less than 0 seconds");
    const int state = m_Controller->FindState(stateName);
    if (state == Controller::kNone) {
        WarnOnce(fmt::format("Play: no state '{}'", stateName));
        return;
    }
    // Takes effect at once, without waiting for Update. During a fade, the state that was fading
    // in becomes the one fading out, and the older one drops from the blend.
    Enter(state, std::max(normalizedTime, 0.0f), duration);
}

void Animator::SetSpeed(float speed) {
    HH_ASSERT(speed >= 0.0f && std::isfinite(speed), "animator speed must be finite and not negative");
    m_Speed = speed;
}

std::string_view Animator::CurrentStateName() const {
    return m_Controller->States()[size_t(m_Current.state)].name;
}

std::string_view Animator::PreviousStateName() const {
    // m_Previous has no valid state before the first fade and a stale one after a fade ends, so
    // m_Fading must be tested before it is used as an index.
    return m_Fading ? std::string_view(m_Controller->States()[size_t(m_Previous.state)].name) : std::string_view();
}

// Gives normalised time per second: a 4 second clip at speed 2 moves 0.5 each second.
// AnimatorController::Create rejects lengths of 0 or less, which keeps the division valid. A
// negative speed parameter counts as 0, so time does not run backwards.
double Animator::Rate(const Playback& playback) const {
    const Controller::State& state = m_Controller->States()[size_t(playback.state)];
    double speed = double(state.speed);
    if (state.speedParameter != Controller::kNone)
        speed *= std::max(0.0, m_Values[size_t(state.speedParameter)]);
    return speed / double(state.length);
}

// Conditions are joined by "and". An empty list holds, which lets a transition with nothing but an
// exit time fire.
bool Animator::ConditionsHold(const Controller::Transition& transition) const {
    for (const Controller::Condition& condition : transition.conditions) {
        const double value = m_Values[size_t(condition.parameter)];
        const double threshold = double(condition.threshold);
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::IsTrue: holds = value != 0.0; break;
        case AnimatorConditionMode::IsFalse: holds = value == 0.0; break;
        case AnimatorConditionMode::Greater: holds = value > threshold; break;
        case AnimatorConditionMode::Less: holds = value < threshold; break;
        // Create allows Equals and NotEquals on int parameters only, so both sides are whole
        // numbers: a threshold of 2.7 compares as 2.
        case AnimatorConditionMode::Equals: holds = value == std::trunc(threshold); break;
        case AnimatorConditionMode::NotEquals: holds = value != std::trunc(threshold); break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Any-state transitions come before the state's own, and within each list the first that holds
// wins, so the order in the description is the priority.
int Animator::FindConditionTransition() const {
    const auto& transitions = m_Controller->Transitions();
    for (int index : m_Controller->AnyStateTransitions()) {
        const Controller::Transition& transition = transitions[size_t(index)];
        // Without this skip, a bool that stays true would restart the state at every check.
        if (transition.to == m_Current.state && !transition.canTransitionToSelf)
            continue;
        if (ConditionsHold(transition))
            return index;
    }
    for (int index : m_Controller->States()[size_t(m_Current.state)].transitions) {
        const Controller::Transition& transition = transitions[size_t(index)];
        // Transitions with an exit time are left to FindExitTransition, which knows when they
        // fire.
        if (!transition.exitTime && ConditionsHold(transition))
            return index;
    }
    return Controller::kNone;
}

// Finds the exit-time transition that fires first within `maxSeconds`. Conditions are judged on
// the values as they are now; on a tie the strict `<` keeps the one listed first.
Animator::ExitCandidate Animator::FindExitTransition(double maxSeconds) const {
    const Controller::State& state = m_Controller->States()[size_t(m_Current.state)];
    const double from = m_Current.time;
    const double rate = Rate(m_Current);
    ExitCandidate best;
    for (int index : state.transitions) {
        const Controller::Transition& transition = m_Controller->Transitions()[size_t(index)];
        if (!transition.exitTime || !ConditionsHold(transition))
            continue;
        const double exit = double(*transition.exitTime);
        double at = 0.0;
        if (!state.loop || exit >= 1.0) {
            // The gate stays open once the time has passed it.
            at = std::max(from, exit);
        } else {
            // Once per loop: the first k + exit not before `from` (not at it, unless just entered).
            double k = std::max(0.0, std::ceil(from - exit));
            // With exit 0.25 and `from` 1.5, ceil(1.25) makes k 2 and the exit 2.25. With `from`
            // exactly 1.25, k is 1 and moves on to 2, because the step that reached 1.25 has dealt
            // with that moment. A state just entered at 0.25 may leave at once.
            if (k + exit < from || (k + exit == from && !m_Current.atStart))
                k += 1.0;
            at = k + exit;
        }
        double seconds = 0.0;
        if (at > from) {
            // A halted state never reaches a later exit, and the division below needs a rate above
            // 0. An exit already due (at == from) still fires at rate 0.
            if (rate <= 0.0)
                continue;
            seconds = (at - from) / rate;
        }
        if (seconds <= maxSeconds && (best.transition == Controller::kNone || seconds < best.seconds))
            best = {index, seconds, at};
    }
    return best;
}

// Uses up just the triggers this transition tests; others stay set. They are cleared before the
// next segment looks for transitions, so one SetTrigger cannot fire twice in an Update.
void Animator::StartTransition(int index) {
    const Controller::Transition& transition = m_Controller->Transitions()[size_t(index)];
    for (const Controller::Condition& condition : transition.conditions)
        if (m_Controller->Parameters()[size_t(condition.parameter)].type == AnimatorParameterType::Trigger)
            m_Values[size_t(condition.parameter)] = 0.0;
    Enter(transition.to, transition.offset, transition.duration);
}

void Animator::Enter(int state, float normalizedTime, float fadeDuration) {
    if (fadeDuration > 0.0f) {
        // Must be copied before m_Current is overwritten below. The old state keeps its time and
        // plays on from there while it fades out.
        m_Previous = m_Current;
        m_Fading = true;
        m_FadeDuration = double(fadeDuration);
        m_FadeElapsed = 0.0;
    } else {
        m_Fading = false;
    }
    m_Current = Playback{state, double(normalizedTime), true};
}

// Queues the events in the span after `from` up to and including `to`, so adjoining spans neither
// miss nor repeat one. The start itself counts only when the state was just entered. For a loop
// with events at 0 and 0.5, going from 0.9 to 1.6 yields those at 1.0 and 1.5.
void Animator::CollectEvents(const Playback& playback, double from, double to) {
    const Controller::State& state = m_Controller->States()[size_t(playback.state)];
    if (state.events.empty() || to < from)
        return;
    const double firstLoop = std::max(0.0, std::floor(from));
    // A state that does not loop has only pass 0, so running on past its end fires nothing more.
    const double lastLoop = state.loop ? std::floor(to) : 0.0;
    for (double k = firstLoop; k <= lastLoop; k += 1.0) {
        for (const Controller::Event& event : state.events) {
            const double at = k + double(event.normalizedTime);
            const bool afterStart = at > from || (playback.atStart && at == from);
            if (afterStart && at <= to)
                m_PendingEvents.push_back(&event.name);
        }
    }
}

void Animator::Advance(double seconds, std::optional<double> targetTime) {
    const double from = m_Current.time;
    // An exit passes its exact time in, since `from + seconds * rate` could round to just beside
    // it and the exit would be seen again or missed.
    const double to = targetTime ? *targetTime : from + seconds * Rate(m_Current);
    CollectEvents(m_Current, from, to);
    m_Current.time = to;
    m_Current.atStart = false;
    if (m_Fading) {
        // The outgoing state moves at its own rate and queues no events.
        m_Previous.time += seconds * Rate(m_Previous);
        m_FadeElapsed += seconds;
    }
}

void Animator::Update(float dt) {
    HH_ASSERT(dt >= 0.0f && std::isfinite(dt), "animator time step must be finite and not negative");
    // Scaling the whole step up front makes the speed apply to fades as well as to states. A step
    // of 0 still runs one segment, so a condition transition can start and use its trigger.
    double remaining = double(dt) * double(m_Speed);
    for (int segment = 0; segment < kMaxSegmentsPerUpdate; ++segment) {
        if (!m_Fading) {
            if (const int index = FindConditionTransition(); index != Controller::kNone)
                StartTransition(index);
        }
        if (m_Fading) {
            const double left = m_FadeDuration - m_FadeElapsed;
            // Decided before `remaining` shrinks. With 0.3 s left and a step of 0.2999995 s, the
            // gap is under the slack and the fade ends in this step.
            const bool fadeEnds = remaining >= left - kFadeEndSlack;
            const double step = std::min(left, remaining);
            Advance(step, std::nullopt);
            remaining -= step;
            if (fadeEnds)
                m_Fading = false;
        } else if (const ExitCandidate exit = FindExitTransition(remaining); exit.transition != Controller::kNone) {
            // For a 1 second clip at 0.95 with exit time 1, a fade of 0.2 s and a step of 0.1 s,
            // this advances 0.05 s to the exit. The next segment then spends the other 0.05 s on
            // the fade.
            Advance(exit.seconds, exit.time);
            remaining -= exit.seconds;
            StartTransition(exit.transition);
        } else {
            Advance(remaining, std::nullopt);
            remaining = 0.0;
        }
        if (remaining <= 0.0)
            break;
    }

    if (m_PendingEvents.empty())
        return;
    // The queue is emptied before any call, so a listener that runs Update again fills a fresh
    // list and does not disturb this loop. The pointers lead to names held by the controller,
    // which m_Controller keeps alive. With no listener the events are dropped.
    std::vector<const std::string*> events;
    events.swap(m_PendingEvents);
    if (m_Listener)
        for (const std::string* name : events)
            m_Listener(*name);
}

ClipPlayback Animator::Sample(const Playback& playback, float weight) const {
    const Controller::State& state = m_Controller->States()[size_t(playback.state)];
    // Time 2.25 in a loop gives 0.25, or 0.5 s into a 2 second clip. Without looping it stays at
    // 1, the clip's end.
    const double fraction = state.loop ? playback.time - std::floor(playback.time) : std::min(playback.time, 1.0);
    return ClipPlayback{state.clip, float(fraction * double(state.length)), float(fraction), weight};
}

AnimatorBlend Animator::Blend() const {
    AnimatorBlend blend;
    if (!m_Fading) {
        blend.clips[0] = Sample(m_Current, 1.0f);
        blend.count = 1;
        return blend;
    }
    // Enter sets m_Fading only for a duration above 0, so this cannot divide by zero. After 0.05 s
    // of a 0.2 s fade the current state weighs 0.25 and the previous one 0.75.
    const float in = float(std::clamp(m_FadeElapsed / m_FadeDuration, 0.0, 1.0));
    blend.clips[0] = Sample(m_Current, in);
    blend.clips[1] = Sample(m_Previous, 1.0f - in);
    blend.count = 2;
    return blend;
}

} // namespace hh
