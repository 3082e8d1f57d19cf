/*
 * Builds and tears down the cables between characters and the weights they drag. FromAssets loads
 * the two templates, SetUpCableSolver makes the level's solver, and after that SetUpCable and
 * RemoveCable add and take away single cables. Before a solver exists SetUpCable does nothing.
 * m_Ties records which cable object belongs to which weight handle, and both the check for an
 * existing cable and the removal go through it.
 */
#include "game/entities/CableComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"
#include "framework/ResourceManager.h"
#include "game/entities/Weight.h"
#include "game/common/AssetUtility.h"

namespace hh::game {

// The world is kept as a pointer, since a reference member would rule out move assignment; it must
// outlive this component.
CableComponent::CableComponent(World& world, ObjectTemplate cableSolverTemplate, ObjectTemplate cableTemplate)
    : m_World(&world), m_CableSolverTemplate(std::move(cableSolverTemplate)),
      m_CableTemplate(std::move(cableTemplate)) {}

Result<CableComponent> CableComponent::FromAssets(World& world, const fw::ResourceManager& resources) {
    auto solver = ObjectTemplate::Load(resources.PathOf(AssetUtility::GetEntityAsset("Cable/CableSolver")));
    if (!solver)
        return Error{solver.ErrorMessage()};
    auto cable = ObjectTemplate::Load(resources.PathOf(AssetUtility::GetEntityAsset("Cable/Cable")));
    if (!cable)
        return Error{cable.ErrorMessage()};
    return CableComponent(world, std::move(*solver), std::move(*cable));
}

CableSolver* CableComponent::Solver() const { return m_CableSolver; }

// A null handle gives null without relying on the search; SetUpCable refuses such weights, so no
// tie is stored under one.
GameObject* CableComponent::CableOf(const Weight& weight) const {
    const fw::EntityHandle handle = weight.ShownHandle();
    auto tie = std::find_if(m_Ties.begin(), m_Ties.end(), [&](const Tie& t) { return t.weight == handle; });
    return handle.IsNull() || tie == m_Ties.end() ? nullptr : tie->cable;
}

void CableComponent::SetUpCableSolver() {
    // One solver per level: the old one goes with whatever cables it still holds.
    m_Ties.clear();
    if (m_SolverObject)
        m_World->Destroy(*m_SolverObject);
    // Both pointers are cleared before the new solver is built, so a failed build leaves null and
    // not the destroyed solver.
    m_SolverObject = nullptr;
    m_CableSolver = nullptr;

    auto made = m_CableSolverTemplate.Instantiate(*m_World);
    if (!made) {
        Log::Error("cable solver: {}", made.ErrorMessage());
        return;
    }
    m_SolverObject = *made;
    m_CableSolver = m_SolverObject->GetComponentInChildren<CableSolver>(true);
    if (!m_CableSolver)
        Log::Error("cable solver: {} holds no CableSolver", m_CableSolverTemplate.FileName());
}

void CableComponent::SetUpCable(CableBody* playerCableBody, Weight* weight) {
    if (!playerCableBody || !weight || !m_CableSolver || weight->ShownHandle().IsNull() || CableOf(*weight))
        return;
    CableBody* weightCableBody = weight->Owner().GetComponentInChildren<CableBody>(true);
    if (!weightCableBody)
        return;
    auto made = m_CableTemplate.Instantiate(*m_World, m_SolverObject);
    if (!made) {
        Log::Error("cable: {}", made.ErrorMessage());
        return;
    }
    GameObject& object = **made;
    Cable* cable = object.GetComponentInChildren<Cable>(true);
    // Links 0 and 1 are written below, so a template with fewer is refused, and the object just
    // made is destroyed to leave no stray cable behind.
    if (!cable || cable->LinkCount() < 2) {
        Log::Error("cable: {} holds no Cable with two links", m_CableTemplate.FileName());
        m_World->Destroy(object);
        return;
    }
    // Link 0 is the character's end and link 1 the weight's. Both are set before AddCable, so the
    // solver does not receive a half-tied cable.
    cable->SetLink(0, CableLink::Attachment(*playerCableBody));
    cable->SetLink(1, CableLink::Attachment(*weightCableBody));
    m_Ties.push_back({weight->ShownHandle(), &object});
    m_CableSolver->AddCable(*cable);
}

// The tie is looked up by the shown handle, so this has to run before the weight is hidden.
void CableComponent::RemoveCable(Weight* weight) {
    const fw::EntityHandle handle = weight ? weight->ShownHandle() : fw::EntityHandle{};
    auto tie = std::find_if(m_Ties.begin(), m_Ties.end(), [&](const Tie& t) { return t.weight == handle; });
    if (handle.IsNull() || tie == m_Ties.end())
        return;
    // Taken out of the tie first, because erasing the tie invalidates the iterator; the object
    // itself is destroyed last, once the solver has let go of its cable.
    GameObject& object = *tie->cable;
    m_Ties.erase(tie);
    // The same search as SetUpCable, so the cable it added is the one that leaves.
    if (Cable* cable = object.GetComponentInChildren<Cable>(true); cable && m_CableSolver)
        m_CableSolver->RemoveCable(*cable);
    m_World->Destroy(object);
}

} // namespace hh::game
