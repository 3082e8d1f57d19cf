#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorControllerDesc.h"
#include "engine/core/Result.h"

namespace hh {

/// A checked state machine with names resolved to indices; many animators can share one.
class AnimatorController {
public:
    static constexpr int kNone = -1;

    /// A condition with its parameter resolved.
    struct Condition {
        int parameter = kNone;
        AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
        float threshold = 0.0f;
    };
    /// An animation event of a state.
    struct Event {
        float normalizedTime = 0.0f;
        std::string name;
    };
    /// A state with its speed parameter and outgoing transitions resolved.
    struct State {
        std::string name;
        std::string clip;
        float length = 1.0f;
        bool loop = true;
        float speed = 1.0f;
        int speedParameter = kNone;
        std::vector<Event> events;    ///< Sorted by normalised time.
        std::vector<int> transitions; ///< Indices of the transitions leaving this state, in order.
    };
    /// A transition with its states and parameters resolved.
    struct Transition {
        int from = kNone; ///< kNone: from any state.
        int to = kNone;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };

    /// Checks names, references and ranges; errors name the offending entry ("states[2].length: ...").
    static Result<AnimatorController> Create(const AnimatorControllerDesc& desc);

    const std::vector<AnimatorParameterDesc>& Parameters() const { return m_Parameters; }
    const std::vector<State>& States() const { return m_States; }
    /// In the order given; any-state ones are tried before those of the current state.
    const std::vector<Transition>& Transitions() const { return m_Transitions; }
    const std::vector<int>& AnyStateTransitions() const { return m_AnyStateTransitions; }
    int DefaultState() const { return m_DefaultState; }

    int FindState(std::string_view name) const;     ///< kNone when there is no such state.
    int FindParameter(std::string_view name) const; ///< kNone when there is no such parameter.

private:
    AnimatorController() = default;

    std::vector<AnimatorParameterDesc> m_Parameters;
    std::vector<State> m_States;
    std::vector<Transition> m_Transitions;
    std::vector<int> m_AnyStateTransitions;
    int m_DefaultState = 0;
};

} // namespace hh
