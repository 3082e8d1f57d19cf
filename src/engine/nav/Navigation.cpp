/*
 * Ties a world's agents and obstacles to one Detour crowd on one mesh. SetMesh builds the crowd,
 * Place gives an agent a slot in it, and the remaining calls use that slot as the key to Detour's
 * state. Each update feeds obstacle positions in, steps the crowd and writes the agents' new
 * positions back to their objects. A slot of -1 or a null m_Crowd means off the mesh, and methods
 * check for both before touching Detour. Slots are valid for the current crowd only, so they are
 * cleared whenever it is replaced.
 */
#include "engine/nav/Navigation.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <DetourCrowd.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace hh {
namespace {

// Agents and obstacles share these slots.
constexpr int kMaxAgents = 64;
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kArrival = 0.05f; // metres: closer than this is there, whatever the stopping distance
// Half extents: a destination may lie up to 2 m to the side of the mesh and 4 m above or below it.
const glm::vec3 kDestinationReach(2.0f, 4.0f, 2.0f);
// m/s: an obstacle that moved faster than this between two updates was put somewhere, not walked there.
constexpr float kObstacleMaxSpeed = 30.0f;

// The ranges grow with the agent: a radius of 0.5 gives a collision query range of 6 m and a path
// optimization range of 15 m. Fields not set stay zero, so the agent uses query filter 0, the one
// SetDestination searches with.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent) {
    dtCrowdAgentParams params{};
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.Speed();
    params.collisionQueryRange = agent.Radius() * 12.0f;
    params.pathOptimizationRange = agent.Radius() * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // An index into the crowd's avoidance parameter sets, not an amount.
    params.obstacleAvoidanceType = 3;
    params.separationWeight = 2.0f;
    return params;
}

/// An obstacle is moved by its own object: it plans nothing, avoids nothing and follows its measured velocity at once.
dtCrowdAgentParams ParamsOf(const NavMeshObstacle& obstacle) {
    dtCrowdAgentParams params{};
    params.radius = obstacle.Radius();
    params.height = obstacle.Height();
    params.maxAcceleration = 1000.0f;
    params.maxSpeed = kObstacleMaxSpeed;
    params.collisionQueryRange = obstacle.Radius() * 12.0f;
    params.pathOptimizationRange = obstacle.Radius() * 30.0f;
    params.updateFlags = 0;
    return params;
}

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

} // namespace

// Sole owner of the Detour crowd; a copy would free it twice.
struct Navigation::Crowd {
    dtCrowd* crowd = dtAllocCrowd();
    Crowd() = default;
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd() { dtFreeCrowd(crowd); }
};

Navigation::Navigation(World& world) : PerWorld(world), m_World(world) {
    m_World.AddSystem(*this);
    // Agents enabled before this object existed found no Navigation to join, so they are gathered
    // here. There is no mesh yet: Join lists them and SetMesh places them.
    std::vector<NavMeshAgent*> existing;
    for (GameObject* root : m_World.Roots())
        root->GetComponentsInChildren(existing);
    for (NavMeshAgent* agent : existing)
        if (agent->IsActiveAndEnabled())
            Join(*agent);
}

Navigation::~Navigation() {
    for (NavMeshAgent* agent : m_Agents)
        agent->m_Slot = -1;
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->m_Slot = -1;
    m_World.RemoveSystem(*this);
}

