/*
 * Tests the cable solver in two parts. The array tests check its list of cables: order, repeats,
 * and who lets go when a cable or a solver is destroyed or a cable changes solver. The rope tests
 * step a rig in which a hand, placed by the test, drags a weight, and check stretch, speed and
 * recovery from a NaN position.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/kits/Cable.h"
#include "engine/kits/CableBody.h"
#include "engine/kits/CableSolver.h"
#include "engine/physics/Rigidbody.h"
#include "support/CableRig.h"

namespace hh {
namespace {

using test::CableRig;

// Copies the solver's cables so that one comparison checks both the members and their order.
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

    EXPECT_TRUE(solver.RemoveCable(*a));
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{b, c})) << "releasing the first leaves the others in order";
    EXPECT_FALSE(solver.RemoveCable(*a)) << "a second remove";
    EXPECT_FALSE(solver.Contains(*a));
    EXPECT_EQ(a->Solver(), nullptr);

    // The second c is dropped, so b and a close up behind the first. The cable a was removed above
    // and joins again through this list.
    Cable* const list[] = {c, nullptr, b, c, a};
    solver.SetCables(list);
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{c, b, a})) << "nulls skipped, a repeat kept at its first place";

    rig.world.Destroy(b->Owner());
    rig.Run(1);
    EXPECT_EQ(Array(solver), (std::vector<Cable*>{c, a})) << "a destroyed cable leaves by itself";
}

TEST(CableSolverArray, ACableJoiningAnotherSolverLeavesTheFirst) {
    CableRig rig;
    Cable* cable = rig.AddDrag({0, 1, 0}, 5).cable;
    CableSolver& other = rig.world.CreateObject("Other Solver").AddComponent<CableSolver>();
    // The cable is still in the rig's solver here; joining the second must take it out of the
    // first without a RemoveCable call.
    EXPECT_TRUE(other.AddCable(*cable));
    EXPECT_EQ(rig.solver->CableCount(), 0u);
    EXPECT_EQ(Array(other), (std::vector<Cable*>{cable}));
    rig.world.Destroy(other.Owner());
    rig.Run(1);
    EXPECT_EQ(cable->Solver(), nullptr) << "a destroyed solver lets go of its cables";
    // A cable let go by a dying solver has to be fit to join another.
    EXPECT_TRUE(rig.solver->AddCable(*cable));
}

/// Hands walk at a speed and the rope stays near its rest length once taut.
TEST(CableSolverRope, StaysWithinAFewPerCentOfItsLengthBehindAFastLeader) {
    struct Case {
        float speed;
        float mass;
    };
    // One set of limits serves a light and a very heavy weight, so stretch must not grow with the
    // mass.
    for (const Case c : {Case{10, 2}, Case{10, 100}, Case{5, 30}}) {
        CableRig rig;
        CableRig::Drag drag = rig.AddDrag({0, 1, 0}, c.mass);
        const float length = drag.cable->Settings().length;
        float longest = 0.0f;
        for (int step = 0; step < 250; ++step) {
            // The position is worked out from the step number, not added up, so the hand keeps an
            // exact speed whatever the weight does.
            drag.hand->GetTransform().SetPosition({0, 1, c.speed * Clock::kFixedDelta * static_cast<float>(step)});
            rig.Run(1);
            if (step > 50) // the first second takes up the slack
                longest = std::max(longest, glm::distance(drag.hand->GetTransform().Position(),
                                                          drag.weight->GetTransform().Position() + glm::vec3(0, 0.3f, 0)));
        }
        EXPECT_LT(longest, length * 1.06f) << "speed " << c.speed << " mass " << c.mass;
        // `longest` is a maximum, so this asks that the rope was pulled nearly straight at least
        // once after the start. The velocity check below is what covers the last step.
        EXPECT_GT(longest, length * 0.9f) << "the weight keeps trailing: speed " << c.speed << " mass " << c.mass;
        EXPECT_NEAR(drag.body->Velocity().z, c.speed, c.speed * 0.1f) << "it keeps up: mass " << c.mass;
        EXPECT_LT(drag.cable->RopeLength(), length * 1.06f);
    }
}

TEST(CableSolverRope, ANonFiniteLeaderResetsTheRopeLogsOnceAndNeverReachesTheBody) {
    CableRig rig;
    CableRig::Drag drag = rig.AddDrag({0, 1, 0}, 10);
    // The rope needs points before the NaN arrives, or the empty list checked later would prove
    // nothing.
    rig.Run(10);
    ASSERT_FALSE(drag.cable->Points().empty());
    // The error count is not the rig's own, so the test compares against its value beforehand.
    const int errors = Log::ErrorCount();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    drag.hand->GetTransform().SetPosition({nan, 1, 0});
    // The NaN stays in place for all twenty steps, so logging on each step would add 20 errors
    // instead of 1.
    rig.Run(20);
    EXPECT_EQ(Log::ErrorCount(), errors + 1) << "logged once, not every step";
    EXPECT_TRUE(drag.cable->Points().empty()) << "no rope drawn through a NaN";
    EXPECT_TRUE(test::IsFinite(drag.weight->GetTransform().Position()));
    EXPECT_TRUE(test::IsFinite(drag.body->Velocity()));

    // Nothing is added again or reset by the test: a finite position alone must bring the rope
    // back.
    drag.hand->GetTransform().SetPosition({0, 1, 4});
    rig.Run(50);
    ASSERT_EQ(drag.cable->Points().size(), 12u) << "the rope comes back with a finite leader";
    for (const glm::vec3& p : drag.cable->Points())
        EXPECT_TRUE(test::IsFinite(p));
    EXPECT_GT(drag.weight->GetTransform().Position().z, 0.0f) << "and pulls again";
}

} // namespace
} // namespace hh
