#include "app/BotSteering.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/SceneCamera.h"

namespace hh::app {
namespace {

/// Seconds between path queries toward an unchanged goal: the player drifts off corners as it swings its load.
constexpr float kReplanInterval = 0.5f;
/// A goal that moved this far gets a new path at once.
constexpr float kGoalMoved = 1.0f;
/// A corner closer than this counts as passed.
constexpr float kCornerReached = 0.6f;
/// Less than this much ground covered in a headway interval while walking means stuck.
constexpr float kMinHeadway = 0.4f;
constexpr float kHeadwayInterval = 1.0f;
constexpr float kSidestepSeconds = 0.6f;

} // namespace

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

void BotSteering::Reset() {
    m_Path.clear();
    m_Corner = 0;
    m_PlannedGoal = glm::vec3(1e9f);
    m_PlannedAt = -1e9f;
    m_HeadwayAt = -1e9f;
    m_SidestepUntil = -1e9f;
}

glm::vec2 BotSteering::StickFor(const glm::vec3& direction, const SceneCamera* camera, const glm::vec3& at) {
    // The player walks right on the screen for a stick pushed right and away from the camera for one pushed up:
    // project the wanted ground direction on those two.
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (camera) {
        glm::vec3 look = at - camera->GetTransform().Position();
        look.y = 0.0f;
        if (glm::length(look) > 1e-3f)
            forward = glm::normalize(look);
    }
    const glm::vec3 right = camera ? glm::cross(forward, glm::vec3(0, 1, 0)) : glm::vec3(1, 0, 0);
    glm::vec2 stick(glm::dot(direction, right), glm::dot(direction, forward));
    const float length = glm::length(stick);
    return length > 1e-4f ? stick / length : glm::vec2(0.0f);
}

void BotSteering::Replan(const NavMesh* mesh, const glm::vec3& position, const glm::vec3& goal, float now) {
    m_PlannedGoal = goal;
    m_PlannedAt = now;
    m_Corner = 0;
    m_Path.clear();
    if (!mesh)
        return;
    const auto from = mesh->NearestPoint(position);
    const auto to = mesh->NearestPoint(goal, {3.0f, 4.0f, 3.0f});
    if (from && to)
        m_Path = mesh->FindPath(*from, *to);
}

glm::vec3 BotSteering::NextCorner(const glm::vec3& position, const glm::vec3& goal) {
    while (m_Corner < m_Path.size() && FlatDistance(m_Path[m_Corner], position) < kCornerReached)
        ++m_Corner;
    // The path's last corner is the goal pulled onto the mesh; the goal itself may lie just off it (a zone's edge).
    return m_Corner + 1 < m_Path.size() ? m_Path[m_Corner] : goal;
}

void BotSteering::WatchHeadway(const glm::vec3& position, float now) {
    if (now - m_HeadwayAt < kHeadwayInterval)
        return;
    if (m_HeadwayAt > -1e8f && FlatDistance(position, m_HeadwayFrom) < kMinHeadway && now >= m_SidestepUntil) {
        const float angle = m_Random.Range(0.0f, 6.2831853f);
        m_Sidestep = glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        m_SidestepUntil = now + kSidestepSeconds;
        m_PlannedAt = -1e9f; // a new path from wherever the sidestep ends
    }
    m_HeadwayFrom = position;
    m_HeadwayAt = now;
}

glm::vec2 BotSteering::Steer(const NavMesh* mesh, const SceneCamera* camera, const glm::vec3& position,
                             const glm::vec3& goal, float arrival, float now) {
    if (FlatDistance(position, goal) <= arrival) {
        m_HeadwayAt = -1e9f;
        return glm::vec2(0.0f);
    }
    WatchHeadway(position, now);
    if (now < m_SidestepUntil)
        return StickFor(m_Sidestep, camera, position);
    if (FlatDistance(goal, m_PlannedGoal) > kGoalMoved || now - m_PlannedAt > kReplanInterval)
        Replan(mesh, position, goal, now);
    glm::vec3 toward = NextCorner(position, goal) - position;
    toward.y = 0.0f;
    if (glm::length(toward) < 1e-4f)
        return glm::vec2(0.0f);
    return StickFor(glm::normalize(toward), camera, position);
}

} // namespace hh::app