// A failed bake returns before SetMesh, leaving the previous mesh and crowd in use. The logged
// time also covers collecting the colliders and building the crowd.
Status Navigation::Bake(const NavBakeSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::Bake(NavGeometry::FromStaticColliders(m_World), settings);
    if (!mesh)
        return Error{mesh.ErrorMessage()};
    // Read before the mesh is moved away on the next line.
    const int polygons = (*mesh)->PolygonCount();
    SetMesh(std::move(*mesh));
    Log::Info("navigation: {} polygons baked in {:.1f} ms", polygons,
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return {};
}

void Navigation::SetMesh(std::unique_ptr<NavMesh> mesh) {
    for (NavMeshAgent* agent : m_Agents)
        agent->m_Slot = -1;
    for (NavMeshObstacle* obstacle : m_Obstacles)
        obstacle->m_Slot = -1; // joins the new crowd at the next update
    // The crowd works on the old mesh, so it is destroyed before that mesh is.
    m_Crowd.reset();
    m_Mesh = std::move(mesh);
    // A null mesh switches navigation off; agents stay listed and are placed when a new mesh
    // arrives.
    if (!m_Mesh)
        return;
    m_Crowd = std::make_unique<Crowd>();
    if (!m_Crowd->crowd->init(kMaxAgents, kMaxAgentRadius, &m_Mesh->Detour())) {
        Log::Error("navigation: Detour could not make a crowd of {} agents", kMaxAgents);
        // Without a crowd the other methods act as if there were no mesh.
        m_Crowd.reset();
        return;
    }
    // Agents take their slots here, ahead of obstacles, which wait for the next update.
    // Destinations went with the old crowd and must be set again.
    for (NavMeshAgent* agent : m_Agents)
        Place(*agent);
}

// Requires an agent without a slot, and does nothing for one that has it: adding it twice would
// leave the first slot occupied with no owner.
void Navigation::Place(NavMeshAgent& agent) {
    if (!m_Crowd || agent.m_Slot >= 0)
        return;
    Transform& transform = agent.GetTransform();
    const std::optional<glm::vec3> onMesh = m_Mesh->NearestPoint(transform.Position());
    if (!onMesh)
        return; // stays off the mesh until it is warped onto one
    const dtCrowdAgentParams params = ParamsOf(agent);
    agent.m_Slot = m_Crowd->crowd->addAgent(&onMesh->x, &params);
    if (agent.m_Slot < 0) {
        Log::Error("navigation: '{}' finds the crowd full ({} agents)", agent.Owner().Name(), kMaxAgents);
        return;
    }
    // Snaps the object to the point the crowd starts from, so both agree before the first update.
    transform.SetPosition(*onMesh);
}

void Navigation::Join(NavMeshAgent& agent) {
    // Keeps the list free of duplicates, so an agent is not handled twice in an update.
    if (std::find(m_Agents.begin(), m_Agents.end(), &agent) == m_Agents.end())
        m_Agents.push_back(&agent);
    Place(agent);
}

void Navigation::Leave(NavMeshAgent& agent) {
    if (agent.m_Slot >= 0 && m_Crowd)
        m_Crowd->crowd->removeAgent(agent.m_Slot);
    agent.m_Slot = -1;
    std::erase(m_Agents, &agent);
}

void Navigation::Refresh(NavMeshAgent& agent) {
    if (agent.m_Slot >= 0 && m_Crowd) {
        const dtCrowdAgentParams params = ParamsOf(agent);
        m_Crowd->crowd->updateAgentParameters(agent.m_Slot, &params);
    }
}

// Leaves and re-enters the crowd, which drops the path, destination and velocity. The slot has to
// be cleared first or Place would return at once. With no mesh near, the object still stands at
// the given position and the result is false.
bool Navigation::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    if (agent.m_Slot >= 0 && m_Crowd)
        m_Crowd->crowd->removeAgent(agent.m_Slot);
    agent.m_Slot = -1;
    agent.GetTransform().SetPosition(position);
    Place(agent);
    return agent.m_Slot >= 0;
}

bool Navigation::SetDestination(NavMeshAgent& agent, const glm::vec3& destination) {
    if (agent.m_Slot < 0 || !m_Crowd)
        return false;
    dtCrowd& crowd = *m_Crowd->crowd;
    dtPolyRef polygon = 0;
    glm::vec3 onMesh(0.0f);
    crowd.getNavMeshQuery()->findNearestPoly(&destination.x, &kDestinationReach.x, crowd.getFilter(0), &polygon,
                                            &onMesh.x);
    // Polygon 0 is Detour's null reference: nothing was found within reach. A true result means
    // the request was accepted, not that a path exists.
    return polygon && crowd.requestMoveTarget(agent.m_Slot, polygon, &onMesh.x);
}

void Navigation::ResetPath(NavMeshAgent& agent) {
    if (agent.m_Slot >= 0 && m_Crowd)
        m_Crowd->crowd->resetMoveTarget(agent.m_Slot);
}

