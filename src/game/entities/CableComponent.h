#pragma once
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "framework/entity/EntityHandle.h"

namespace hh::fw {
class ResourceManager;
}

namespace hh {
class CableBody;
class CableSolver;
class GameObject;
class World;
} // namespace hh

namespace hh::game {

class Weight;

/// Ties dragged weights to their characters with cables of the cable kit, all simulated by one solver per level.
/// Every dragged weight's cable is in the solver's array exactly once; a removed cable leaves no hole. The ties are
/// kept here, by the weight's handle, so no weight holds a pointer into a solver that may go.
class CableComponent {
public:
    /// The templates are the solver's (an object with a CableSolver) and one cable's (a Cable with at least two
    /// links, whose rest length and looks it keeps).
    CableComponent(World& world, ObjectTemplate cableSolverTemplate, ObjectTemplate cableTemplate);
    CableComponent(CableComponent&&) = default;
    CableComponent& operator=(CableComponent&&) = default;

    /// Reads the templates "Cable/CableSolver" and "Cable/Cable" of the entity assets; an error names the file.
    static Result<CableComponent> FromAssets(World& world, const fw::ResourceManager& resources);

    /// A new solver for a new level: the previous one goes, with its cables (their weights are hidden by then).
    /// The solver object belongs to this component; nothing else destroys it.
    /// A solver template that does not build is logged, and cables wait for the next set-up.
    void SetUpCableSolver();
    /// Ties the weight to the character's cable body with a new cable at the end of the solver's array; nothing
    /// when the body, the weight's own cable body or the solver is missing, the weight is not shown or has a cable
    /// already.
    void SetUpCable(CableBody* playerCableBody, Weight* weight);
    /// Unties the weight: its cable leaves the array and its object is destroyed; nothing without a cable.
    void RemoveCable(Weight* weight);

    /// The current level's solver, or null before the first set-up.
    CableSolver* Solver() const;
    /// The cable object tying the weight in its current show, or null.
    GameObject* CableOf(const Weight& weight) const;

private:
    World* m_World;
    ObjectTemplate m_CableSolverTemplate;
    ObjectTemplate m_CableTemplate;
    GameObject* m_SolverObject = nullptr;
    CableSolver* m_CableSolver = nullptr;
    struct Tie {
        fw::EntityHandle weight;
        GameObject* cable;
    };
    std::vector<Tie> m_Ties; ///< the current solver's cables, by the weight each ties
};

} // namespace hh::game
