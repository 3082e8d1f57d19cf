/*
 * Boots the game into its first level and checks that the player, the main form, the trigger zones
 * and the save agree as things happen. SetUp ticks until the level, its player, its battery record
 * and a waiting weight exist. A test then changes live records, teleports the player into a zone
 * or calls a form slot, and compares the live records with the saved data. It ticks first where
 * physics, entity loading or the frame end has to react; direct calls to the player skip that
 * wait. The fixture's pointers belong to the first level, so a test that goes on into the next one
 * fetches the game again.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/kits/InputAxes.h"
#include "engine/kits/Joystick.h"
#include "engine/nav/NavMesh.h"
#include "framework/entity/EntityManager.h"
#include "framework/scene/SceneManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/BatteryData.h"
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/data/RewardItemData.h"
#include "engine/storage/SaveStore.h"
#include "game/data/UserGameDataComponent.h"
#include "game/data/WeightData.h"
#include "game/entities/Level.h"
#include "game/entities/Map.h"
#include "game/entities/PartnerControl.h"
#include "game/entities/Player.h"
#include "game/entities/Region.h"
#include "game/entities/Weight.h"
#include "game/entities/WeightSpawnerNormal.h"
#include "game/flow/BootedGame.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/EntityExtension.h"
#include "game/flow/ProcedureMain.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ui/PowerUpButton.h"
#include "engine/render/WorldLabel.h"
#include "game/entities/ZoneHints.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/core/QuorvelManager.h"
#include "support/ServicesHarness.h"
#include "support/UiScreenBoxes.h"

namespace hh::game {
namespace {

using test::PlayingGame;

/// A partner's entity as the player sees it: it counts what it is asked.
class TestPartner final : public Character, public PartnerControl {
public:
    int runs = 0;
    // Holds the last value passed rather than a count, so the same field shows both the switch on
    // when the player enters the partner zone and the switch off when it leaves.
    bool cameraActive = false;
    void RunTasks() override { ++runs; }
    void SetCameraActive(bool active) override { cameraActive = active; }
};

/// The first level of an empty save, built up to its battery, with the player standing at its born point.
class PlayerInLevel : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the bodies can use the pointers
    // below without checking them. The map and form are read after the wait because they hang off
    // a game that does not exist at boot.
    void SetUp() override {
        m_Root = &m_Booted.Start();
        ASSERT_TRUE(m_Booted.TickUntil(
            [&] {
                // Looked up anew on each poll: there is no playing game during the first ticks,
                // and a weight turns up later than the records do.
                const DefaultGame* game = PlayingGame(*m_Root);
                return game && game->Player() && game->BatteryData() && WaitingWeight();
            },
            300));
        m_Game = PlayingGame(*m_Root);
        m_Player = m_Game->Player();
        m_Map = m_Game->Level()->Map();
        m_Form = m_Game->MainForm();
        ASSERT_NE(m_Form, nullptr);
    }

    PlayerData& Data() { return *m_Player->PlayerData(); }
    // Reads through the global entry point, so it is the same component that the running game
    // saves with.
    UserGameDataComponent& Saved() { return *GameEntry::UserGameData(); }
    /// Teleports the player (its physics follows) and lets the triggers see it.
    void StandAt(const glm::vec3& position) {
        m_Player->CachedTransform().SetPosition(position);
        // Zone callbacks run during these ticks, so whatever an entry should find, such as Power
        // or a battery level, has to be set before the call.
        m_Booted.Tick(3);
    }
    void StandOutside() { StandAt(m_Map->BornPoint()->Position()); }
    /// A shown weight waiting in its spawner, or null.
    Weight* WaitingWeight() {
        // The list mixes entities of different kinds, so the cast does the filtering. A weight
        // without a record or already picked up is passed over. The first match wins, so a test
        // that needs a certain kind has to search by type id itself.
        for (const fw::FrameworkEntity* entity : m_Root->Entity().GetAllLoadedEntities())
            if (auto* weight = dynamic_cast<Weight*>(&entity->Logic()))
                if (weight->WeightData() && !weight->WeightData()->IsPickedUp())
                    return weight;
        return nullptr;
    }
    /// Power and Strength set as the game does.
    void Give(int64_t power, int64_t strength) {
        // UpdatePlayerPower takes the new total, while UpdatePlayerStrength takes a gain. That is
        // why Strength is written straight to the record here: Give(0, 30) leaves exactly 30
        // whatever was held before.
        m_Player->UpdatePlayerPower(power, false);
        Data().SetStrength(strength);
    }

    // Declared first and so destroyed last. The raw pointers after it are borrowed from the game
    // it runs and own nothing.
    test::BootedGame m_Booted;
    fw::FrameworkRoot* m_Root = nullptr;
    DefaultGame* m_Game = nullptr;
    Player* m_Player = nullptr;
    Map* m_Map = nullptr;
    UIMainForm* m_Form = nullptr;
};

// Compares pointers rather than values: the form, the player and the game mode must share the very
// same records, or a change made through one would not be seen by the others.
TEST_F(PlayerInLevel, IsTheLevelsPlayerWiredToTheFormAndTheMap) {
    EXPECT_EQ(m_Player->Id(), 1);
    EXPECT_EQ(m_Player->MainForm(), m_Form);
    EXPECT_EQ(m_Form->PlayerData, m_Player->PlayerData());
    EXPECT_EQ(m_Form->BatteryData, m_Game->BatteryData());
    EXPECT_EQ(m_Form->LevelData, m_Game->LevelData());
    EXPECT_EQ(m_Player->BatteryData, m_Game->BatteryData());
    EXPECT_EQ(m_Player->GuideArrowTargetPull, &m_Map->WeightSpawners()[0]->GetTransform());
    EXPECT_EQ(m_Player->GuideArrowTargetFinishLine, m_Map->BatteryZone());
    EXPECT_EQ(m_Player->GuideArrowTargetNextLevel, m_Map->NextLevelZone());
    for (Transform* zone : {m_Map->WorkoutZonePlayer(), m_Map->WorkoutZonePartner(), m_Map->BatteryZone(),
                            m_Map->NextLevelZone()})
        EXPECT_EQ(zone->Owner().GetComponent<Region>()->Player(), m_Player) << zone->Owner().Name();
    EXPECT_EQ(m_Game->BatteryData()->Level(), 0) << "an empty save has no battery yet";
    EXPECT_EQ(m_Game->BatteryData()->Position(), m_Map->BatteryZone()->Position());
    // Fatal, because the loop below indexes the list with 0 and 1.
    ASSERT_EQ(m_Game->PartnerDatas().size(), 2u);
    EXPECT_EQ(m_Player->PartnerDatas, m_Game->PartnerDatas());
    EXPECT_EQ(m_Form->Partners(), m_Game->PartnerDatas());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PartnerData& partner = *m_Game->PartnerDatas()[static_cast<size_t>(i)];
        // Ids count downwards here: a battery with id -5 is followed by partners -6 and -7. The
        // partner records therefore have to be created straight after the battery's, in index
        // order.
        EXPECT_EQ(partner.Id(), m_Game->BatteryData()->Id() - 1 - i) << "serial ids after the battery's";
        EXPECT_EQ(partner.TypeId(), 18001 + i);
        EXPECT_FALSE(partner.IsUnlocked()) << "an empty save";
        EXPECT_EQ(partner.Position(), m_Map->PartnerPositions()[static_cast<size_t>(i)]->Position());
        EXPECT_EQ(partner.GetLevelData(), m_Game->LevelData());
    }
    EXPECT_EQ(m_Player->Owner().Layer(), Constant::Layer::PlayerLayerId());
    ASSERT_NE(m_Map->PowerUpArea(), nullptr);
    // The area's scale is taken as its full edge length, so the bounds lie half of it to either
    // side of the centre. With centre x 2 and scale x 8 they are -2 and 6. The second component of
    // the bounds holds world z, not height.
    const glm::vec3 area = m_Map->PowerUpArea()->Position();
    const glm::vec3 size = m_Map->PowerUpArea()->LocalScale();
    EXPECT_EQ(m_Player->PowerUpAreaMin, glm::vec2(area.x - size.x / 2, area.z - size.z / 2));
    EXPECT_EQ(m_Player->PowerUpAreaMax, glm::vec2(area.x + size.x / 2, area.z + size.z / 2));
}

TEST_F(PlayerInLevel, PowerUpsLandOnTheIslandsGround) {
    // A mesh that is already there is kept. Without one the ground check below would have nothing
    // to ask, so it is baked first.
    if (!m_Booted.Navigation().Mesh()) {
        ASSERT_TRUE(m_Booted.Navigation().Bake());
    }
    for (const glm::vec3 corner : {glm::vec3(16, 0, -13), glm::vec3(-16, 0, 24)}) {
        StandAt(corner);
        for (int i = 0; i < 20; ++i) {
            // The pair of calls must leave a current item behind, since its record is read right
            // after without a check. Twenty rounds at each of two far-apart places give forty
            // positions to examine.
            m_Player->UpdateGenRewardItem(25.0f);
            m_Player->UpdateGenRewardItem(0.0f);
            const glm::vec3 p = m_Player->CurrentActiveRewardItemData()->Position();
            EXPECT_GE(p.x, m_Player->PowerUpAreaMin.x);
            EXPECT_LE(p.x, m_Player->PowerUpAreaMax.x);
            // The y of the area bounds is compared with the item's z, because the bounds are
            // two-dimensional and leave height out.
            EXPECT_GE(p.z, m_Player->PowerUpAreaMin.y);
            EXPECT_LE(p.z, m_Player->PowerUpAreaMax.y);
            ASSERT_TRUE(m_Booted.Navigation().Mesh()->NearestPoint(p))
                << "reachable ground at " << p.x << ", " << p.z;
        }
    }
}

TEST_F(PlayerInLevel, ScreensReadTheLivePlayersPowerAndStrengthAndTheFrameEndSavesThem) {
    Data().SetPower(12345);
    Data().SetStrength(77);
    // No tick lies between the write and this read, so the getters must see the live record at
    // once. Just the write to storage waits for the end of the frame, which the unsaved flag shows
    // before and after the tick.
    EXPECT_EQ(Saved().GetPower(), 12345);
    EXPECT_EQ(Saved().GetStrength(), 77);
    EXPECT_TRUE(Saved().HasUnsavedChanges()) << "not saved in the middle of the frame";
    m_Booted.Tick(1);
    EXPECT_FALSE(Saved().HasUnsavedChanges());
}

struct BatteryZoneCase {
    const char* name;
    int32_t level;
    int64_t stored;
    bool offered;
    // The player enters with 0 Power, so this is also the amount taken from the battery.
    int64_t powerAfter;
};

TEST_F(PlayerInLevel, TheBatteryZoneCollectsAndOffersTheUpgradeOnlyForABattery) {
    const BatteryZoneCase cases[] = {
        {"no battery yet", 0, 0, false, 0},
        {"an empty battery", 1, 0, true, 0},
        {"a battery holding 200", 1, 200, true, 200},
    };
    for (const BatteryZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The zone acts on entry, so the player has to be outside before it can enter again for
        // the next row.
        StandOutside();
        Give(0, 1);
        BatteryData& battery = *m_Game->BatteryData();
        // The battery is set up before the player steps in, because stepping in is what collects.
        // In the last row, level 1 with 200 stored turns 0 Power into 200 and leaves 0 in the
        // store, and both numbers must show in the saved data too.
        battery.SetLevel(c.level);
        battery.SetStoredPower(c.stored);
        StandAt(m_Map->BatteryZone()->Position());
        EXPECT_EQ(m_Form->ShowBatteryUpgradeUI, c.offered);
        EXPECT_EQ(Data().Power(), c.powerAfter);
        EXPECT_EQ(Saved().GetLocalUserGameData().Power, c.powerAfter);
        EXPECT_EQ(battery.StoredPower(), c.level > 0 ? 0 : c.stored);
        EXPECT_EQ(Saved().GetUserBatteryGameData().StoredPower, battery.StoredPower());
        StandOutside();
        EXPECT_FALSE(m_Form->ShowBatteryUpgradeUI) << "leaving withdraws the offer";
    }
}

struct PurchaseCase {
    const char* name;
    std::function<int64_t(PlayerInLevel&)> cost;
    int64_t shortBy; ///< Power held = cost − shortBy
    bool bought;
};

TEST_F(PlayerInLevel, APurchaseIsMadeWithExactlyItsCostAndNotWithOneLess) {
    // This record takes the place of the level's partners for the test. It is already unlocked, so
    // the slot under test is the upgrade and not the unlock.
    auto partner = std::make_shared<PartnerData>(-900, 18001, 3, true);
    m_Player->PartnerDatas = {partner};
    // Slot 0 of the save has to follow the new record as well, or the checks on
    // GetUserPartnerGameData(0) would read the level's own partner.
    Saved().WatchPartner(0, partner);
    m_Game->BatteryData()->SetLevel(2);
    for (bool battery : {true, false})
        for (int64_t shortBy : {int64_t{0}, int64_t{1}}) {
            SCOPED_TRACE(testing::Message() << (battery ? "battery" : "partner") << " short by " << shortBy);
            // Read afresh in each round, because the round before may have bought a level and the
            // price belongs to the next one.
            const int64_t cost = battery ? m_Game->BatteryData()->NextLevelPower() : partner->NextLevelPower();
            // With a cost of 1, being one short would mean holding 0 Power, which is also what a
            // purchase leaves, and the two outcomes would look alike.
            ASSERT_GT(cost, 1);
            const int32_t levelBefore = m_Game->BatteryData()->Level();
            const int64_t partnerBefore = partner->Strength();
            Give(cost - shortBy, 10);
            // Brings the counter in line with the Power just given, so that the later check on it
            // shows whether the purchase itself refreshed it.
            m_Form->UpdatePowerUI();
            if (battery)
                m_Form->OnClickBatteryUpgrade();
            else
                m_Form->OnClickPartnerUpgrade(0);
            const bool bought = shortBy == 0;
            // At a cost of 100, holding 100 ends at 0 with one level more, and holding 99 stays at
            // 99 with the level unchanged.
            EXPECT_EQ(Data().Power(), bought ? 0 : cost - shortBy);
            EXPECT_EQ(Saved().GetLocalUserGameData().Power, Data().Power());
            EXPECT_EQ(m_Form->ShownPower(), Data().Power()) << "a purchase refreshes the power counter";
            if (battery) {
                EXPECT_EQ(m_Game->BatteryData()->Level(), levelBefore + (bought ? 1 : 0));
                EXPECT_EQ(Saved().GetUserBatteryGameData().Level, m_Game->BatteryData()->Level());
            } else {
                EXPECT_EQ(partner->Strength(), partnerBefore + (bought ? 1 : 0));
                EXPECT_EQ(Saved().GetUserPartnerGameData(0).Strength, partner->Strength());
                EXPECT_TRUE(Saved().GetUserPartnerGameData(0).IsUnlocked);
            }
        }
    Give(0, 10);
    // The player's list holds a single partner here, so 1 is just past its end and -1 lies before
    // its start. Both calls have to return without touching anything.
    m_Form->OnClickPartnerUpgrade(1); // names no partner
    m_Form->OnClickPartnerUpgrade(-1);
    EXPECT_EQ(Data().Power(), 0);
}

// Power is 0 throughout, so neither the unlock nor the battery that comes with it can have been
// paid for with Power. Strength is the sole condition.
TEST_F(PlayerInLevel, UnlockingAPartnerNeedsItsStrengthAndGrantsTheFirstBatteryFree) {
    const std::shared_ptr<PartnerData> partner = m_Game->PartnerDatas().at(0);
    const int32_t required = partner->UnlockRequired();
    ASSERT_GT(required, 1);
    Give(0, required - 1);
    m_Form->OnClickPartnerUnlock(0);
    EXPECT_FALSE(partner->IsUnlocked()) << "one Strength short";
    EXPECT_EQ(m_Game->BatteryData()->Level(), 0);
    Give(0, required);
    m_Form->OnClickPartnerUnlock(0);
    EXPECT_TRUE(partner->IsUnlocked());
    EXPECT_TRUE(Saved().GetUserPartnerGameData(0).IsUnlocked);
    EXPECT_EQ(m_Game->BatteryData()->Level(), 1) << "the first battery comes free";
    EXPECT_EQ(Saved().GetUserBatteryGameData().Level, 1);
}

TEST_F(PlayerInLevel, APartnersEntityIsAskedThroughItsRecordAndAnAbsentOneIsSkipped) {
    // Stand-ins for the level's partners: one shown with a counting logic, one never shown.
    const auto shown = std::make_shared<PartnerData>(EntityExtension::GenerateSerialId(), 18001, 1, false);
    // Both ids come from the game's own generator, which keeps them apart from the entities the
    // level has already shown. This second record never gets an entity, so a lookup by its id
    // finds none.
    const auto absent = std::make_shared<PartnerData>(EntityExtension::GenerateSerialId(), 18002, 1, false);
    m_Player->PartnerDatas = {shown, absent};
    // The save must watch the replacement records too; otherwise the unlock of slot 1 checked at
    // the end would be looked for in the level's own partner.
    Saved().WatchPartner(0, shown);
    Saved().WatchPartner(1, absent);
    m_Root->Entity().ShowEntity<TestPartner>(shown->Id(), AssetUtility::GetEntityAsset("Characters/Player"), "Player",
                                             90, shown);
    // Showing an entity takes some ticks to complete, so its logic may be fetched only after the
    // lookup by id succeeds.
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Root->Entity().GetEntity(shown->Id()) != nullptr; }));
    // The cast needs no check because the entity was shown with this very logic type a few lines
    // above.
    auto& partner = static_cast<TestPartner&>(m_Root->Entity().GetEntity(shown->Id())->Logic());
    StandAt(m_Map->WorkoutZonePartner()->Position());
    EXPECT_TRUE(partner.cameraActive);
    StandOutside();
    EXPECT_FALSE(partner.cameraActive);
    // Enough Strength for both unlocks, so the two calls differ only in whether an entity stands
    // behind the record.
    Give(0, 1000);
    m_Form->OnClickPartnerUnlock(0);
    m_Form->OnClickPartnerUnlock(1);
    EXPECT_EQ(partner.runs, 1) << "the unlocked partner starts working";
    EXPECT_TRUE(absent->IsUnlocked()) << "a record without an entity is still unlocked and saved";
    EXPECT_TRUE(Saved().GetUserPartnerGameData(1).IsUnlocked);
}

// The order matters: the other character is in first, then the player enters, then the other one
// leaves. A zone that reacted to just any body would make the offer too early or withdraw it too
// early, and both are looked at.
TEST_F(PlayerInLevel, ZonesReactToThePlayerAloneNotToAnotherCharacter) {
    auto record = std::make_shared<PlayerData>(7, 18000, 1, 0);
    // The position is set before the entity is shown, so the character appears inside the zone and
    // no later move is needed to bring it there.
    record->SetPosition(m_Map->WorkoutZonePlayer()->Position());
    m_Root->Entity().ShowEntity<Character>(7, AssetUtility::GetEntityAsset("Characters/Player"), "Player", 90, record);
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Root->Entity().GetEntity(7) != nullptr; }));
    m_Booted.Tick(5);
    EXPECT_FALSE(m_Form->ShowWorkoutUI) << "a partner in the workout zone offers the player nothing";
    StandAt(m_Map->WorkoutZonePlayer()->Position());
    EXPECT_TRUE(m_Form->ShowWorkoutUI);
    m_Root->Entity().HideEntity(7);
    m_Booted.Tick(3);
    EXPECT_TRUE(m_Form->ShowWorkoutUI) << "the other one leaving does not close the player's offer";
    StandOutside();
    EXPECT_FALSE(m_Form->ShowWorkoutUI);
    StandAt(m_Map->WorkoutZonePartner()->Position());
    EXPECT_TRUE(m_Form->PartnerPanelShown());
    StandOutside();
    EXPECT_FALSE(m_Form->PartnerPanelShown());
}

TEST_F(PlayerInLevel, EveryTapOfTheTrainButtonAsksForAnInterstitialPaidOrNot) {
    // The publisher layer with interstitials allowed back to back and filled at once.
    hh::test::ServicesHarness publisher({{"InterstitialInterval", 0}, {"SkipFirstInterCall", false}});
    // Two clocks run side by side: Seconds advances the advertising services and Tick advances the
    // game. Each has to be moved on its own for its side to make progress.
    ASSERT_TRUE(publisher.Boot());
    publisher.Seconds(1.0f);
    sdk::MediationSdk& ads = publisher.Root().Mediation();
    StandAt(m_Map->WorkoutZonePlayer()->Position());
    // Exactly the price of one repetition, so the first tap can pay and the second one cannot.
    Give(Data().NextLevelPower(), 1);
    m_Booted.Tick(3); // a fixed step shows the train button
    Button& train = *m_Form->Widgets().m_TrainButton->GetComponent<Button>();
    ASSERT_TRUE(m_Form->Widgets().m_TrainButton->ActiveSelf());

    // Goes through the button's own click event, which also covers the wiring from the widget to
    // the form. The second tap calls the form's handler directly.
    train.OnClick().Invoke();
    EXPECT_TRUE(Data().IsTrainning()) << "the paid repetition starts";
    EXPECT_EQ(ads.ShownCount(sdk::AdFormat::Interstitial), 1) << "the tap asked for an interstitial";
    publisher.Seconds(10.0f); // the interstitial closes
    m_Booted.Tick(60);        // the repetition ends (Power is spent) and the cooldown with it
    // These two conditions make the last step meaningful: with the cooldown over and the Power
    // short, the missing Power is the one reason left for refusing the repetition, yet the shown
    // count still has to go from 1 to 2.
    ASSERT_TRUE(Data().WorkoutReady());
    ASSERT_LT(Data().Power(), Data().NextLevelPower());

    m_Form->OnTrainButtonClicked();
    EXPECT_EQ(ads.ShownCount(sdk::AdFormat::Interstitial), 2) << "a tap without the power still asks";
}

// Ticks are sixtieths of a second. After 42 of them (0.7 s) the 0.6 s repetition is over and paid
// but the cooldown still runs; after 6 more (0.8 s) it has ended. Changing the repetition's length
// or the cooldown moves both checkpoints.
TEST_F(PlayerInLevel, EachTapOfTheTrainButtonPlaysOneRepetitionPacedByTheCooldown) {
    StandAt(m_Map->WorkoutZonePlayer()->Position());
    const int64_t cost = Data().NextLevelPower();
    // Power for two repetitions at the first price, so the second tap is turned down by the
    // cooldown and not for want of Power. One repetition then leaves exactly one price.
    Give(2 * cost, 1);
    m_Form->OnTrainButtonClicked();
    EXPECT_TRUE(Data().IsTrainning());
    EXPECT_FALSE(Data().WorkoutReady());
    m_Form->OnTrainButtonClicked(); // during the cooldown: nothing
    m_Booted.Tick(42);               // 0.7 s: the repetition (0.6 s at speed 1.5) has ended, the cooldown has not
    EXPECT_EQ(Data().Strength(), 2);
    EXPECT_EQ(Data().Power(), cost);
    EXPECT_FALSE(Data().WorkoutReady());
    EXPECT_TRUE(Data().IsTrainning()) << "between repetitions the player holds its pose";
    m_Booted.Tick(6);
    EXPECT_TRUE(Data().WorkoutReady()) << "the cooldown's end readies the next tap";
    EXPECT_EQ(Data().Strength(), 2) << "one tap, one repetition";
    EXPECT_EQ(m_Game->Tally().Repetitions, 1);
    // The saved data must already hold the result without any explicit save call in the test.
    const UserGameData saved = Saved().GetLocalUserGameData();
    EXPECT_EQ(saved.Strength, 2);
    EXPECT_EQ(saved.Power, cost);
}

struct RepetitionCase {
    const char* name;
    int64_t shortBy;      ///< Power held = cost − shortBy when tapping
    int64_t spentMeanwhile; ///< Power spent while the repetition runs
    int ends;             ///< repetition-end events that arrive
    // Whether the tap put the player into training, which is decided by the Power held at that
    // moment.
    bool started;
    // Whether the repetition took its price and gave its Strength. A repetition can start and
    // still not be paid, as when Power is spent while it runs.
    bool paid;
};

TEST_F(PlayerInLevel, ARepetitionCostsItsPriceAndGivesOneStrengthAtMostOnce) {
    const RepetitionCase cases[] = {
        {"exactly the cost", 0, 0, 1, true, true},
        {"one short", 1, 0, 1, false, false},
        {"Power spent during the repetition", 0, 1, 1, true, false},
        {"the end arrives twice", 0, 0, 2, true, true},
        {"no end yet", 0, 0, 0, true, false},
    };
    for (const RepetitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one player, and a started row leaves it training and cooling down. Stopping
        // the workout and forcing the ready flag gives each row the same start without waiting out
        // the cooldown.
        m_Player->StopWorkout();
        Data().SetWorkoutReady(true);
        Give(0, 1);
        // The price is read after Strength is back at 1. The row before may have left Strength 2,
        // whose next level can cost a different amount.
        const int64_t cost = Data().NextLevelPower();
        Give(cost - c.shortBy, 1);
        m_Player->OnClickWorkout();
        EXPECT_EQ(Data().IsTrainning(), c.started);
        if (c.spentMeanwhile)
            m_Player->UpdatePlayerPower(Data().Power() - c.spentMeanwhile, false);
        // Taken after the spending in between, so an unpaid row is compared with what the player
        // really had left. At a price of 10 with 1 spent meanwhile, the end finds 9, takes
        // nothing, and Strength stays 1.
        const int64_t powerBefore = Data().Power();
        // Calls the animation's end directly. With two ends the second must change nothing:
        // Strength stops at 2 and Power at 0 instead of being charged again.
        for (int i = 0; i < c.ends; ++i)
            m_Player->OnBackSquatComplete();
        EXPECT_EQ(Data().Strength(), c.paid ? 2 : 1);
        EXPECT_EQ(Data().Power(), c.paid ? 0 : powerBefore);
        EXPECT_EQ(Saved().GetLocalUserGameData().Strength, Data().Strength());
        EXPECT_EQ(Saved().GetLocalUserGameData().Power, Data().Power());
        EXPECT_GE(Data().Power(), 0);
    }
}

enum class GuideEvent { TooHeavy, Deliver, StartWorkout, GainStrength, UnlockPartner, GoNextLevel };

struct GuideCase {
    const char* name;
    // Step -1 stands for a guide that has ended.
    int32_t stepBefore;
    int64_t strengthBefore;
    GuideEvent event;
    int32_t stepAfter;
};

// Strength is the trigger in two places: reaching 25 moves step 3 to 4, and reaching 100 gives
// step 5 even when the guide had ended. Events that come out of turn, such as a heavy weight at
// step 2 or 6, must leave the step alone.
TEST_F(PlayerInLevel, GuideStepsMoveOnAsTheirEventsHappen) {
    const GuideCase cases[] = {
        {"too heavy at the start", 0, 1, GuideEvent::TooHeavy, 1},
        {"too heavy later", 2, 1, GuideEvent::TooHeavy, 2},
        {"delivered at the start", 0, 1, GuideEvent::Deliver, 2},
        {"delivered after a too-heavy one", 1, 1, GuideEvent::Deliver, 2},
        {"delivered while told to train", 2, 1, GuideEvent::Deliver, 2},
        {"the first repetition", 2, 1, GuideEvent::StartWorkout, 3},
        {"training on", 3, 1, GuideEvent::StartWorkout, 3},
        {"strength 24 to 25", 3, 24, GuideEvent::GainStrength, 4},
        {"strength 23 to 24", 3, 23, GuideEvent::GainStrength, 3},
        {"strength 99 to 100 from the partner step", 4, 99, GuideEvent::GainStrength, 5},
        {"strength 99 to 100 after the guide ended", -1, 99, GuideEvent::GainStrength, 5},
        {"a partner unlocked", 4, 30, GuideEvent::UnlockPartner, -1},
        {"a partner unlocked before its step", 2, 30, GuideEvent::UnlockPartner, 2},
        {"the next level", 5, 100, GuideEvent::GoNextLevel, -1},
        {"a later step", 6, 1, GuideEvent::TooHeavy, 6},
    };
    int enteredNextLevel = 0;
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Player->StopWorkout();
        Data().SetWorkoutReady(true);
        // Ample Power, so the workout rows are never refused for their price.
        Give(1'000'000, c.strengthBefore);
        // Set after the other resets, so none of them can shift the step the row starts from.
        Data().SetGuideStep(c.stepBefore);
        // Replaces the game mode's own handler with a counter. The real one would switch levels
        // and take away the player that the table is using.
        m_Player->OnPlayerEnterNextLevel = [&] { ++enteredNextLevel; };
        switch (c.event) {
        case GuideEvent::TooHeavy: m_Player->OnTooHeavy(*WaitingWeight()); break;
        case GuideEvent::Deliver: m_Player->PullWeightComplete(*WaitingWeight()); break;
        case GuideEvent::StartWorkout: m_Player->OnClickWorkout(); break;
        // A gain of 1 on top of the row's strength: 24 becomes 25 and crosses the mark, while 23
        // becomes 24 and does not.
        case GuideEvent::GainStrength: m_Player->UpdatePlayerStrength(1); break;
        case GuideEvent::UnlockPartner: m_Player->UnlockPartner(3); break;
        case GuideEvent::GoNextLevel: m_Player->GoNextLevel(); break;
        }
        EXPECT_EQ(Data().GuideStep(), c.stepAfter);
        EXPECT_EQ(Saved().GetLocalUserGameData().GuideStep, c.stepAfter);
    }
    // One row goes to the next level, so any other number means that another event fired the
    // callback or that it ran twice.
    EXPECT_EQ(enteredNextLevel, 1);
}

// The rule traced with capacity 4: a weight of 8 is too heavy even for an empty load; 2 and 2 fit
// exactly; a further 2 would make 6, but fits alone, so the tip says full; 8 is still too heavy.
TEST_F(PlayerInLevel, TheTipOverAWeightLeftLyingSaysFullWhenDeliveringMakesRoomAndTooHeavyOtherwise) {
    auto waiting = [&](int32_t typeId) -> Weight* {
        for (const fw::FrameworkEntity* entity : m_Root->Entity().GetAllLoadedEntities())
            if (auto* weight = dynamic_cast<Weight*>(&entity->Logic()); weight && weight->WeightData() &&
                                                                        !weight->WeightData()->IsPickedUp() &&
                                                                        weight->WeightData()->TypeId() == typeId)
                return weight;
        return nullptr;
    };
    const Text* tip = m_Form->Widgets().HeavyTipText;
    ASSERT_NE(tip, nullptr);
    // The whole trace rests on these two numbers, so a change in the weight data stops the test
    // here rather than at a puzzling text further down.
    ASSERT_EQ(Data().MaxWeight(), 4) << "strength 1 drags two dumbbells of 2";
    ASSERT_EQ(waiting(28001)->WeightData()->Weight(), 8);
    waiting(28001)->PickedUpByCharacter(*m_Player);
    EXPECT_EQ(tip->GetText(), "Too heavy!") << "past the whole capacity, with nothing dragged";
    // The weight is searched for again before each pickup, because the one just taken counts as
    // picked up and no longer matches.
    waiting(28000)->PickedUpByCharacter(*m_Player);
    waiting(28000)->PickedUpByCharacter(*m_Player);
    ASSERT_EQ(m_Player->GetTotalMass(), 4) << "an exact fit is carried";
    waiting(28000)->PickedUpByCharacter(*m_Player);
    EXPECT_EQ(tip->GetText(), "Full — deliver at the finish") << "it fits once the load is delivered";
    waiting(28001)->PickedUpByCharacter(*m_Player);
    EXPECT_EQ(tip->GetText(), "Too heavy!") << "it would not fit an empty load either";
    // Both wordings go through the same counter: three refusals, and nothing added for the two
    // weights that fitted.
    EXPECT_EQ(m_Form->TooHeavyTips(), 3);
}

TEST_F(PlayerInLevel, ThePadsAndWeightAreasSayWhatTheyNeedUntilTheyHaveIt) {
    const ZoneHints& hints = m_Game->ZoneHints();
    ASSERT_NE(hints.BatteryLabel(), nullptr);
    ASSERT_EQ(hints.AreaLabels().size(), m_Map->WeightSpawners().size()) << "every weight area has its label";
    Text* bubble = FindChildLabel(*m_Form->Widgets().m_NextLevelText->Owner().Parent(), "Title");
    // Maps any world point to the same place on the screen, so the form can place its bubbles
    // whatever the camera sees.
    m_Form->SetWorldToScreen([](const glm::vec3&) { return std::optional<glm::vec2>(glm::vec2(300.0f)); });
    m_Form->Refresh();
    EXPECT_EQ(bubble->GetText(), "Reach 100 strength") << "the next-level pad's bubble";
    EXPECT_EQ(hints.BatteryLabel()->Text(), "Unlock a partner first");
    EXPECT_EQ(hints.AreaLabels()[0].label->Text(), "Weighs 2") << "strength 1 drags the first area's dumbbells";
    // The second area's weights of 8 are beyond a capacity of 4, so its label names the Strength
    // needed instead of the weight. Once the player is strong enough, the same label turns to the
    // plain weight.
    EXPECT_EQ(hints.AreaLabels()[1].label->Text(), "Needs 17 strength");
    Give(0, 100);
    // Unlocking is what brings the first battery, and with it the pad's request for a partner has
    // to vanish.
    m_Player->UnlockPartner(0);
    m_Booted.Tick(1);
    m_Form->Refresh();
    EXPECT_EQ(bubble->GetText(), "NEXT LEVEL") << "the next level is open";
    EXPECT_EQ(hints.BatteryLabel()->Text(), "") << "the first partner brought the battery";
    EXPECT_EQ(hints.AreaLabels()[1].label->Text(), "Weighs 8");
}

TEST_F(PlayerInLevel, ALevelCompleteMomentShowsTheNumbersOverTheChangeAndNoStaleBubble) {
    // More than the required 100, so that the amount shown can be told from the requirement. Both
    // have to appear: 104 as the player's number and 250 as the next level's.
    Give(0, 104);
    m_Booted.Tick(2);
    const MainFormWidgets& before = m_Form->Widgets();
    before.m_NextLevelText->Owner().Parent()->SetActive(true); // as where a camera places it
    m_Game->EnterNextLevel();
    EXPECT_TRUE(m_Form->MomentShown());
    EXPECT_EQ(before.MomentTitle->GetText(), "LEVEL 1 COMPLETE!");
    EXPECT_EQ(before.MomentAmount->GetText(), "104");
    EXPECT_EQ(before.MomentNote->GetText(), "Level 2 needs 250 strength");
    EXPECT_FALSE(before.m_NextLevelText->Owner().Parent()->ActiveSelf()) << "no 104/100 beside the next level";
    ASSERT_TRUE(m_Booted.TickUntil(
        [&] {
            // Levels count from 0, so Level() == 1 is the second level and is displayed as LEVEL
            // 2. The old game can still be the playing one for some ticks, hence the check on the
            // level as well as on the form.
            const DefaultGame* game = PlayingGame(*m_Root);
            return game && game->LevelData() && game->LevelData()->Level() == 1 && game->MainForm();
        },
        300));
    // This is the new level's form. The fixture's m_Form and the widgets taken before the change
    // belong to the first level and are not used from here on.
    UIMainForm& form = *PlayingGame(*m_Root)->MainForm();
    EXPECT_TRUE(form.MomentShown()) << "the moment stays over the next level's start";
    EXPECT_EQ(form.Widgets().MomentTitle->GetText(), "LEVEL 1 COMPLETE!");
    EXPECT_EQ(form.LevelText()->GetText(), "LEVEL 2");
    EXPECT_FALSE(form.Widgets().m_NextLevelText->Owner().Parent()->ActiveSelf());
    // Seconds times 60 ticks, plus 2 to get past the end. A length of 2 seconds would give 122
    // ticks.
    m_Booted.Tick(static_cast<int>(DefaultGame::LevelCompleteSeconds * 60) + 2);
    EXPECT_FALSE(form.MomentShown()) << "it is short";
    // The projection was never set on this new form, so it needs its own before Refresh can place
    // the bubble and bring it back.
    form.SetWorldToScreen([](const glm::vec3&) { return std::optional<glm::vec2>(glm::vec2(100.0f)); });
    form.Refresh();
    EXPECT_EQ(form.Widgets().m_NextLevelText->GetText(), "104/250") << "the bubble is back with its own numbers";
}

TEST_F(PlayerInLevel, WalkingIntoAWeightAndDraggingItOverTheFinishLinePaysItsReward) {
    Weight* dumbbell = nullptr;
    // Picks the dumbbell with the smallest z. The player is put on its low-z side next, so no
    // other waiting dumbbell of this kind lies further out on that side.
    for (const fw::FrameworkEntity* entity : m_Root->Entity().GetAllLoadedEntities())
        if (auto* weight = dynamic_cast<Weight*>(&entity->Logic()); weight && weight->WeightData() &&
                                                                    !weight->WeightData()->IsPickedUp() &&
                                                                    weight->WeightData()->TypeId() == 28000)
            if (!dumbbell || weight->CachedTransform().Position().z < dumbbell->CachedTransform().Position().z)
                dumbbell = weight;
    ASSERT_NE(dumbbell, nullptr);
    const int64_t reward = dumbbell->WeightData()->Reward();
    const glm::vec3 at = dumbbell->CachedTransform().Position();
    // Slightly short of the weight rather than on top of it. The pickup has to come from the
    // collision, with no call from the test.
    StandAt(glm::vec3(at.x, 0, at.z - 0.6f));
    ASSERT_TRUE(m_Booted.TickUntil([&] { return !m_Player->CurrentWeights().empty(); }, 30)) << "picked up by touch";
    // One pickup makes one release group, which is checked before the walk can gather more
    // weights.
    EXPECT_EQ(m_Form->ReleaseGroups().size(), 1u);
    Joystick* stick = GameEntry::Input()->Find(UIMainForm::JoystickName);
    ASSERT_NE(stick, nullptr) << "the main form registers its stick";
    // Across to the middle of the island (screen left is world +x as the camera sees it), then toward the camera
    // over the finish line.
    const float finishX = m_Map->FinishZone()->Position().x;
    // The stick's x runs against world x: a player at x -5 with the finish at 0 needs +x and so
    // pushes -1. Within one unit of the finish line's x is close enough to turn and walk across
    // it.
    stick->SetKeyboardAxes(m_Player->CachedTransform().Position().x < finishX ? -1.0f : 1.0f, 0);
    ASSERT_TRUE(m_Booted.TickUntil(
        [&] { return std::abs(m_Player->CachedTransform().Position().x - finishX) < 1.0f; }, 600));
    stick->SetKeyboardAxes(0, -1);
    // Waiting stops at the first tick that counts a delivery, so the Power checked below is the
    // reward of that one weight even if others are still being dragged.
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Game->DeliveredWeights() == 1; }, 600));
    stick->SetKeyboardAxes(0, 0);
    EXPECT_EQ(Data().Power(), reward);
    EXPECT_EQ(Saved().GetLocalUserGameData().Power, reward);
    // Dumbbells it met on the way may still trail behind; the release buttons follow the groups.
    ASSERT_EQ(m_Form->ReleaseGroups().size(), m_Player->CurrentWeights().size());
    for (size_t i = 0; i < m_Form->ReleaseGroups().size(); ++i)
        EXPECT_EQ(m_Form->ReleaseGroups()[i].Count, static_cast<int>(m_Player->CurrentWeights()[i].size()));
    // The guide jumps from 0 to 2, since delivering a weight skips the step for one that is too
    // heavy.
    EXPECT_EQ(Data().GuideStep(), 2) << "told to train next";
}

// The boost must be running before the delivery, because the reward is multiplied when it is paid
// out.
TEST_F(PlayerInLevel, ADeliveryPaysItsRewardTimesARunningPowerBoost) {
    Weight& weight = *WaitingWeight();
    const int64_t reward = weight.WeightData()->Reward();
    auto boost = std::make_shared<RewardItemData>(-900, 50002);
    ASSERT_EQ(boost->RewardTypeId(), Constant::RewardItemType::GetPower);
    m_Player->PickUpPowerUp(boost);
    m_Player->PullWeightComplete(weight);
    // The product is cut down to a whole number, not rounded: 1.5 times 5 would pay 7. The player
    // starts with 0 Power, so the total held is the payment itself.
    const int64_t paid = static_cast<int64_t>(boost->RewardValue() * static_cast<float>(reward));
    EXPECT_EQ(Data().Power(), paid);
    EXPECT_EQ(Saved().GetLocalUserGameData().Power, paid);
    EXPECT_EQ(m_Form->PowerFlyUps(), 1);
    EXPECT_EQ(m_Game->Tally().PowerUpsTaken, 1);
    EXPECT_TRUE(m_Player->BuffEffect(Constant::RewardItemType::GetPower)->Owner().ActiveSelf());
}

TEST_F(PlayerInLevel, APowerUpIsOfferedWhileThePlayerStandsOnItAndTakingItEndsIt) {
    const glm::vec3 spot = m_Map->BornPoint()->Position() + glm::vec3(4, 0, -4);
    m_Player->SpawnRewardItem(spot, 50000);
    // The record is there as soon as the item is spawned, while its entity still has to load. That
    // is why the wait that follows asks for the record's id.
    const std::shared_ptr<RewardItemData> item = m_Player->CurrentActiveRewardItemData();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Root->Entity().GetEntity(item->Id()) != nullptr; }));
    m_Booted.Tick(60); // it pops up and settles
    // The player is still at the born point, four units away on both axes, so nothing may be
    // offered yet.
    EXPECT_EQ(m_Form->PowerUpRewardItem, nullptr);
    StandAt(glm::vec3(spot.x, 0, spot.z));
    EXPECT_EQ(m_Form->PowerUpRewardItem, item) << "offered while the player stands on it";
    StandOutside();
    EXPECT_EQ(m_Form->PowerUpRewardItem, nullptr) << "withdrawn when it steps off";
    // Stepping off cleared the offer, so the player has to enter the item once more before there
    // is something to take.
    StandAt(glm::vec3(spot.x, 0, spot.z));
    m_Form->OnPickUpReward(m_Form->PowerUpRewardItem);
    EXPECT_EQ(m_Form->PowerUpRewardItem, nullptr) << "a taken item cannot be claimed again";
    EXPECT_EQ(m_Player->CurrentActiveRewardItemData(), nullptr);
    // Taking it clears the player's record at once, but the entity needs ticks to leave the map.
    m_Booted.Tick(2);
    EXPECT_EQ(m_Root->Entity().GetEntity(item->Id()), nullptr) << "it leaves the map";
    ASSERT_EQ(Data().PowerUpDic().count(Constant::RewardItemType::MoveSpeed), 1u);
    EXPECT_TRUE(m_Player->BuffEffect(Constant::RewardItemType::MoveSpeed)->Owner().ActiveSelf());
    EXPECT_EQ(m_Game->Tally().PowerUpsTaken, 1);
}

TEST_F(PlayerInLevel, EachRunningPowerUpCountsDownOnTheFormUntilItEnds) {
    const RewardOffers& offers = *m_Form->Offers();
    // Returns the records' addresses in display order, so a comparison tells apart two items of
    // the same kind and also notices a changed order.
    const auto countdowns = [&offers] {
        std::vector<const RewardItemData*> shown;
        for (const RewardItemUI* widget : offers.RewardItemUIs())
            shown.push_back(widget->RewardItemData().get());
        return shown;
    };
    auto speed = std::make_shared<RewardItemData>(-901, 50000);
    auto power = std::make_shared<RewardItemData>(-902, 50002);
    m_Player->PickUpPowerUp(speed);
    m_Player->PickUpPowerUp(power);
    EXPECT_EQ(countdowns(), (std::vector<const RewardItemData*>{speed.get(), power.get()}));

    auto speedAgain = std::make_shared<RewardItemData>(-903, 50000);
    // Taking a kind that is already running replaces its countdown and puts it last: speed, power
    // becomes power, speedAgain. Keeping the old one as well would show the kind twice.
    m_Player->PickUpPowerUp(speedAgain);
    EXPECT_EQ(countdowns(), (std::vector<const RewardItemData*>{power.get(), speedAgain.get()}))
        << "the kind taken again counts from its new end, once";

    const float longest = std::max(power->Time(), speedAgain->Time());
    // Two seconds beyond the longer of the two, at 60 ticks a second. A longest time of 30 would
    // mean 1920 ticks.
    m_Booted.Tick(static_cast<int>((longest + 2.0f) * 60.0f));
    EXPECT_TRUE(countdowns().empty()) << "every countdown ended with its power-up";
    EXPECT_TRUE(Data().PowerUpDic().empty());
}

TEST_F(PlayerInLevel, ARandomRewardIsWorthFourToSixRepetitionsAndAPartnerRewardBoostsThePartner) {
    // The multiple is drawn at random, so one draw would say little. Resetting to 0 Power and
    // Strength 1 on each pass keeps the price per repetition the same and makes the total equal to
    // the payment.
    for (int i = 0; i < 12; ++i) {
        Give(0, 1);
        const int64_t repetition = Data().NextLevelPower();
        const int flyUps = m_Form->PowerFlyUps();
        m_Form->OnRandomReward();
        const int64_t paid = Data().Power();
        EXPECT_TRUE(paid == 4 * repetition || paid == 5 * repetition || paid == 6 * repetition) << paid;
        EXPECT_EQ(Saved().GetLocalUserGameData().Power, paid);
        // The number of fly-ups is 12 whether 4, 5 or 6 repetitions are paid. The counter runs on
        // across passes, hence the difference.
        EXPECT_EQ(m_Form->PowerFlyUps() - flyUps, 12);
    }
    const PartnerData& partner = *m_Game->PartnerDatas().at(1);
    m_Form->OnClickPartnerReward(1);
    ASSERT_EQ(partner.PowerUpDic().count(Constant::RewardItemType::PartnerLevelUp), 1u);
    EXPECT_EQ(partner.PowerUpDic().at(Constant::RewardItemType::PartnerLevelUp)->TypeId(), 50104);
    // Two partners exist, so index 2 is one past the end. The player's own power-ups stay empty as
    // well, because the reward before it went to the partner's record.
    m_Form->OnClickPartnerReward(2); // names no partner
    EXPECT_TRUE(Data().PowerUpDic().empty());
}

TEST_F(PlayerInLevel, PowerAndStrengthSaturateInsteadOfWrapping) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Just 10 below the largest value, so a plain addition of a bigger reward would wrap to a
    // negative number. The sum has to stop at the maximum, in the live record and in the save.
    Give(kMax - 10, 1);
    m_Player->PullWeightComplete(*WaitingWeight());
    EXPECT_EQ(Data().Power(), kMax);
    EXPECT_EQ(Saved().GetLocalUserGameData().Power, kMax);
    m_Player->GetRandomReward();
    EXPECT_EQ(Data().Power(), kMax);
    Give(0, kMax);
    m_Player->UpdatePlayerStrength(1);
    EXPECT_EQ(Data().Strength(), kMax);
    EXPECT_EQ(Saved().GetStrength(), kMax);
    // The first argument is the new total, so this asks for a Power of -5 and has to end at 0.
    m_Player->UpdatePlayerPower(-5, true);
    EXPECT_EQ(Data().Power(), 0) << "never below 0";
    EXPECT_EQ(Saved().GetLocalUserGameData().Power, 0);
}

TEST_F(PlayerInLevel, TheNextLevelZoneOpensAtTheRequiredStrengthSavesLevelPlusOneAndSwitchesScenes) {
    Give(0, 99);
    // The zone is entered one Strength short, and neither this entry nor the direct call after it
    // may raise the saved level.
    StandAt(m_Map->NextLevelZone()->Position());
    EXPECT_FALSE(m_Game->GoNextLevel()) << "one Strength short";
    EXPECT_EQ(Saved().GetLevel(), 0);
    // Leaving is needed because the zone reacts to an entry, and the player would otherwise still
    // be standing in it once it is strong enough.
    StandOutside();
    Give(0, 100);
    // Moves the player without StandAt's fixed three ticks, so the wait below stops at the very
    // tick that saves the level, while the first level's game can still be asked.
    m_Player->CachedTransform().SetPosition(m_Map->NextLevelZone()->Position());
    ASSERT_TRUE(m_Booted.TickUntil([&] { return Saved().GetLevel() == 1; }, 5));
    EXPECT_EQ(m_Game->LevelsCompleted(), 1);
    // Copied now, since the scene manager will name the new scene after the switch.
    const std::string firstScene = m_Root->Scene().MainSceneAssetName();
    ASSERT_TRUE(m_Booted.TickUntil(
        [&] {
            const DefaultGame* game = PlayingGame(*m_Root);
            return game && game->Player() && game->LevelData() && game->LevelData()->Level() == 1;
        },
        300));
    EXPECT_NE(m_Root->Scene().MainSceneAssetName(), firstScene);
    EXPECT_EQ(m_Root->Scene().MainSceneAssetName(), "Assets/GameMain/Scenes/Main2.scene.json");
    // From here on the checks go through the new level's game; m_Game and m_Player stand for the
    // level that was left.
    const DefaultGame& next = *PlayingGame(*m_Root);
    EXPECT_EQ(next.Player()->PlayerData()->Strength(), 100) << "the saved strength carries over";
    EXPECT_EQ(next.Player()->PlayerData()->GetLevelData()->Level(), 1);
}

TEST_F(PlayerInLevel, TheSaveAfterAPlayedSessionHoldsTheLiveRecords) {
    auto partner = std::make_shared<PartnerData>(-900, 18001, 1, false);
    m_Player->PartnerDatas = {partner};
    Saved().WatchPartner(0, partner);
    m_Player->PullWeightComplete(*WaitingWeight());
    m_Player->PullWeightComplete(*WaitingWeight());
    // Covers the workout, the partner's upgrade and the battery's upgrade, with Strength for the
    // unlock. What is left does not matter, because the end compares the save with the live
    // records and not with fixed numbers.
    Give(Data().Power() + 5000, 30);
    m_Player->OnClickWorkout();
    m_Player->OnBackSquatComplete();
    // Unlocking has to come before both upgrades: it makes the partner usable and gives battery
    // level 1, so that the battery upgrade afterwards reaches level 2.
    m_Player->UnlockPartner(0);
    m_Player->UpgradePartner(0);
    m_Player->BatteryUpgrade();
    // The store is filled before the player steps into the zone, whose entry empties it again. A
    // store saved too early would read 50 at the end.
    m_Game->BatteryData()->PayIn(50);
    StandAt(m_Map->BatteryZone()->Position());
    m_Player->GetRandomReward();
    // The save is written at the end of a frame. Without this tick the file could lack the random
    // reward.
    m_Booted.Tick(1);

    // What the file holds, read as the next run reads it.
    Result<SaveStore> file = SaveStore::Open(m_Booted.DataDir() / "save.db");
    ASSERT_TRUE(file) << file.ErrorMessage();
    // A second component over its own store, with no live record to follow, so whatever it returns
    // must come from the file.
    UserGameDataComponent nextRun(*file);
    nextRun.InitUserGameData();
    const UserGameData saved = nextRun.GetLocalUserGameData();
    EXPECT_EQ(saved.Level, m_Game->LevelData()->Level());
    EXPECT_EQ(saved.Strength, Data().Strength());
    EXPECT_EQ(saved.Power, Data().Power());
    EXPECT_EQ(saved.GuideStep, Data().GuideStep());
    const UserBatteryGameData battery = nextRun.GetUserBatteryGameData();
    EXPECT_EQ(battery.Level, m_Game->BatteryData()->Level());
    EXPECT_EQ(battery.StoredPower, m_Game->BatteryData()->StoredPower());
    const UserPartnerGameData savedPartner = nextRun.GetUserPartnerGameData(0);
    EXPECT_EQ(savedPartner.Strength, partner->Strength());
    EXPECT_EQ(savedPartner.IsUnlocked, partner->IsUnlocked());
    EXPECT_GE(m_Game->BatteryData()->Level(), 2) << "the free first level, then one bought";
    EXPECT_EQ(m_Game->BatteryData()->StoredPower(), 0) << "collected in the zone";
}

TEST_F(PlayerInLevel, TheStickIsIgnoredDuringARepetitionAndMovingAfterTheCooldownEndsTheWorkout) {
    StandAt(m_Map->WorkoutZonePlayer()->Position());
    // More Power than one repetition needs, so training is not cut short for lack of it.
    Give(2 * Data().NextLevelPower(), 1);
    Joystick& stick = *GameEntry::Input()->Find(UIMainForm::JoystickName);
    const auto where = [this] { return m_Player->CachedTransform().Position(); };
    const glm::vec3 bench = where();
    m_Form->OnTrainButtonClicked();
    ASSERT_TRUE(Data().IsTrainning());

    stick.SetKeyboardAxes(1.0f, 0.0f);
    // 20 ticks are well inside the 36 that a 0.6 s repetition lasts, so the stick is pushed and
    // released again while it still runs.
    m_Booted.Tick(20); // a third of a second: the repetition runs on
    stick.SetKeyboardAxes(0.0f, 0.0f);
    EXPECT_TRUE(Data().IsTrainning()) << "the stick does not end a running repetition";
    EXPECT_LT(glm::distance(where(), bench), 1e-3f) << "nor moves the player";
    ASSERT_TRUE(m_Booted.TickUntil([&] { return Data().WorkoutReady(); }, 60)) << "the cooldown ends";
    EXPECT_EQ(Data().Strength(), 2) << "the repetition was paid";
    EXPECT_TRUE(Data().IsTrainning()) << "between repetitions the player stays at the bench";

    stick.SetKeyboardAxes(1.0f, 0.0f);
    // The player stays in training after the cooldown until the stick moves it. A quarter of a
    // second has to be enough to cover more than half a unit.
    m_Booted.Tick(15);
    stick.SetKeyboardAxes(0.0f, 0.0f);
    EXPECT_FALSE(Data().IsTrainning()) << "moving after the cooldown ends the workout";
    EXPECT_GT(glm::distance(where(), bench), 0.5f) << "and the player walks off";
    // The model is compared separately from the player because it has its own transform and could
    // stay behind when the player walks off.
    EXPECT_LT(glm::distance(m_Player->Human()->Position(), where()), 1e-3f) << "its model with it, not left at the bench";
    for (const GameObject* equipment : m_Player->WorkoutEquipments())
        EXPECT_FALSE(equipment->ActiveSelf()) << equipment->Name() << " is put away";
}

struct ArrowCase {
    const char* name;
    int32_t step;
    bool dragging;
    bool shown;
    // A pointer to a member, so the row names a target and the player's current value is read when
    // the row runs.
    Transform* Player::*target; ///< what the arrow points at; null: it keeps its turn
};

TEST_F(PlayerInLevel, TheGuideArrowShowsHidesAndTurnsAtEachStep) {
    // The rows with dragging come last, because a weight picked up for one row stays with the
    // player for those after it. The finish-line target is the battery's zone, which is why its
    // rows are named after the battery.
    const ArrowCase cases[] = {
        {"pull", 0, false, true, &Player::GuideArrowTargetPull},
        {"to the battery", 1, false, true, &Player::GuideArrowTargetFinishLine},
        {"to the workout", 2, false, true, &Player::GuideArrowTargetWorkout},
        {"training", 3, false, false, nullptr},
        {"to the partners", 4, false, true, &Player::GuideArrowTargetPartner},
        {"to the next level", 5, false, true, &Player::GuideArrowTargetNextLevel},
        {"a later step", 6, false, true, nullptr},
        {"the guide ended", -1, false, false, nullptr},
        {"another negative step", -4, false, false, nullptr},
        {"to the battery while dragging", 1, true, true, &Player::GuideArrowTargetFinishLine},
        {"pull while dragging", 0, true, false, nullptr},
    };
    Transform& arrow = *m_Player->GuideArrow();
    // Sideways to every target from the born point: a case that turns nothing is seen.
    const glm::quat sideways = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Picks up a weight for the first dragging row; the second finds it still there.
        if (c.dragging && m_Player->CurrentWeights().empty())
            WaitingWeight()->PickedUpByCharacter(*m_Player);
        Data().SetGuideStep(c.step);
        // Turned away again before each tick, so a direction left over from the row before cannot
        // pass as this row's result.
        arrow.SetRotation(sideways);
        m_Booted.Tick();
        EXPECT_EQ(arrow.Owner().ActiveSelf(), c.shown);
        if (!c.shown)
            continue;
        if (!c.target) {
            // A step without a target shows the arrow but must not touch its turn, so its forward
            // direction still equals the sideways one.
            EXPECT_LT(glm::length(arrow.Forward() - sideways * glm::vec3(0, 0, 1)), 1e-4f) << "shown, not turned";
            continue;
        }
        glm::vec3 toTarget = (m_Player->*c.target)->Position() - arrow.Position();
        // Height is dropped, since the arrow turns on the level even if its target lies higher or
        // lower.
        toTarget.y = 0.0f;
        // A dot product of unit vectors above 0.999 allows an error of about 2.5 degrees.
        EXPECT_GT(glm::dot(arrow.Forward(), glm::normalize(toTarget)), 0.999f) << "level, toward its target";
    }
}

TEST_F(PlayerInLevel, APowerUpsEffectOnThePlayerGoesOffWhenItEnds) {
    struct Running {
        std::shared_ptr<RewardItemData> item;
        const GameObject* effect;
    };
    std::vector<Running> running;
    for (int32_t kind = 0; kind < 3; ++kind) {
        auto item = std::make_shared<RewardItemData>(-920 - kind, Player::PowerUpTypeIdBase + kind);
        // Times of 0.5, 1.5 and 2.5 seconds put each end half a second away from the checks at 1,
        // 2 and 3 seconds, so a tick more or less cannot change a result.
        item->SetTime(0.5f + static_cast<float>(kind));
        m_Player->PickUpPowerUp(item);
        running.push_back({item, &m_Player->BuffEffect(item->RewardTypeId())->Owner()});
    }
    for (int second = 1; second <= 3; ++second) {
        m_Booted.Tick(60);
        for (const Running& r : running) {
            // Relies on Time() keeping the full length rather than what is left. After 2 seconds
            // the items of 0.5 and 1.5 have ended and the one of 2.5 has not.
            const bool ended = r.item->Time() < static_cast<float>(second);
            EXPECT_EQ(r.effect->ActiveSelf(), !ended) << r.effect->Name() << " after " << second << " s";
        }
    }
}

/// The label of a live fly-up of the form.
std::string FlyUpText(const UIMainForm& form, int index) {
    // Falls back to a text that no fly-up shows, so a missing label appears as a readable mismatch
    // in the failure message.
    const Text* label = form.LiveFlyUp(index)->GetComponentInChildren<Text>();
    return label ? label->GetText() : std::string("(no label)");
}

/// The text the form's power fly-up template carries before anything writes it.
std::string PowerFlyUpTemplateText(UIMainForm& form) {
    Result<GameObject*> copy = form.Widgets().PowerEffectTemplate->Instantiate(form.Owner().GetWorld());
    EXPECT_TRUE(copy) << copy.ErrorMessage();
    // A fatal assertion cannot be used in a function that returns a value, so a failed copy is
    // recorded above and then left with an empty text.
    if (!copy)
        return {};
    const std::string text = (*copy)->GetComponentInChildren<Text>()->GetText();
    // The text was copied into a string before this, since the label goes away with the object.
    // Destroying the copy keeps it from lingering in the form's world.
    form.Owner().GetWorld().Destroy(**copy);
    return text;
}

TEST_F(PlayerInLevel, GainsFlyUpFromThePlayerWithTheirValues) {
    ASSERT_EQ(m_Form->LiveFlyUps(), 0);
    // A repetition: one Strength fly-up.
    StandAt(m_Map->WorkoutZonePlayer()->Position());
    // Exactly one repetition's price, so Power is back at 0 afterwards and the 50 from the battery
    // can be checked as a total.
    Give(Data().NextLevelPower(), 1);
    m_Form->OnTrainButtonClicked();
    ASSERT_TRUE(m_Booted.TickUntil([&] { return Data().Strength() == 2; }, 60));
    ASSERT_EQ(m_Form->LiveFlyUps(), 1) << "placed on the screen and flying";
    EXPECT_EQ(FlyUpText(*m_Form, 0), "+1");
    // The counts of live fly-ups below are exact, so the earlier ones must have finished first.
    // 120 ticks give them two seconds.
    m_Booted.Tick(120); // it reaches its counter

    // The battery's store: six tokens, each with the template's own text.
    m_Player->BatteryUpgrade(); // the first level is free
    // The level comes first because the zone collects just for a battery that exists.
    m_Game->BatteryData()->PayIn(50);
    StandAt(m_Map->BatteryZone()->Position());
    ASSERT_EQ(Data().Power(), 50);
    ASSERT_EQ(m_Form->LiveFlyUps(), 6);
    const std::string templateText = PowerFlyUpTemplateText(*m_Form);
    // Makes sure the loop below can tell the template's own text from a token that was overwritten
    // with a zero.
    EXPECT_NE(templateText, "0");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FlyUpText(*m_Form, i), templateText) << "token " << i;
    StandOutside();
    m_Booted.Tick(120);

    // A delivery: its reward.
    Weight& weight = *WaitingWeight();
    // Read before the delivery, which finishes with the weight.
    const int64_t reward = weight.WeightData()->Reward();
    m_Player->PullWeightComplete(weight);
    ASSERT_EQ(m_Form->LiveFlyUps(), 1);
    EXPECT_EQ(FlyUpText(*m_Form, 0), CommonComponent::FormatGameNumberString(reward));
}

TEST_F(PlayerInLevel, TheNextLevelPutsThePlayerAtTheOriginAndASecondEntryInTheSameLevelIsIgnored) {
    Give(0, 100);
    Region& zone = *m_Map->NextLevelZone()->Owner().GetComponent<Region>();
    // Calls the zone's callback as an entry would. No tick runs anywhere in this test, so the
    // scene cannot change and the later entries really happen in the same level.
    zone.OnPlayerEnter(true);
    EXPECT_EQ(Saved().GetLevel(), 1);
    EXPECT_EQ(m_Player->CachedTransform().Position(), glm::vec3(0.0f)) << "the next level starts at its origin";
    struct Entry {
        const char* name;
        std::function<void()> enter;
    };
    // Three separate routes lead to the level change, and each has to be stopped after the first
    // success. Guarding one of them would still let another count a second level.
    const Entry again[] = {{"the zone", [&] { zone.OnPlayerEnter(true); }},
                           {"the next-level button", [&] { m_Form->OnNextLevelButtonClicked(); }},
                           {"the game mode's callback", [&] { m_Game->EnterNextLevel(); }}};
    for (const Entry& e : again) {
        e.enter();
        EXPECT_EQ(m_Game->LevelsCompleted(), 1) << e.name << " again in the same level";
        EXPECT_EQ(Saved().GetLevel(), 1) << e.name;
    }
}

TEST_F(PlayerInLevel, AHiddenPlayersFormSlotsAndZoneCallbacksAreEmptySoNothingReachesIt) {
    struct Slot {
        const char* name;
        // Asks anew on each call, so the same table can be checked before and after the player is
        // hidden.
        std::function<bool()> installed;
    };
    // The return type is spelled out because a lambda would otherwise deduce a plain Region and
    // try to return a copy.
    const auto zone = [](Transform* t) -> Region& { return *t->Owner().GetComponent<Region>(); };
    Region& workout = zone(m_Map->WorkoutZonePlayer());
    Region& partners = zone(m_Map->WorkoutZonePartner());
    Region& battery = zone(m_Map->BatteryZone());
    Region& nextLevel = zone(m_Map->NextLevelZone());
    const Slot slots[] = {{"workout zone", [&] { return bool(workout.OnPlayerEnter); }},
                          {"partner zone", [&] { return bool(partners.OnPlayerEnter); }},
                          {"battery zone", [&] { return bool(battery.OnPlayerEnter); }},
                          {"next-level zone", [&] { return bool(nextLevel.OnPlayerEnter); }},
                          {"summon", [&] { return bool(m_Form->OnClickSummon); }},
                          {"release", [&] { return bool(m_Form->OnClickRelease); }},
                          {"train", [&] { return bool(m_Form->OnClickTrain); }},
                          {"battery upgrade", [&] { return bool(m_Form->OnClickBatteryUpgrade); }},
                          {"random reward", [&] { return bool(m_Form->OnRandomReward); }},
                          {"power-up", [&] { return bool(m_Form->OnPickUpReward); }},
                          {"partner upgrade", [&] { return bool(m_Form->OnClickPartnerUpgrade); }},
                          {"partner unlock", [&] { return bool(m_Form->OnClickPartnerUnlock); }},
                          {"partner reward", [&] { return bool(m_Form->OnClickPartnerReward); }},
                          {"next level", [&] { return bool(m_Form->OnClickNextLevel); }}};
    for (const Slot& slot : slots)
        ASSERT_TRUE(slot.installed()) << slot.name << ": the shown player installs it";

    // Enough Strength for the next level and Power to train with, so if the buttons do nothing it
    // is because no player is listening.
    Give(1000, 100);
    m_Root->Entity().HideEntity(m_Player->Id());
    ASSERT_FALSE(m_Player->Available());
    for (const Slot& slot : slots)
        EXPECT_FALSE(slot.installed()) << slot.name << ": left with the player's show";
    // The regions must drop their pointer as well as the callback, so that none goes on naming a
    // player that is no longer shown.
    for (const Region* region : {&workout, &partners, &battery, &nextLevel})
        EXPECT_EQ(region->Player(), nullptr) << region->Owner().Name() << " names no hidden player";
    m_Form->OnNextLevelButtonClicked();
    m_Form->OnTrainButtonClicked();
    m_Booted.Tick(2);
    EXPECT_EQ(m_Game->LevelsCompleted(), 0) << "the next-level button reached nobody";
    EXPECT_EQ(Saved().GetLevel(), 0);
    // Read from the hidden player's record, which the fixture still reaches through m_Player.
    EXPECT_FALSE(Data().IsTrainning()) << "nor did the train button";
}

TEST_F(PlayerInLevel, TappingMissOnAPowerUpOfferTakesThePowerUpOffTheMap) {
    const glm::vec3 spot = m_Map->BornPoint()->Position() + glm::vec3(4, 0, -4);
    m_Player->SpawnRewardItem(spot, 50000);
    const std::shared_ptr<RewardItemData> item = m_Player->CurrentActiveRewardItemData();
    ASSERT_TRUE(m_Booted.TickUntil([&] { return m_Root->Entity().GetEntity(item->Id()) != nullptr; }));
    m_Booted.Tick(60);
    StandAt(glm::vec3(spot.x, 0, spot.z));
    ASSERT_EQ(m_Form->PowerUpRewardItem, item);
    // The button is reached through the offer's widgets and tapped with real pointer events, so
    // the hit test and the wiring are covered, not just the slot behind them.
    const GameObject& miss = m_Form->Offers()->m_WatchAdButton->missControl->Owner();
    ASSERT_TRUE(miss.ActiveInHierarchy()) << "the offer is on the screen";
    const hh::test::ScreenBox box = hh::test::BoxOf(miss);
    // The middle of the button's box: corners (500, 600) and (700, 660) give (600, 630). The check
    // that follows makes sure the point is on the 1280 by 720 screen, where a tap can land.
    const glm::vec2 centre = (box.min + box.max) * 0.5f;
    ASSERT_TRUE(hh::test::ScreenBox({{0, 0}, {1280, 720}}).Contains(centre, 0.0f));
    m_Booted.UiEvents().PointerDown(1, centre);
    // Released with the same pointer id and at the same point as the press, which is what makes
    // the pair a tap on that button.
    m_Booted.UiEvents().PointerUp(1, centre);
    m_Booted.Tick(2);
    EXPECT_EQ(m_Form->PowerUpRewardItem, nullptr) << "the offer is dismissed";
    EXPECT_EQ(m_Root->Entity().GetEntity(item->Id()), nullptr) << "the power-up leaves the map";
    EXPECT_FALSE(m_Form->Offers()->m_WatchAdButton->Owner().ActiveSelf());
    // Missing the offer and taking it both remove the item from the map, so the empty list of
    // running power-ups is what tells them apart.
    EXPECT_TRUE(Data().PowerUpDic().empty()) << "and is not taken";
}

} // namespace
} // namespace hh::game
