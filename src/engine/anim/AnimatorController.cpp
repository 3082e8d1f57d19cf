/*
 * Checks a controller description and compiles it into the form Animator runs, with names replaced
 * by indices. Create works in three passes, parameters, then states, then transitions, because
 * each looks up names that the earlier ones stored. The first fault ends it with an error that
 * gives the path of the bad field, and the half-built controller is discarded. Animator relies on
 * these checks and does not repeat them when it divides by a length or indexes with a parameter.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <fmt/format.h>

namespace hh {
namespace {

// Decides which tests suit a parameter. Triggers can only be tested for being set, and floats have
// no equality test. Ints take the four comparing modes.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::IsTrue || mode == AnimatorConditionMode::IsFalse;
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::IsTrue;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode != AnimatorConditionMode::IsTrue && mode != AnimatorConditionMode::IsFalse;
    }
    return false;
}

Error Fail(std::string message) { return Error{std::move(message)}; }

} // namespace

Result<AnimatorController> AnimatorController::Create(const AnimatorControllerDesc& desc) {
    AnimatorController controller;

    // Holds the names seen so far, first for parameters and then for states, so a parameter and a
    // state may share a name.
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < desc.parameters.size(); ++i) {
        const AnimatorParameterDesc& parameter = desc.parameters[i];
        if (parameter.name.empty())
            return Fail(fmt::format("parameters[{}].name: must not be empty", i));
        if (!names.insert(parameter.name).second)
            return Fail(fmt::format("parameters[{}].name: '{}' is declared twice", i, parameter.name));
        if (!std::isfinite(parameter.defaultValue))
            return Fail(fmt::format("parameters[{}].default: must be a finite number", i));
    }
    // Stored before the states are read because FindParameter searches this list. The order is
    // kept, so an index it returns also fits desc.parameters.
    controller.m_Parameters = desc.parameters;

    if (desc.states.empty())
        return Fail("states: a controller needs at least one state");
    names.clear();
    for (size_t i = 0; i < desc.states.size(); ++i) {
        const AnimatorStateDesc& in = desc.states[i];
        const std::string at = fmt::format("states[{}]", i);
        if (in.name.empty())
            return Fail(at + ".name: must not be empty");
        if (!names.insert(in.name).second)
            return Fail(fmt::format("{}.name: '{}' is declared twice", at, in.name));
        if (in.clip.empty())
            return Fail(at + ".clip: must not be empty");
        // Animator::Rate divides by the length, so 0 must not get through. The isfinite test is
        // needed for NaN, which would pass `<= 0`.
        if (!std::isfinite(in.length) || in.length <= 0.0f)
            return Fail(fmt::format("{}.length: must be above 0 seconds, got {}", at, in.length));
        if (!std::isfinite(in.speed) || in.speed < 0.0f)
            return Fail(fmt::format("{}.speed: must be 0 or more, got {}", at, in.speed));

        // The speed parameter starts as kNone, meaning a fixed speed. The state's transitions are
        // filled in by the last pass.
        State state{in.name, in.clip, in.length, in.loop, in.speed, kNone, {}, {}};
        if (!in.speedParameter.empty()) {
            state.speedParameter = controller.FindParameter(in.speedParameter);
            if (state.speedParameter == kNone)
                return Fail(fmt::format("{}.speedParameter: no parameter '{}'", at, in.speedParameter));
            if (desc.parameters[size_t(state.speedParameter)].type != AnimatorParameterType::Float)
                return Fail(fmt::format("{}.speedParameter: '{}' is not a float", at, in.speedParameter));
        }
        for (size_t e = 0; e < in.events.size(); ++e) {
            const AnimationEventDesc& event = in.events[e];
            // Written as a negated range so that NaN, which fails both comparisons, is rejected
            // too.
            if (!(event.normalizedTime >= 0.0f && event.normalizedTime <= 1.0f))
                return Fail(fmt::format("{}.events[{}].time: must be within 0..1, got {}", at, e,
                                        event.normalizedTime));
            if (event.name.empty())
                return Fail(fmt::format("{}.events[{}].name: must not be empty", at, e));
            state.events.push_back({event.normalizedTime, event.name});
        }
        // Animator::CollectEvents walks this list in order and needs it sorted to deliver events
        // in time order. The stable sort keeps events at the same time in their declared order.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const Event& a, const Event& b) { return a.normalizedTime < b.normalizedTime; });
        controller.m_States.push_back(std::move(state));
    }

    for (size_t i = 0; i < desc.transitions.size(); ++i) {
        const AnimatorTransitionDesc& in = desc.transitions[i];
        const std::string at = fmt::format("transitions[{}]", i);
        Transition transition;
        // An any-state transition gets no source here; the filing step below tells it apart by
        // `from` being kNone.
        if (!in.fromAnyState) {
            transition.from = controller.FindState(in.from);
            if (transition.from == kNone)
                return Fail(fmt::format("{}.from: no state '{}'", at, in.from));
        }
        transition.to = controller.FindState(in.to);
        if (transition.to == kNone)
            return Fail(fmt::format("{}.to: no state '{}'", at, in.to));
        // These three checks give each transition something to wait for: from any state a
        // condition and no exit time, from a named state a condition, an exit time or both.
        if (in.fromAnyState && in.exitTime)
            return Fail(at + ".exitTime: a transition from any state has no source to time");
        if (in.fromAnyState && in.conditions.empty())
            return Fail(at + ".conditions: a transition from any state needs at least one condition");
        if (!in.fromAnyState && in.conditions.empty() && !in.exitTime)
            return Fail(at + ": needs a condition or an exit time, or it would fire at once");
        // Values above 1 are allowed and count loops: 2.5 opens halfway through the third pass.
        if (in.exitTime && !(std::isfinite(*in.exitTime) && *in.exitTime >= 0.0f))
            return Fail(fmt::format("{}.exitTime: must be 0 or more, got {}", at, *in.exitTime));
        if (!std::isfinite(in.duration) || in.duration < 0.0f)
            return Fail(fmt::format("{}.duration: must be 0 or more seconds, got {}", at, in.duration));
        if (!(in.offset >= 0.0f && in.offset <= 1.0f))
            return Fail(fmt::format("{}.offset: must be within 0..1, got {}", at, in.offset));

        for (size_t c = 0; c < in.conditions.size(); ++c) {
            const AnimatorConditionDesc& condition = in.conditions[c];
            const int parameter = controller.FindParameter(condition.parameter);
            if (parameter == kNone)
                return Fail(fmt::format("{}.conditions[{}].parameter: no parameter '{}'", at, c,
                                        condition.parameter));
            // Keeps ConditionsHold from meeting a pairing without meaning, such as Greater on a
            // bool.
            if (!ModeFitsType(condition.mode, desc.parameters[size_t(parameter)].type))
                return Fail(fmt::format("{}.conditions[{}].mode: does not apply to parameter '{}' of its type",
                                        at, c, condition.parameter));
            if (!std::isfinite(condition.threshold))
                return Fail(fmt::format("{}.conditions[{}].threshold: must be a finite number", at, c));
            transition.conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        transition.exitTime = in.exitTime;
        transition.duration = in.duration;
        transition.offset = in.offset;
        transition.canTransitionToSelf = in.canTransitionToSelf;

        // Taken before the push below, so it is the position the transition is about to get.
        // Indices are filed in declared order, which Animator uses as the priority among
        // transitions that could fire together.
        const int index = int(controller.m_Transitions.size());
        if (transition.from == kNone)
            controller.m_AnyStateTransitions.push_back(index);
        else
            controller.m_States[size_t(transition.from)].transitions.push_back(index);
        // Moved only after `from` has been read to file the index.
        controller.m_Transitions.push_back(std::move(transition));
    }

    // An empty name is no error and leaves m_DefaultState at its initial value.
    if (!desc.defaultState.empty()) {
        controller.m_DefaultState = controller.FindState(desc.defaultState);
        if (controller.m_DefaultState == kNone)
            return Fail(fmt::format("defaultState: no state '{}'", desc.defaultState));
    }
    return controller;
}

// Create refuses duplicate names, so the first match is the only one. During Create it sees just
// the states stored so far, which is why transitions are resolved after all states are in.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == name)
            return int(i);
    return kNone;
}

// Animator uses the returned index for its own list of values as well, so parameters must keep
// their order once the controller is built. The search is exact and case-sensitive.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < m_Parameters.size(); ++i)
        if (m_Parameters[i].name == name)
            return int(i);
    return kNone;
}

} // namespace hh
