/*
 * Checks what a character may carry and what becomes of its weights when they are released,
 * removed or lose their character, along with its links to model, title and animator. Take shows a
 * weight and runs the ordinary pick-up, which ties a cable and puts the weight into the
 * character's group for its kind, or refuses it when the mass would be too great. Tests then
 * compare the groups and their total mass with the weight's owner and availability and with the
 * rig's cable count.
 */
#include "game/entities/Character.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Haulers.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/entities/CharacterHUD.h"
#include "game/entities/PlayerHuman.h"
#include "game/entities/Weight.h"
#include "support/WeightRig.h"

namespace hh::game {
namespace {

using hh::test::WeightRig;
using test::Hauler;

/// One character per case, each taking its weights up the way a partner does.
struct CharacterFixture : ::testing::Test {
    WeightRig rig;
    // Shared by characters and weights, so no two things made here get the same number or the same
    // x position.
    int nextId = 100;

    Hauler& NewHauler(int64_t strength = 100) {
        const int id = nextId++;
        // Neighbours stand 2 apart: number 100 gives x = -20 and 101 gives -18. Characters are at
        // z 20 and weights at z -20.
        return rig.ShowCharacter<Hauler>(id, strength, {float(id) * 2.0f - 220.0f, 0, 20});
    }
    // The pick-up can be refused. The weight is returned all the same, so a caller that goes near
    // the capacity has to check its owner.
    Weight& Take(Character& character, int kind) {
        const int slot = nextId++;
        Weight& weight = rig.ShowWeight(kind, {float(slot) * 2.0f - 220.0f, 0, -20});
        weight.PickedUpByCharacter(character);
        return weight;
    }
};

// The mass and the kind are asked about separately, as either can refuse while the other still
// allows: three dumbbells leave plenty of mass but no room for a fourth.
struct CapacityCase {
    const char* name;
    std::vector<int> carried;
    int release;       ///< group released afterwards, or -1
    int64_t addWeight; ///< mass asked about with CanCarryMore
    bool carries;
    int kind; ///< kind asked about with CanAddWeight
    bool adds;
};

// Strength 100 at level 0 carries exactly 144; every kind of the rig may be summoned 3 times.
TEST_F(CharacterFixture, CapacityChecksByMassAndByKind) {
    // The rig's masses are 2 for a dumbbell, 30 for a barbell and 100 for a tyre. A tyre leaves
    // 144 - 100 = 44, so 44 fits and 45 doesn't; with a barbell as well, releasing group 0, the
    // tyre, leaves 144 - 30 = 114.
    const CapacityCase cases[] = {
        {"nothing carried, the whole capacity", {}, -1, 144, true, WeightRig::Dumbbell, true},
        {"exact fit", {WeightRig::Tyre}, -1, 44, true, WeightRig::Tyre, true},
        {"one over", {WeightRig::Tyre}, -1, 45, false, WeightRig::Tyre, true},
        {"below the kind's limit", {WeightRig::Dumbbell, WeightRig::Dumbbell}, -1, 140, true, WeightRig::Dumbbell,
         true},
        {"at the kind's limit", {WeightRig::Dumbbell, WeightRig::Dumbbell, WeightRig::Dumbbell}, -1, 138, true,
         WeightRig::Dumbbell, false},
        {"another kind's group is full", {WeightRig::Dumbbell, WeightRig::Dumbbell, WeightRig::Dumbbell}, -1, 0, true,
         WeightRig::Barbell, true},
        {"after a release the mass is free again", {WeightRig::Tyre, WeightRig::Barbell}, 0, 114, true,
         WeightRig::Tyre, true},
        {"after a release, still one over", {WeightRig::Tyre, WeightRig::Barbell}, 0, 115, false, WeightRig::Tyre,
         true},
        {"after a release the kind has room", {WeightRig::Dumbbell, WeightRig::Dumbbell, WeightRig::Dumbbell}, 0, 0,
         true, WeightRig::Dumbbell, true},
    };
    for (const CapacityCase& c : cases) {
        // A new hauler for each case, so weights from earlier cases don't count towards its mass
        // or its groups.
        Hauler& hauler = NewHauler();
        for (int kind : c.carried)
            Take(hauler, kind);
        if (c.release >= 0)
            hauler.ReleaseOneWeight(c.release);
        EXPECT_EQ(hauler.CanCarryMore(c.addWeight), c.carries) << c.name;
        EXPECT_EQ(hauler.CanAddWeight(c.kind), c.adds) << c.name;
    }
}

TEST_F(CharacterFixture, APickUpIsRefusedBeyondTheCapacityAndTheWeightKeepsWaiting) {
    Hauler& hauler = NewHauler();
    Take(hauler, WeightRig::Tyre);
    Take(hauler, WeightRig::Barbell);
    // 100 + 30 = 130 is already carried and another 100 would make 230, over the 144 allowed. The
    // refusal must leave no trace on the weight: no owner, no cable, not marked as picked up.
    Weight& tooMuch = Take(hauler, WeightRig::Tyre);
    EXPECT_EQ(hauler.GetTotalMass(), 130);
    EXPECT_EQ(hauler.tooHeavy, 1);
    EXPECT_FALSE(tooMuch.WeightData()->IsPickedUp());
    EXPECT_EQ(tooMuch.OwnerPlayer(), nullptr);
    EXPECT_EQ(tooMuch.Cable(), nullptr);
    EXPECT_EQ(rig.CableCount(), 2u);
}

TEST_F(CharacterFixture, WeightsGroupByKindInTheOrderKindsArrived) {
    Hauler& hauler = NewHauler();
    Weight& a1 = Take(hauler, WeightRig::Dumbbell);
    Weight& b = Take(hauler, WeightRig::Barbell);
    Weight& a2 = Take(hauler, WeightRig::Dumbbell);
    ASSERT_EQ(hauler.CurrentWeights().size(), 2u);
    // a2 arrived after the barbell but joins the dumbbells' existing group, so group indexes
    // follow the first weight of each kind.
    EXPECT_EQ(hauler.CurrentWeights()[0], (std::vector<Weight*>{&a1, &a2}));
    EXPECT_EQ(hauler.CurrentWeights()[1], (std::vector<Weight*>{&b}));
    EXPECT_EQ(hauler.GetTotalMass(), 34);

    EXPECT_EQ(hauler.RemoveOneWeightAtIndex(0), &a2) << "the last of the group";
    EXPECT_EQ(a2.Cable() != nullptr, true) << "its cable and entity are left alone";
    EXPECT_TRUE(a2.Available());
    EXPECT_EQ(a2.OwnerPlayer(), nullptr) << "but it has no owner any more";
    // Only indexes 0 and 1 exist here. An index outside the groups returns null and leaves the
    // mass as it was.
    EXPECT_EQ(hauler.RemoveOneWeightAtIndex(2), nullptr);
    EXPECT_EQ(hauler.RemoveOneWeightAtIndex(-1), nullptr);
    EXPECT_EQ(hauler.GetTotalMass(), 32);

    // a1 is the last dumbbell left, so its group disappears and later groups move down. An index
    // kept from before a removal may then mean another kind.
    hauler.RemoveWeight(a1);
    ASSERT_EQ(hauler.CurrentWeights().size(), 1u) << "an emptied group goes";
    EXPECT_EQ(hauler.CurrentWeights()[0], (std::vector<Weight*>{&b})) << "the next group moves to index 0";
    EXPECT_FALSE(a1.Available());
    EXPECT_EQ(hauler.GetTotalMass(), 30);
}

TEST_F(CharacterFixture, RemovingAWeightItDoesNotDragStillHidesItAndDropsItsCable) {
    Hauler& hauler = NewHauler();
    Hauler& other = NewHauler();
    Weight& mine = Take(hauler, WeightRig::Barbell);
    Weight& theirs = Take(other, WeightRig::Barbell);
    // Asked of the wrong character on purpose: the weight is still hidden, and it is its real
    // owner that loses the 30, while this one keeps its own barbell and mass.
    hauler.RemoveWeight(theirs);
    EXPECT_EQ(hauler.CurrentWeights().size(), 1u);
    EXPECT_EQ(hauler.GetTotalMass(), 30);
    EXPECT_FALSE(theirs.Available());
    EXPECT_EQ(theirs.Cable(), nullptr);
    EXPECT_TRUE(other.CurrentWeights().empty()) << "a hidden weight leaves its own character's groups too";
    EXPECT_EQ(other.GetTotalMass(), 0);
    EXPECT_TRUE(mine.Available());
    EXPECT_EQ(rig.CableCount(), 1u);
}

TEST_F(CharacterFixture, RemoveAllWeightsHidesEveryWeightAtTheOrigin) {
    Hauler& hauler = NewHauler();
    std::vector<Weight*> taken{&Take(hauler, WeightRig::Dumbbell), &Take(hauler, WeightRig::Tyre),
                               &Take(hauler, WeightRig::Dumbbell)};
    // Lets the simulation run with the cables attached, so the weights are removed in the middle
    // of being dragged. None of them started at the origin, so the position checked below comes
    // from the removal.
    rig.RunFor(0.5f);
    hauler.RemoveAllWeights();
    EXPECT_TRUE(hauler.CurrentWeights().empty());
    EXPECT_EQ(hauler.GetTotalMass(), 0);
    EXPECT_EQ(rig.CableCount(), 0u);
    for (Weight* weight : taken) {
        EXPECT_FALSE(weight->Available());
        EXPECT_EQ(weight->CachedTransform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(weight->Cable(), nullptr);
        EXPECT_EQ(weight->OwnerPlayer(), nullptr);
    }
}

TEST_F(CharacterFixture, ReleasingAGroupThatDoesNotExistChangesNothing) {
    Hauler& hauler = NewHauler();
    Weight& weight = Take(hauler, WeightRig::Dumbbell);
    // One group exists, so 1 is just past the end and -1 just before the start.
    hauler.ReleaseOneWeight(1);
    hauler.ReleaseOneWeight(-1);
    EXPECT_EQ(hauler.GetTotalMass(), 2);
    EXPECT_TRUE(weight.Available());
    EXPECT_EQ(rig.CableCount(), 1u);
}

TEST_F(CharacterFixture, SummoningAFullKindSaysSoAndBelowTheLimitNothingHappens) {
    Hauler& hauler = NewHauler();
    for (int i = 0; i < 2; ++i)
        Take(hauler, WeightRig::Dumbbell);
    hh::test::TempDir logs;
    ASSERT_TRUE(Log::Init(logs.Path()));
    // Two dumbbells are held and the limit is 3, so this call must log nothing. After the third is
    // taken the same call is refused, which gives the single line searched for below.
    hauler.SummonWeight(WeightRig::Dumbbell);
    Take(hauler, WeightRig::Dumbbell);
    hauler.SummonWeight(WeightRig::Dumbbell);
    Log::Shutdown();
    const std::string logged = hh::test::ReadFile(logs / "haulhero.log");
    const std::string line = "Can not carry more: 28000";
    const size_t first = logged.find(line);
    EXPECT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find(line, first + 1), std::string::npos) << "only the summon at the limit is refused";
}

TEST_F(CharacterFixture, AShownCharacterBindsItsHumanModelAndTitle) {
    // Overrides the hook that a finished repetition calls, so the test can see the call travel
    // from the model to the subclass.
    struct Squatter : Hauler {
        void OnBackSquatComplete() override { ++repetitions; }
        int repetitions = 0;
    };
    Squatter& squatter = rig.ShowCharacter<Squatter>(50, 100, {0, 0, 0});
    ASSERT_NE(squatter.Human(), nullptr);
    EXPECT_EQ(squatter.Human()->Owner().Name(), "Human");
    ASSERT_NE(squatter.PlayerHuman(), nullptr);
    ASSERT_EQ(squatter.WorkoutEquipments().size(), 1u);
    EXPECT_EQ(squatter.WorkoutEquipments()[0]->Name(), "Bar");
    ASSERT_NE(squatter.CharacterHUD(), nullptr);
    EXPECT_EQ(squatter.CharacterHUD()->PlayerData(), squatter.PlayerData()) << "the title shows the record's";
    squatter.PlayerHuman()->BackSquatComplete();
    EXPECT_EQ(squatter.repetitions, 1) << "the model's repetition reaches the subclass";
    EXPECT_TRUE(squatter.CurrentWeights().empty());
}

TEST_F(CharacterFixture, TheAnimatorFollowsTheRecordAndTheDragging) {
    Hauler& hauler = NewHauler();
    ASSERT_NE(hauler.HumanAnimator(), nullptr);
    const Animator& animator = *hauler.HumanAnimator();
    hauler.PlayerData()->SetIsRunning(true);
    // The record's flags reach the animator through this call, so each change is followed by one
    // before the animator is read.
    hauler.UpdateAnimation();
    EXPECT_TRUE(animator.GetBool("isRunning"));
    EXPECT_FALSE(animator.GetBool("isTrainning"));
    EXPECT_FALSE(animator.GetBool("isDragging"));
    // Dragging has no flag set by the test: it turns true because the hauler now has a weight.
    Take(hauler, WeightRig::Dumbbell);
    hauler.PlayerData()->SetIsRunning(false);
    hauler.PlayerData()->SetIsTrainning(true);
    hauler.UpdateAnimation();
    EXPECT_FALSE(animator.GetBool("isRunning"));
    EXPECT_TRUE(animator.GetBool("isTrainning"));
    EXPECT_TRUE(animator.GetBool("isDragging"));
}

TEST_F(CharacterFixture, AHiddenCharacterLetsGoOfItsWeights) {
    Hauler& hauler = NewHauler();
    Weight& weight = Take(hauler, WeightRig::Tyre);
    // Hiding goes through the entity system and not through a removal call on the hauler, and must
    // still free the weight, its owner link and its cable.
    rig.entities->HideEntity(hauler.Id());
    EXPECT_FALSE(weight.Available());
    EXPECT_EQ(weight.OwnerPlayer(), nullptr);
    EXPECT_EQ(rig.CableCount(), 0u);
}

} // namespace
} // namespace hh::game
