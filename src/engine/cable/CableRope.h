#pragma once
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace hh {

/// The rope between two moving ends: Verlet points under gravity held apart by distance constraints, both ends
/// pinned. It only hangs and follows; pulling bodies is the cable's business.
class CableRope {
public:
    /// How one step moves the rope.
    struct StepSettings {
        float restLength = 3.0f;
        float dt = 0.02f;
        int iterations = 6;
        float damping = 0.02f;            ///< share of each point's own motion lost per step
        std::optional<float> groundHeight; ///< no point sinks below it
        glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    };

    /// Puts `count` points (at least 2) on the straight line from `from` to `to`, at rest.
    void Layout(const glm::vec3& from, const glm::vec3& to, int count);
    /// Moves the inner points, pins the ends to `from` and `to` and relaxes the segments. False when a point came
    /// out non-finite; the rope must then be laid out again.
    bool Step(const glm::vec3& from, const glm::vec3& to, const StepSettings& settings);
    void Clear();

    std::span<const glm::vec3> Points() const { return m_Points; }
    bool Empty() const { return m_Points.empty(); }
    /// Length along the points.
    float Length() const;

private:
    std::vector<glm::vec3> m_Points;
    std::vector<glm::vec3> m_Previous;
};

} // namespace hh
