/*
 * Keeps an ordered array of cables it does not own, advances them in the fixed step and hands
 * their smoothed points to the render frame. Membership is held twice, as the array entry here and
 * as the cable's m_Solver, and SetCables, AddCable and RemoveCable change both together. That
 * pairing keeps a cable in at most one solver.
 */
#include "engine/cable/CableSolver.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Clock.h"
#include "engine/cable/Cable.h"
#include "engine/cable/CableRibbon.h"
#include "engine/render/RenderFrame.h"

namespace hh {

CableSolver::~CableSolver() {
    // A cable may outlive the solver, so its back pointer is cleared before it can dangle.
    for (Cable* cable : m_Cables)
        cable->m_Solver = nullptr;
}

bool CableSolver::Contains(const Cable& cable) const { return cable.m_Solver == this; }

void CableSolver::SetCables(std::span<Cable* const> cables) {
    // Built before m_Cables changes, so the argument may be this solver's own Cables(). For
    // example, {A, null, B, A} becomes {A, B}.
    std::vector<Cable*> kept;
    kept.reserve(cables.size());
    for (Cable* cable : cables)
        if (cable && std::find(kept.begin(), kept.end(), cable) == kept.end())
            kept.push_back(cable);
    for (Cable* cable : m_Cables)
        if (std::find(kept.begin(), kept.end(), cable) == kept.end())
            cable->m_Solver = nullptr;
    for (Cable* cable : kept) {
        // RemoveCable also erases the entry in the other solver's array, which would otherwise go
        // on stepping this cable.
        if (cable->m_Solver && cable->m_Solver != this)
            cable->m_Solver->RemoveCable(*cable);
        cable->m_Solver = this;
    }
    m_Cables = std::move(kept);
}

bool CableSolver::AddCable(Cable& cable) {
    if (cable.m_Solver == this)
        return false;
    if (cable.m_Solver)
        cable.m_Solver->RemoveCable(cable);
    cable.m_Solver = this;
    m_Cables.push_back(&cable);
    return true;
}

bool CableSolver::RemoveCable(Cable& cable) {
    if (cable.m_Solver != this)
        return false;
    cable.m_Solver = nullptr;
    auto found = std::find(m_Cables.begin(), m_Cables.end(), &cable);
    HH_ASSERT(found != m_Cables.end(), "a cable that names its solver is in the solver's array");
    m_Cables.erase(found);
    return true;
}

void CableSolver::SetIterations(int iterations) {
    HH_ASSERT(iterations >= 1, "a rope needs at least one constraint pass");
    m_Iterations = iterations;
}

void CableSolver::Step(float dt) {
    // Written as a negation so that a NaN dt is rejected too.
    if (!(dt > 0.0f))
        return;
    // A step calls nothing that could change the array: pulls only push bodies, and trigger handlers run later,
    // inside the physics step.
    for (Cable* cable : m_Cables)
        if (cable->IsActiveAndEnabled())
            cable->Advance(dt, m_Iterations, m_GroundHeight);
}

void CableSolver::FixedUpdate() { Step(Time().FixedDeltaTime()); }

void CableSolver::AppendRibbons(RenderFrame& frame) {
    if (!IsActiveAndEnabled() || Owner().IsDestroyed())
        return;
    for (const Cable* cable : m_Cables) {
        if (!cable->IsActiveAndEnabled() || cable->Points().size() < 2)
            continue;
        // m_Smooth is refilled for each cable drawn, so its storage is reused between cables and
        // frames.
        SmoothCablePoints(cable->Points(), m_Smooth);
        frame.AddRibbon(m_Smooth, cable->Settings().width, cable->Settings().colour);
    }
}

Status CableSolver::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"iterations", "groundHeight"}, at); !s)
        return s;
    // Read into a local so that a value outside 1 to 32 is reported without reaching m_Iterations.
    int iterations = m_Iterations;
    if (Status s = ReadProperty(properties, "iterations", iterations, at); !s)
        return s;
    if (iterations < 1 || iterations > 32)
        return at.Fail("iterations", fmt::format("{} is not between 1 and 32", iterations));
    m_Iterations = iterations;
    // Without the key the ground height stays as it was; a height of 0 is a real ground, distinct
    // from having none.
    if (properties.contains("groundHeight")) {
        float ground = 0.0f;
        if (Status s = ReadProperty(properties, "groundHeight", ground, at); !s)
            return s;
        m_GroundHeight = ground;
    }
    return {};
}

} // namespace hh