// A failed request is in none of these states, so it counts neither as pending nor as a path.
bool Navigation::PathPending(const NavMeshAgent& agent) const {
    if (agent.m_Slot < 0 || !m_Crowd)
        return false;
    const unsigned char state = m_Crowd->crowd->getAgent(agent.m_Slot)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool Navigation::HasPath(const NavMeshAgent& agent) const {
    return agent.m_Slot >= 0 && m_Crowd &&
           m_Crowd->crowd->getAgent(agent.m_Slot)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float Navigation::RemainingDistance(const NavMeshAgent& agent) const {
    // Tested before HasPath, which is false while pending and would turn the answer into 0, as if
    // the agent had arrived.
    if (PathPending(agent))
        return std::numeric_limits<float>::infinity();
    if (!HasPath(agent))
        return 0.0f;
    const dtCrowdAgent& a = *m_Crowd->crowd->getAgent(agent.m_Slot);
    glm::vec3 from = Vec(a.npos);
    float distance = 0.0f;
    // Adds up the legs from the agent through the known corners, stored as x, y, z in a flat
    // array. From (0,0,0) through (3,0,0) and (3,0,4) that is 3 + 4 = 7; if the last corner is not
    // the path's end and the target is (3,0,10), another 6 makes 13.
    for (int i = 0; i < a.ncorners; ++i) {
        const glm::vec3 corner = Vec(&a.cornerVerts[i * 3]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    // The crowd looks a few corners ahead only; past them the rest is measured straight.
    if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
        distance += glm::distance(from, Vec(a.targetPos));
    return distance;
}

glm::vec3 Navigation::Velocity(const NavMeshAgent& agent) const {
    if (agent.m_Slot < 0 || !m_Crowd)
        return glm::vec3(0.0f);
    return Vec(m_Crowd->crowd->getAgent(agent.m_Slot)->vel);
}

void Navigation::Join(NavMeshObstacle& obstacle) {
    if (std::find(m_Obstacles.begin(), m_Obstacles.end(), &obstacle) == m_Obstacles.end())
        m_Obstacles.push_back(&obstacle);
    // Forgets the old position, or the distance covered while disabled would be taken for one
    // frame's movement.
    obstacle.m_HasLastPosition = false;
}

void Navigation::Leave(NavMeshObstacle& obstacle) {
    if (obstacle.m_Slot >= 0 && m_Crowd)
        m_Crowd->crowd->removeAgent(obstacle.m_Slot);
    obstacle.m_Slot = -1;
    std::erase(m_Obstacles, &obstacle);
}

// Needs a crowd and a deltaTime above 0, both checked by Update. Velocity is the distance moved
// over the time: 0.1 m in 0.02 s is 5 m/s.
void Navigation::UpdateObstacles(float deltaTime) {
    dtCrowd& crowd = *m_Crowd->crowd;
    for (NavMeshObstacle* obstacle : m_Obstacles) {
        const glm::vec3 position = obstacle->GetTransform().Position();
        glm::vec3 velocity(0.0f);
        if (obstacle->m_HasLastPosition)
            velocity = (position - obstacle->m_LastPosition) / deltaTime;
        // Jumps and falls count neither towards the speed limit nor in what agents steer by.
        velocity.y = 0.0f;
        // A jump of 1 m in 0.02 s would be 50 m/s, so it is treated as standing still at the new
        // place.
        if (glm::length(velocity) > kObstacleMaxSpeed)
            velocity = glm::vec3(0.0f);
        // Recorded before the mesh test, so the velocity is right on the frame the obstacle comes
        // back onto the mesh.
        obstacle->m_LastPosition = position;
        obstacle->m_HasLastPosition = true;

        dtPolyRef polygon = 0;
        glm::vec3 onMesh(0.0f);
        // The search box follows the obstacle's own size: with the defaults, 0.5 m to the sides
        // and 2 m up and down.
        const glm::vec3 reach(obstacle->Radius(), obstacle->Height(), obstacle->Radius());
        crowd.getNavMeshQuery()->findNearestPoly(&position.x, &reach.x, crowd.getFilter(0), &polygon, &onMesh.x);
        if (!polygon) { // off the mesh (falling, or beyond its edge): nothing to steer round
            if (obstacle->m_Slot >= 0)
                crowd.removeAgent(obstacle->m_Slot);
            obstacle->m_Slot = -1;
            continue;
        }
        if (obstacle->m_Slot < 0) {
            const dtCrowdAgentParams params = ParamsOf(*obstacle);
            obstacle->m_Slot = crowd.addAgent(&onMesh.x, &params);
            if (obstacle->m_Slot < 0)
                continue; // the crowd is full; agents come first
        }
        dtCrowdAgent& agent = *crowd.getEditableAgent(obstacle->m_Slot);
        // The object's position overrides whatever the crowd's last step made of it. Corridor and
        // position are set together so that they name the same place on the mesh.
        agent.corridor.reset(polygon, &onMesh.x);
        std::copy_n(&onMesh.x, 3, agent.npos);
        // The actual, desired and avoidance-adjusted velocities are made equal, so the crowd's
        // step has no difference to accelerate or brake towards.
        for (float* v : {agent.vel, agent.dvel, agent.nvel})
            std::copy_n(&velocity.x, 3, v);
        agent.desiredSpeed = glm::length(velocity);
    }
}

void Navigation::Update(float deltaTime, float /*unscaledDeltaTime*/) {
    // A zero step would also divide by zero in UpdateObstacles.
    if (!m_Crowd || deltaTime <= 0.0f)
        return;
    // Runs before the crowd's step so that agents steer by where obstacles stand now.
    UpdateObstacles(deltaTime);
    m_Crowd->crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : m_Agents) {
        if (agent->m_Slot < 0)
            continue;
        agent->GetTransform().SetPosition(Vec(m_Crowd->crowd->getAgent(agent->m_Slot)->npos));
        // HasPath comes first because the distance is 0 without a path. With a stopping distance
        // of 0, the agent arrives at 0.05 m; dropping the target then lets it slow down.
        if (HasPath(*agent) && RemainingDistance(*agent) <= std::max(agent->StoppingDistance(), kArrival))
            m_Crowd->crowd->resetMoveTarget(agent->m_Slot);
    }
}

} // namespace hh
