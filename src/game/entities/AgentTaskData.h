#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace hh::game {

/// The kinds of step in a partner's task cycle.
enum class AgentTaskType : int32_t {
    PullWeight = 0, ///< walk to a point of a spawner area, picking up weights on the way
    GotoFinish = 1, ///< walk to the finish and drop what is still dragged
    Workout = 2,    ///< walk back to its place and do back squats
};

/// One step of a partner's task cycle.
struct AgentTaskData {
    /// Step values: not started, walking, arrived (a workout counts back squats here), done.
    static constexpr int32_t NotStarted = 0;
    static constexpr int32_t Walking = 1;
    static constexpr int32_t Arrived = 2;
    static constexpr int32_t Done = 3;

    AgentTaskType Type = AgentTaskType::PullWeight;
    int32_t Step = NotStarted;
    glm::vec3 Destination{0.0f};
    int32_t WeightTypeId = 0; ///< not set by the partner
    float LastTime = 0.0f;
    float CooldownTime = 0.0f;
    /// Back squats to do for a workout; the carry limit for a pull.
    int32_t TotalCount = 0;
    /// Back squats counted so far.
    int32_t CurrentCount = 0;
};

} // namespace hh::game
