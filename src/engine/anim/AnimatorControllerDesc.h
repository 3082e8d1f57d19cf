#pragma once
#include <optional>
#include <string>
#include <vector>

namespace hh {

/// The kind of value an animator parameter holds.
enum class AnimatorParameterType { Bool, Float, Int, Trigger };

/// A named input the game writes and transitions test.
struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f; ///< Start value: 0/1 for bools, truncated for ints, ignored for triggers.
};

/// How a condition compares its parameter; IsTrue/IsFalse for bools, IsTrue for triggers.
enum class AnimatorConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

/// One test on a parameter; a transition needs all of its conditions to hold.
struct AnimatorConditionDesc {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0.0f; ///< Compared with float and int parameters.
};

/// A named moment of a state's clip at which the animator calls its listener.
struct AnimationEventDesc {
    float normalizedTime = 0.0f; ///< 0..1 within one playback of the clip.
    std::string name;
};

/// A node of the state machine: which clip plays, how long it lasts and how it repeats.
struct AnimatorStateDesc {
    std::string name;
    std::string clip;           ///< Clip the pose evaluator samples while this state plays.
    float length = 1.0f;        ///< Seconds of one playback at speed 1.
    bool loop = true;           ///< A state that does not loop holds its last frame.
    float speed = 1.0f;         ///< Playback rate, multiplied by the speed parameter if one is named.
    std::string speedParameter; ///< Optional float parameter that scales the speed.
    std::vector<AnimationEventDesc> events;
};

/// An edge from one state (or from any state) to another, with its conditions and cross-fade.
struct AnimatorTransitionDesc {
    bool fromAnyState = false;
    std::string from; ///< Source state; ignored when fromAnyState is set.
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;
    /// Normalised time of the source at which the transition may fire. On a looping state a value
    /// below 1 opens once per loop; otherwise the gate opens once the time has passed it.
    std::optional<float> exitTime;
    float duration = 0.0f;            ///< Cross-fade length in seconds.
    float offset = 0.0f;              ///< Normalised time at which the destination starts.
    bool canTransitionToSelf = false; ///< Lets an any-state transition restart the current state.
};

/// Everything an animator controller asset describes, by name; AnimatorController::Create checks it.
struct AnimatorControllerDesc {
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    std::string defaultState; ///< Empty: the first state.
};

} // namespace hh
