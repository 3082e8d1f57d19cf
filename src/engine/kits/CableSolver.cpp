/*
 * Keeps a list of cables, advances the active ones on each fixed step and adds their smoothed
 * points to a render frame as ribbons. Membership is recorded twice, in the solver's array and in
 * the cable's back pointer; adding and removing update both, so a cable belongs to one solver at a
 * time. While a step runs, removals leave null holes instead of shifting the array, and Compact
 * erases them when the step ends.
 */
#include "engine/kits/CableSolver.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProperties.h"
#include "engine/core/Clock.h"
#include "engine/kits/Cable.h"
#include "engine/kits/CableRibbon.h"
#include "engine/render/RenderFrame.h"

namespace hh {

// Cables may outlive the solver, so their back pointers are cleared here; otherwise a later
// AddCable elsewhere would call RemoveCable on a destroyed object.
CableSolver::~CableSolver() {
    for (Cable* cable : m_Cables)
        if (cable)
            cable->m_Solver = nullptr;
}

bool CableSolver::Contains(const Cable& cable) const { return cable.m_Solver == this; }

void CableSolver::SetCables(std::span<Cable* const> cables) {
    // Nulls and repeats are dropped and first occurrences keep their order: {a, null, b, a}
    // becomes {a, b}.
    std::vector<Cable*> kept;
    kept.reserve(cables.size());
    for (Cable* cable : cables)
        if (cable && std::find(kept.begin(), kept.end(), cable) == kept.end())
            kept.push_back(cable);
    for (Cable* cable : m_Cables)
        if (cable && std::find(kept.begin(), kept.end(), cable) == kept.end())
            cable->m_Solver = nullptr;
    for (Cable* cable : kept) {
        // The former solver must let go before the pointer is overwritten, because RemoveCable
        // refuses a cable that names another solver.
        if (cable->m_Solver && cable->m_Solver != this)
            cable->m_Solver->RemoveCable(*cable);
        cable->m_Solver = this;
    }
    if (m_Stepping) {
        // The step in progress walks the old array by index: keep it as long as the new one, holes included.
        m_Cables.resize(std::max(m_Cables.size(), kept.size()), nullptr);
        // With four old slots and two kept cables, the array ends as two cables and two nulls for
        // Compact to erase.
        std::fill(m_Cables.begin(), m_Cables.end(), nullptr);
        std::copy(kept.begin(), kept.end(), m_Cables.begin());
        m_HasHoles = true;
        return;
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
    if (m_Stepping) {
        *found = nullptr;
        m_HasHoles = true;
    } else {
        m_Cables.erase(found);
    }
    return true;
}

void CableSolver::Compact() {
    if (!m_HasHoles)
        return;
    std::erase(m_Cables, nullptr);
    m_HasHoles = false;
}

void CableSolver::SetIterations(int iterations) {
    HH_ASSERT(iterations >= 1, "a rope needs at least one constraint pass");
    m_Iterations = iterations;
}

void CableSolver::Step(float dt) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f))
        return;
    m_Stepping = true;
    // By index: a cable added during the step waits for the next one, a removed one leaves a hole.
    const size_t count = m_Cables.size();
    for (size_t i = 0; i < count && i < m_Cables.size(); ++i)
        if (Cable* cable = m_Cables[i]; cable && cable->IsActiveAndEnabled())
            cable->Advance(dt, m_Iterations, m_GroundHeight);
    m_Stepping = false;
    Compact();
}

void CableSolver::FixedUpdate() { Step(Time().FixedDeltaTime()); }

void CableSolver::AppendRibbons(RenderFrame& frame) {
    if (!IsActiveAndEnabled() || Owner().IsDestroyed())
        return;
    for (const Cable* cable : m_Cables) {
        if (!cable || !cable->IsActiveAndEnabled() || cable->Points().size() < 2)
            continue;
        SmoothCablePoints(cable->Points(), m_Smooth);
        frame.AddRibbon(m_Smooth, cable->Settings().width, cable->Settings().colour);
    }
}

Status CableSolver::Configure(const nlohmann::json& properties, const LoadContext& at) {
    if (Status s = RejectUnknownKeys(properties, {"iterations", "groundHeight"}, at); !s)
        return s;
    // Seeded with the current value for when the key is absent. The range is checked on this
    // local, so 0 or 33 fails without touching m_Iterations.
    int iterations = m_Iterations;
    if (Status s = ReadProperty(properties, "iterations", iterations, at); !s)
        return s;
    if (iterations < 1 || iterations > 32)
        return at.Fail("iterations", fmt::format("{} is not between 1 and 32", iterations));
    m_Iterations = iterations;
    if (properties.contains("groundHeight")) {
        float ground = 0.0f;
        if (Status s = ReadProperty(properties, "groundHeight", ground, at); !s)
            return s;
        m_GroundHeight = ground;
    }
    return {};
}

} // namespace hh
