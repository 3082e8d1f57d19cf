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

void CableComponent::SetUpCableSolver() {
    // One solver per level: the old one goes with whatever cables it still holds.
    for (Weight* weight : m_Tied)
        weight->SetCable(nullptr);
    m_Tied.clear();
    if (m_SolverObject)
        m_World->Destroy(*m_SolverObject);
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
    if (!playerCableBody || !weight || !m_CableSolver || weight->Cable())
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
    if (!cable || cable->LinkCount() < 2) {
        Log::Error("cable: {} holds no Cable with two links", m_CableTemplate.FileName());
        m_World->Destroy(object);
        return;
    }
    cable->SetLink(0, CableLink::Attachment(*playerCableBody));
    cable->SetLink(1, CableLink::Attachment(*weightCableBody));
    weight->SetCable(&object);
    m_Tied.push_back(weight);
    m_CableSolver->AddCable(*cable);
}

void CableComponent::RemoveCable(Weight* weight) {
    if (!weight || !weight->Cable())
        return;
    GameObject& object = *weight->Cable();
    // The same search as SetUpCable, so the cable it added is the one that leaves.
    if (Cable* cable = object.GetComponentInChildren<Cable>(true); cable && m_CableSolver)
        m_CableSolver->RemoveCable(*cable);
    m_World->Destroy(object);
    weight->SetCable(nullptr);
    std::erase(m_Tied, weight);
}

} // namespace hh::game
