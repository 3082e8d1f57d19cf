/*
 * Tests the cable solver without drawing, on a rig that supplies a world, a solver and drags: a
 * hand, a weight and the cable between them. The tests move a hand, run fixed steps and then look
 * at the rope's points and the weight's body. One group guards the solver's list of cables,
 * including removal, destruction and changes made during a physics step; another guards the
 * motion, from slack to sharp turns and broken input. The rest checks loading from templates and
 * the smoothing of the drawn curve.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableRibbon.h"
#include "engine/cable/CableSolver.h"
#include "engine/kits/KitComponents.h"
#include "engine/physics/Colliders.h"
#include "engine/render/RenderFrame.h"
#include "engine/physics/Rigidbody.h"
#include "support/BadComponent.h"
#include "support/CableRig.h"

namespace hh {
namespace {

using test::CableRig;

// Copies the solver's list, so that it can be compared in order with an expected one.
std::vector<Cable*> Array(const CableSolver& solver) { return {solver.Cables().begin(), solver.Cables().end()}; }

TEST(CableSolverArray, AddingAndRemovingKeepsEachCableExactlyOnceInOrder) {
    CableRig rig;
    CableSolver& solver = *rig.solver;
    Cable* a = rig.AddDrag({0, 1, 0}, 5).cable;
    Cable* b = rig.AddDrag({5, 1, 0}, 5).cable;
    Cable* c = rig.AddDrag({10, 1, 0}, 5).cable;
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{a, b, c}));

    EXPECT_FALSE(solver.AddCable(*b)) << "a second add of the same cable";
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{a, b, c}));

    // Removal must close the gap and keep the order; moving the last cable into the hole would
    // give c, b.
    EXPECT_TRUE(solver.RemoveCable(*a));
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{b, c})) << "releasing the first leaves the others in order";
    EXPECT_FALSE(solver.RemoveCable(*a)) << "a second remove";
    EXPECT_FALSE(solver.Contains(*a));
    EXPECT_EQ(a->Solver(), nullptr);

    // One list with a null, a repeated cable and one the solver had released, which must be taken
    // back.
    Cable* const list[] = {c, nullptr, b, c, a};
    solver.SetCables(list);
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{c, b, a})) << "nulls skipped, a repeat kept at its first place";

    // The list is checked one step later, once the world has carried out the destruction.
    rig.world.Destroy(b->Owner());
    rig.Run(1);
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{c, a})) << "a destroyed cable leaves by itself";
}

TEST(CableSolverArray, ACableJoiningAnotherSolverLeavesTheFirst) {
    CableRig rig;
    Cable* cable = rig.AddDrag({0, 1, 0}, 5).cable;
    CableSolver& other = rig.world.CreateObject("Other Solver").AddComponent<CableSolver>();
    // A cable belongs to one solver at a time, so this add must also take it off the first
    // solver's list; otherwise both would pull it.
    EXPECT_TRUE(other.AddCable(*cable));
    EXPECT_EQ(rig.solver->CableCount(), 0u);
    EXPECT_EQ(Array(other), (std::vector<Cable*>{cable}));
    rig.world.Destroy(other.Owner());
    rig.Run(1);
    EXPECT_EQ(cable->Solver(), nullptr) << "a destroyed solver lets go of its cables";
    // A cable freed by its solver's end must be fit for use again, not left naming the dead one.
    EXPECT_TRUE(rig.solver->AddCable(*cable));
}

/// Hands walk at a speed and the rope stays near its rest length once taut.
TEST(CableSolverRope, StaysWithinAFewPerCentOfItsLengthBehindAFastLeader) {
    struct Case {
        float speed;
        float mass;
    };
    for (const Case c : {Case{10, 2}, Case{10, 100}, Case{5, 30}}) {
        CableRig rig;
        CableRig::Drag drag = rig.AddDrag({0, 1, 0}, c.mass);
        const float length = drag.cable->Settings().length;
        float longestRope = 0.0f;
        // Starts at the rope's length, so it can only record gaps shorter than that.
        float shortestGap = length;
        for (int step = 0; step < 250; ++step) {
            // Steps last 0.02 s, so the hand moves 0.2 m in each at 10 m/s and the 250 steps cover
            // 5 s.
            drag.hand->GetTransform().SetPosition({0, 1, c.speed * Clock::kFixedDelta * static_cast<float>(step)});
            rig.Run(1);
            if (step > 50) { // the first second takes up the slack
                longestRope = std::max(longestRope, drag.cable->RopeLength());
                shortestGap = std::min(shortestGap, glm::distance(drag.hand->GetTransform().Position(),
                                                                  drag.weight->GetComponent<CableBody>()->WorldPoint()));
            }
        }
        // The two limits work together: the rope may stretch by at most 6 %, and the weight may
        // not come nearer than 90 % of the length, so it can neither lag on a stretched rope nor
        // run up on the hand.
        EXPECT_LT(longestRope, length * 1.06f) << "speed " << c.speed << " mass " << c.mass;
        EXPECT_GT(shortestGap, length * 0.9f) << "the weight trails near the rope's length: speed " << c.speed;
        EXPECT_NEAR(drag.body->Velocity().z, c.speed, c.speed * 0.05f) << "it keeps up: mass " << c.mass;
    }
}

TEST(CableSolverRope, ASlackRopeLiesOnTheGroundNotInIt) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 0.6f, 0}, 10);
    drag.hand->GetTransform().SetPosition({0, 0.6f, -1.5f}); // the weight is nearer than the rope is long
    rig.Run(100);
    // The points run along the rope's centre line, so one lying on the ground is half a width
    // above it.
    const float radius = drag.cable->Settings().width * 0.5f;
    float lowest = 1.0f;
    for (const glm::vec3& p : drag.cable->Points())
        lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, radius, 1e-3f) << "the slack rests on the ground along its thickness";
}

TEST(CableSolverRope, ANonFiniteLeaderResetsTheRopeLogsOnceAndNeverReachesTheBody) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 10);
    // Gives the rope real points first; otherwise the empty list expected below would prove
    // nothing.
    rig.Run(10);
    ASSERT_FALSE(drag.cable->Points().empty());
    // The counter belongs to the whole process, so only its growth during this test is compared.
    const int errors = Log::ErrorCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    drag.hand->GetTransform().SetPosition({nan, 1, 0});
    rig.Run(20);
    EXPECT_EQ(Log::ErrorCount(), errors + 1) << "logged once, not every step";
    EXPECT_TRUE(drag.cable->Points().empty()) << "no rope drawn through a NaN";
    // The weight and its body are checked apart from the rope, since a NaN that got into physics
    // would stay there after the rope had reset.
    EXPECT_TRUE(test::IsFinite(drag.weight->GetTransform().Position()));
    EXPECT_TRUE(test::IsFinite(drag.body->Velocity()));

    // Recovery needs no call to the cable: a finite position for the hand has to be enough.
    drag.hand->GetTransform().SetPosition({0, 1, 4});
    rig.Run(100);
    ASSERT_EQ(drag.cable->Points().size(), 12u) << "the rope comes back with a finite leader";
    for (const glm::vec3& p : drag.cable->Points())
        EXPECT_TRUE(test::IsFinite(p));
    EXPECT_GT(drag.weight->GetTransform().Position().z, 0.0f) << "and pulls again";
}

/// A finish line: a weight whose cable body enters has its cable removed and destroyed and is hidden, at once,
/// inside the physics step.
class FinishLine final : public Behaviour {
public:
    // Both pointers are borrowed and are set by the test before the first step; the drags must
    // outlive the component.
    CableSolver* solver = nullptr;
    std::vector<CableRig::Drag>* drags = nullptr;
    int removed = 0;

protected:
    // Runs from within the physics step, so the solver's list changes while the step is under way.
    // A cable already taken is null and RemoveCable succeeds only once, so a weight that touches
    // the line again is not counted twice.
    void OnTriggerEnter(Collider& other) override {
        for (CableRig::Drag& drag : *drags)
            if (&other.Owner() == drag.weight && drag.cable && solver->RemoveCable(*drag.cable)) {
                ++removed;
                // The cable has left the solver by now, so destroying its object takes nothing
                // from under the solver.
                GetWorld().Destroy(drag.cable->Owner());
                drag.weight->SetActive(false);
                // Cleared so that later events and the test itself do not follow a pointer to a
                // destroyed cable.
                drag.cable = nullptr;
            }
    }
};

TEST(CableSolverArray, CablesRemovedInsideThePhysicsStepLeaveTheOthersPulling) {
    CableRig rig;
    std::vector<CableRig::Drag> drags = {rig.AddDrag({-4, 1, 0}, 10), rig.AddDrag({0, 1, 0}, 10),
                                         rig.AddDrag({4, 1, 0}, 10)};
    GameObject& line = rig.world.CreateObject("Finish");
    line.GetTransform().SetPosition({0, 1, 12});
    // The box reaches from z = 11.5 to 12.5 and 10 m to either side, so all three lanes would
    // cross it. The middle hand never goes beyond z = 6.
    auto& box = line.AddComponent<BoxCollider>();
    box.SetSize({20, 2, 1});
    box.SetTrigger(true);
    auto& finish = line.AddComponent<FinishLine>();
    finish.solver = rig.solver;
    finish.drags = &drags;
    // The outer two run through the line, the middle one turns away before it.
    for (int step = 0; step < 300; ++step) {
        // 6 m/s over 300 steps of 0.02 s takes the outer hands to z = 35.88, well past the line.
        const float z = 6.0f * Clock::kFixedDelta * static_cast<float>(step);
        drags[0].hand->GetTransform().SetPosition({-4, 1, z});
        drags[2].hand->GetTransform().SetPosition({4, 1, z});
        drags[1].hand->GetTransform().SetPosition({std::min(z, 6.0f) - 6.0f * 0.0f, 1, std::min(z, 6.0f)});
        if (z > 6.0f)
            drags[1].hand->GetTransform().SetPosition({z - 6.0f, 1, 6.0f});
        rig.Run(1);
    }
    EXPECT_EQ(finish.removed, 2) << "each delivered once";
    ASSERT_NE(drags[1].cable, nullptr);
    EXPECT_EQ(Array(*rig.solver), (std::vector<Cable*>{drags[1].cable}));
    // Shows that the remaining cable was still being solved after its neighbours left the list,
    // not merely still listed.
    EXPECT_GT(drags[1].weight->GetTransform().Position().x, 5.0f) << "the one left still pulls its weight";
    EXPECT_LT(glm::distance(drags[1].hand->GetTransform().Position(), drags[1].weight->GetTransform().Position()),
              drags[1].cable->Settings().length * 1.2f);
}

TEST(CableSolverArray, AHiddenWeightsCableNeitherPullsNorDraws) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 10);
    rig.Run(5);
    RenderFrame frame;
    rig.solver->AppendRibbons(frame);
    EXPECT_EQ(frame.ribbons.size(), 1u);
    drag.weight->SetActive(false);
    drag.hand->GetTransform().SetPosition({0, 1, 6});
    rig.Run(5);
    EXPECT_FALSE(drag.cable->IsAttached());
    EXPECT_TRUE(drag.cable->Points().empty());
    // AppendRibbons adds to whatever the frame holds, so the ribbon from the first call must go
    // before the second is judged.
    frame.Clear();
    rig.solver->AppendRibbons(frame);
    EXPECT_TRUE(frame.ribbons.empty());
    // Nothing is added or linked again: the cable kept its ends while the weight was hidden and
    // ties itself within one step.
    drag.weight->SetActive(true);
    rig.Run(1);
    EXPECT_EQ(drag.cable->Points().size(), 12u) << "shown again, it is tied again";
}

TEST(CableSolverArray, ACableWhoseWeightWasDestroyedNeverTiesTheBodyThatTakesItsPlace) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 10);
    // Taken by value before the weight is destroyed, as it must name the old body afterwards.
    const CableBodyId gone = drag.cable->Link(1).body;
    rig.Run(5);
    rig.world.Destroy(*drag.weight);
    rig.Run(1);
    EXPECT_EQ(CableBody::Find(gone), nullptr);

    GameObject& newcomer = rig.world.CreateObject("Newcomer");
    newcomer.GetTransform().SetPosition({0, 0.3f, -2});
    newcomer.AddComponent<BoxCollider>().SetSize(glm::vec3(0.6f));
    auto& body = newcomer.AddComponent<Rigidbody>();
    body.SetMass(10);
    const CableBody& newcomerBody = newcomer.AddComponent<CableBody>();
    // The case depends on the slot being used again. With equal indices, only the rest of the id
    // can tell the old body from the new one.
    ASSERT_EQ(newcomerBody.Id().index, gone.index) << "the new body took the destroyed one's slot";
    // Far beyond the rope's reach, so a cable that wrongly took hold of the newcomer would drag it
    // from z = -2 past the limit checked below.
    drag.hand->GetTransform().SetPosition({0, 1, 8});
    rig.Run(25);
    EXPECT_FALSE(drag.cable->IsAttached()) << "the cable's end still names the destroyed body";
    EXPECT_TRUE(drag.cable->Points().empty());
    EXPECT_LT(newcomer.GetTransform().Position().z, -1.9f) << "nothing pulls the newcomer";
}

TEST(CableSolverRope, AHeavyWeightLagsBehindALightOneWhenTheCableHasAStrength) {
    CableSettings settings;
    // Strength limits the force, so the same pull gives 100 kg a tenth of the acceleration it
    // gives 10 kg.
    settings.strength = 10.0f * settings.maxAcceleration; // pulls 10 kg as hard as it can
    CableRig rig;
    CableRig::Drag light = rig.AddDrag({-3, 1, 0}, 10, settings);
    CableRig::Drag heavy = rig.AddDrag({3, 1, 0}, 100, settings);
    // Both hands follow the same path 6 m apart, which leaves the mass as the only difference.
    for (int step = 0; step < 100; ++step) {
        const float z = 6.0f * Clock::kFixedDelta * static_cast<float>(step);
        light.hand->GetTransform().SetPosition({-3, 1, z});
        heavy.hand->GetTransform().SetPosition({3, 1, z});
        rig.Run(1);
    }
    const float gapLight = glm::distance(light.hand->GetTransform().Position(), light.weight->GetTransform().Position());
    const float gapHeavy = glm::distance(heavy.hand->GetTransform().Position(), heavy.weight->GetTransform().Position());
    EXPECT_LT(gapLight, settings.length * 1.1f);
    EXPECT_GT(gapHeavy, gapLight + 0.5f) << "the heavy one trails on a longer stretch";
    EXPECT_GT(heavy.weight->GetTransform().Position().z, 3.0f) << "but it follows";
}

TEST(CableSolverRope, AWeightOfAnyMassTheRecordGivesFollowsAndStaysFinite) {
    // A kind with no row weighs 0; masses climb to hundreds of millions at the top levels.
    for (const float mass : {0.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f, 1.0e8f}) {
        // A new rig for each mass, so that a NaN left by one case cannot spoil the next.
        CableRig rig;
        CableRig::Drag drag = rig.AddDrag({0, 1, 0}, mass);
        for (int step = 0; step < 100; ++step) {
            // 5 m/s over 100 steps of 0.02 s ends at 9.9 m; the weight must pass 4 m to count as
            // following.
            drag.hand->GetTransform().SetPosition({0, 1, 5.0f * Clock::kFixedDelta * static_cast<float>(step)});
            rig.Run(1);
        }
        const glm::vec3 at = drag.weight->GetTransform().Position();
        // Fatal, because a comparison with NaN is false and the message after it would only
        // confuse.
        ASSERT_TRUE(test::IsFinite(at)) << "mass " << mass;
        EXPECT_GT(at.z, 4.0f) << "it followed the hand 10 m on: mass " << mass;
    }
}

TEST(CableSolverRope, ASharpTurnSwingsTheWeightRoundWithoutFlingingIt) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 20);
    const float speed = 8.0f;
    glm::vec3 hand{0, 1, 0};
    float fastest = 0.0f;
    float highest = 0.0f;
    bool swung = false;
    // At 0.16 m a step the hand goes 16 m along +z, then 12 m along +x, and turns back for the
    // last 75 steps.
    for (int step = 0; step < 250; ++step) {
        // Along +z, then a right angle to +x, then straight back along −x.
        const glm::vec3 heading = step < 100 ? glm::vec3(0, 0, 1) : step < 175 ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
        hand += heading * (speed * Clock::kFixedDelta);
        drag.hand->GetTransform().SetPosition(hand);
        rig.Run(1);
        const glm::vec3 velocity = drag.body->Velocity();
        ASSERT_TRUE(test::IsFinite(velocity)) << "step " << step;
        fastest = std::max(fastest, glm::length(velocity));
        highest = std::max(highest, drag.weight->GetTransform().Position().y);
        // 16 steps, or 0.32 s, after the first turn. A weight that snapped to the new heading
        // would have lost its forward speed by now.
        if (step == 115)
            swung = velocity.z > 1.0f; // still carried forward as it swings round
    }
    EXPECT_TRUE(swung) << "it swings round the corner instead of snapping to the new heading";
    EXPECT_LT(fastest, speed * 2.0f) << "never flung";
    EXPECT_LT(highest, 1.0f) << "never thrown into the air";
    EXPECT_NEAR(drag.body->Velocity().x, -speed, 1.5f) << "trailing on the way back";
    EXPECT_LT(glm::distance(hand, drag.weight->GetTransform().Position()), drag.cable->Settings().length * 1.2f);
}

TEST(CableSolverRope, ALeaderPlacedFarAwayStartsTheRopeOverAndPullsWithinItsCap) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 20);
    rig.Run(20);
    drag.hand->GetTransform().SetPosition({0, 1, 40});
    // Speed is compared from step to step because the jump strains the rope at once; a pull
    // without a cap would show in a single large change.
    glm::vec3 before = drag.body->Velocity();
    for (int step = 0; step < 50; ++step) {
        rig.Run(1);
        const glm::vec3 after = drag.body->Velocity();
        // The cap on acceleration times one step is the most the cable may add; 0.3 m/s is left
        // for whatever else acts on the body.
        EXPECT_LT(glm::length(after - before), drag.cable->Settings().maxAcceleration * Clock::kFixedDelta + 0.3f)
            << "step " << step;
        before = after;
    }
    const std::span<const glm::vec3> points = drag.cable->Points();
    ASSERT_EQ(points.size(), 12u);
    // Compared exactly: the first point is placed on the hand, not drawn towards it.
    EXPECT_EQ(points.front(), glm::vec3(0, 1, 40));
    EXPECT_GT(drag.weight->GetTransform().Position().z, -1.0f) << "reeled in at the catch-up speed";
}

TEST(CableComponents, TemplatesBuildSolverCablesAndBodiesAndBadValuesNameTheKey) {
    World world;
    RegisterKitComponents(world.Registry());
    Result<ObjectTemplate> good = ObjectTemplate::Parse(R"({"objects": [
        {"name": "Solver", "components": [{"type": "CableSolver", "iterations": 8, "groundHeight": 0.5}],
         "children": [{"name": "Rope", "components": [{"type": "Cable", "length": 4, "particles": 16, "links": 2,
                       "strength": 500, "width": 0.1, "colour": "#804020"}]}]},
        {"name": "Hand", "components": [{"type": "CableBody", "offset": [0, 1.2, 0.3]}]}]})",
                                                        "cables.json");
    ASSERT_TRUE(good) << good.ErrorMessage();
    ASSERT_TRUE(good->InstantiateAll(world));
    const CableSolver& solver = *world.Find("Solver")->GetComponent<CableSolver>();
    EXPECT_EQ(solver.Iterations(), 8);
    EXPECT_EQ(solver.GroundHeight(), std::optional<float>(0.5f));
    const Cable& cable = *world.Find("Solver/Rope")->GetComponent<Cable>();
    EXPECT_FLOAT_EQ(cable.Settings().length, 4.0f);
    EXPECT_EQ(cable.Settings().particles, 16);
    EXPECT_EQ(cable.LinkCount(), 2u);
    EXPECT_FLOAT_EQ(cable.Settings().strength, 500.0f);
    EXPECT_EQ(world.Find("Hand")->GetComponent<CableBody>()->Offset(), glm::vec3(0, 1.2f, 0.3f));
    // Loading builds the cable under the solver's object but does not enlist it, so whoever loads
    // a scene has to call AddCable.
    EXPECT_EQ(solver.CableCount(), 0u) << "a cable joins a solver only when asked to";

    struct Bad {
        const char* component;
        const char* expected;
    };
    // Each entry is valid JSON with one fault: a number outside its range or, in the last, a
    // misspelt key. The error must name that key and the file, so that a typing slip is reported
    // rather than ignored.
    for (const Bad& bad : {Bad{R"({"type": "Cable", "length": 0})", "length"},
                           {R"({"type": "Cable", "particles": 1})", "particles"},
                           {R"({"type": "Cable", "links": 1})", "links"},
                           {R"({"type": "Cable", "stiffness": -1})", "stiffness"},
                           {R"({"type": "Cable", "ropeDamping": 2})", "ropeDamping"},
                           {R"({"type": "CableSolver", "iterations": 0})", "iterations"},
                           {R"({"type": "CableBody", "ofset": [0, 1, 0]})", "ofset"}}) {
        const std::string error = test::LoadErrorOfComponent(world, bad.component);
        ASSERT_FALSE(error.empty()) << bad.component;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(bad.expected), std::string::npos) << error;
    }
}

TEST(CableRibbon, TheSmoothCurvePassesThroughEveryRopePoint) {
    const glm::vec3 bent[] = {{0, 1, 0}, {1, 0.5f, 0}, {2, 0.3f, 1}, {3, 0.6f, 1}, {4, 1, 0}};
    std::vector<glm::vec3> smooth;
    // Four pieces for each of the 4 gaps between 5 points, and one closing point, make 17. Rope
    // point i therefore lands at index 4i, which the loop compares exactly.
    SmoothCablePoints(bent, smooth, 4);
    ASSERT_EQ(smooth.size(), 4u * 4u + 1u);
    for (size_t i = 0; i < std::size(bent); ++i)
        EXPECT_EQ(smooth[i * 4], bent[i]) << "point " << i;
    const glm::vec3 straight[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // The same vector is used again, so the call must replace its contents: leftover points of the
    // bent curve would fail the check on y and z.
    SmoothCablePoints(straight, smooth, 3);
    for (const glm::vec3& p : smooth)
        EXPECT_NEAR(glm::length(glm::vec2(p.y, p.z)), 0.0f, 1e-6f) << "a straight rope stays straight";
}

} // namespace
} // namespace hh
