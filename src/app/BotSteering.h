#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Random.h"

namespace hh {
class NavMesh;
class SceneCamera;
} // namespace hh

namespace hh::app {

/// Distance on the ground, height ignored: what the bot's walking and choosing measure.
float FlatDistance(const glm::vec3& a, const glm::vec3& b);

/// How the autoplay bot walks: it follows the navigation mesh's shortest path to its goal and turns the next corner
/// into a stick deflection as the camera sees it (the way a thumb pushes the stick on the screen). When it makes no
/// headway it sidesteps for a moment in a direction drawn from its own seeded random numbers.
class BotSteering {
public:
    explicit BotSteering(uint64_t seed) { m_Random.Seed(seed); }

    /// The stick deflection that walks from `position` toward `goal` at game time `now`; zero once within
    /// `arrival` of it. The path is recomputed when the goal moves or every replan interval.
    glm::vec2 Steer(const NavMesh* mesh, const SceneCamera* camera, const glm::vec3& position, const glm::vec3& goal,
                    float arrival, float now);
    /// Forgets the path and the headway check (a new level, a new player).
    void Reset();

    /// The stick that walks along the ground direction `direction` when the camera looks from `camera` to `at`.
    static glm::vec2 StickFor(const glm::vec3& direction, const SceneCamera* camera, const glm::vec3& at);

private:
    void Replan(const NavMesh* mesh, const glm::vec3& position, const glm::vec3& goal, float now);
    /// The next path corner not yet reached, or the goal.
    glm::vec3 NextCorner(const glm::vec3& position, const glm::vec3& goal);
    /// Checks headway once a second while walking and starts a sidestep when there was none.
    void WatchHeadway(const glm::vec3& position, float now);

    Random m_Random;
    std::vector<glm::vec3> m_Path;
    size_t m_Corner = 0;
    glm::vec3 m_PlannedGoal{1e9f};
    float m_PlannedAt = -1e9f;
    glm::vec3 m_HeadwayFrom{0.0f};
    float m_HeadwayAt = -1e9f;
    glm::vec3 m_Sidestep{0.0f};
    float m_SidestepUntil = -1e9f;
};

} // namespace hh::app
