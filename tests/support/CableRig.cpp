/*
 * Builds a small physics scene and ties weights to hands with cables. The constructor makes the
 * ground and the solver that AddDrag needs; each drag then adds a hand, a weight and a cable under
 * the solver, and Run steps them all together. Callers move the hands between runs.
 */
#include "support/CableRig.h"

#include <cmath>
#include <string>

#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"

namespace hh::test {

CableRig::CableRig(float halfSize) {
    GameObject& ground = world.CreateObject("Ground");
    // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0, the height given to the
    // solver.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({halfSize * 2.0f, 1.0f, halfSize * 2.0f});
    GameObject& solverObject = world.CreateObject("Cable Solver");
    solver = &solverObject.AddComponent<CableSolver>();
    solver->SetGroundHeight(0.0f);
}

CableRig::~CableRig() = default;

CableRig::Drag CableRig::AddDrag(const glm::vec3& hand, float mass, const CableSettings& settings) {
    const std::string serial = std::to_string(solver->CableCount());
    Drag drag;
    drag.hand = &world.CreateObject("Hand " + serial);
    drag.hand->GetTransform().SetPosition(hand);
    auto& handBody = drag.hand->AddComponent<CableBody>();

    drag.weight = &world.CreateObject("Weight " + serial);
    // At 0.3 m, half its height, the box rests on the ground. It starts at 0.9 of the rope's
    // length, so a 2 m rope begins 1.8 m behind, slightly slack.
    drag.weight->GetTransform().SetPosition({hand.x, 0.3f, hand.z - settings.length * 0.9f});
    drag.weight->AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f));
    drag.body = &drag.weight->AddComponent<Rigidbody>();
    drag.body->SetMass(mass);
    drag.body->SetLinearDamping(0.5f);
    drag.body->SetAngularDamping(0.2f);
    auto& weightBody = drag.weight->AddComponent<CableBody>();
    // Ties the rope to the middle of the top face.
    weightBody.SetOffset({0, 0.3f, 0});

    GameObject& cableObject = world.CreateObject("Cable " + serial, &solver->Owner());
    drag.cable = &cableObject.AddComponent<Cable>();
    drag.cable->SetSettings(settings);
    drag.cable->SetLink(0, CableLink::Attachment(handBody));
    drag.cable->SetLink(1, CableLink::Attachment(weightBody));
    // Added last, with its settings and both ends in place.
    solver->AddCable(*drag.cable);
    return drag;
}

void CableRig::Run(int steps) {
    for (int i = 0; i < steps; ++i)
        world.Tick(Clock::kFixedDelta);
}

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace hh::test
