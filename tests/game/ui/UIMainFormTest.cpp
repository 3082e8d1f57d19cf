// The main form built from its shipped layout, driven through its operations and buttons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "RewardWidgetRig.h"
#include "engine/core/World.h"
#include "engine/kits/KitComponents.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/ResourceManager.h"
#include "game/data/BatteryData.h"
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/UserGameDataComponent.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/RewardedAdsStandIn.h"
#include "game/ui/UIMainForm.h"
#include "support/CurrentGame.h"
#include "support/FailingVfs.h"
#include "support/TempDir.h"

namespace hh::game::test {
namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

struct MainFormRig : RewardWidgetRig {
    CommonComponent common;
    // Non-owning: it points at a component of the object that LoadLayout creates, and stays null
    // until the constructor has loaded the layout.
    UIMainForm* form = nullptr;
    std::shared_ptr<PlayerData> player = std::make_shared<PlayerData>(1, 18000, 10, 0);
    /// Where the stand-in camera sees every world point; none makes placement fail.
    std::optional<glm::vec2> seenAt = glm::vec2(320.0f, 180.0f);

    // The order matters: the kit components are registered and the game context installed before
    // the layout is loaded, so the form finds both when it is created. The closing Step gives the
    // form one frame before a test body starts.
    MainFormRig() {
        RegisterKitComponents(world.Registry());
        gameEntry.Install({.world = &world, .tweens = &tweens.Tweens(), .clock = &world.GetClock(), .common = &common});
        uiEvents.SetScreenSize(kScreen);
        player->SetStrength(10);
        form = LoadLayout("MainForm").GetComponent<UIMainForm>();
        // The form and the rig share one record, so a setter called on `player` in a test reaches
        // the form without a further assignment.
        form->PlayerData = player;
        // The lambda reads `seenAt` at the time of each call, so a test moves or blinds the camera
        // by assigning the member and need not install a new camera. The world point is ignored.
        form->SetWorldToScreen([this](const glm::vec3&) { return seenAt; });
        Step(kFrame);
    }

    /// The local point of the form that the screen point `seenAt` is, with the form's canvas at scale 1.
    glm::vec2 SeenOnForm() const { return {seenAt->x - kScreen.x / 2, kScreen.y / 2 - seenAt->y}; }
    // The named child must exist, because the result of the search is dereferenced unchecked.
    static std::string Label(GameObject& object, const char* name) { return FindChildLabel(object, name)->GetText(); }
};

// Samples the roll at its midpoint and just past its end. The number is still travelling at the
// midpoint, but its suffix must already be that of the target, so the text does not switch units
// on the way.
TEST_F(MainFormRig, ThePowerCounterRollsToTheNewValueOverItsDuration) {
    const Text& counter = *form->Widgets().PowerText;
    player->SetPower(1234);
    form->UpdatePowerUI();
    Step(CommonComponent::RollDuration / 2);
    const std::string halfway = counter.GetText();
    EXPECT_NE(halfway, "1.2K") << "halfway through the roll";
    EXPECT_EQ(halfway.back(), 'K') << "the new suffix shows throughout: " << halfway;
    // The extra frame carries the clock past the end of the roll, so rounding in the two halves
    // cannot leave it just short.
    Step(CommonComponent::RollDuration / 2 + kFrame);
    EXPECT_EQ(counter.GetText(), "1.2K");
    // The counter's text is rounded to 1.2K, while the form keeps the exact 1234 behind it.
    EXPECT_EQ(form->ShownPower(), 1234);
}

// Uses the same four buttons under two group heights. Positions are anchored ones with y up, so a
// lower button has the smaller y.
TEST_F(MainFormRig, ReleaseButtonsWrapIntoASecondColumnOnlyWhileTheirGroupIsTooShortForOne) {
    form->UpdateReleaseUI({{"Kettlebell", 1, 4}, {"Barbell", 1, 9}, {"Tire", 1, 9}, {"Dumbbell", 1, 2}});
    const auto& buttons = form->ReleaseButtons();
    ASSERT_EQ(buttons.size(), 4u);
    auto at = [&](size_t i) { return RectTransform::Of(*buttons[i])->AnchoredPosition(); };
    // Takes the minimum and maximum over all the corners, so the result does not depend on which
    // corner comes first or which way y runs.
    auto box = [&](size_t i) {
        const auto corners = ScreenCorners(*RectTransform::Of(*buttons[i]));
        glm::vec2 low = corners[0], high = corners[0];
        for (const glm::vec2& p : corners)
            low = glm::min(low, p), high = glm::max(high, p);
        return std::pair{low, high};
    };
    // Compares each pair of buttons once. Two boxes overlap when their ranges cross on both axes.
    auto expectApart = [&] {
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const auto [a0, a1] = box(i);
                const auto [b0, b1] = box(j);
                // The comparisons are strict, so boxes that merely touch pass: ranges 0 to 100 and
                // 100 to 200 do not cross, because 100 < 100 is false.
                EXPECT_FALSE(a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y)
                    << "release buttons " << i << " and " << j << " overlap";
            }
    };
    // The shipped group leaves a short 720-unit screen room for few rows: two columns of two, in order down each.
    EXPECT_EQ(at(0).x, at(1).x);
    EXPECT_GT(at(0).y, at(1).y) << "the second button sits under the first";
    EXPECT_LT(at(2).x, at(0).x) << "the third button starts a column to the left";
    EXPECT_EQ(at(2).y, at(0).y);
    EXPECT_EQ(at(3).x, at(2).x);
    expectApart();

    // The screen grows taller: the next fixed step puts all four back in one column.
    RectTransform& group = *RectTransform::Of(*form->Widgets().ReleaseButtonGroup);
    // Only the vertical offsets change; the x parts are written back as read, so the switch to one
    // column comes from height alone.
    group.SetOffsetMin({group.OffsetMin().x, 10.0f});
    group.SetOffsetMax({group.OffsetMax().x, -10.0f});
    // Refresh must lay the existing buttons out again by itself, since UpdateReleaseUI is not
    // called after the resize.
    form->Refresh();
    for (size_t i = 1; i < buttons.size(); ++i) {
        EXPECT_EQ(at(i).x, at(0).x) << "button " << i;
        EXPECT_LT(at(i).y, at(i - 1).y) << "button " << i << " sits under the one before";
    }
    expectApart();
}

// Follows one button through a growing and a shrinking list. The pointer to the first button is
// kept across the updates to show that the object is reused and its label rewritten.
TEST_F(MainFormRig, ReleaseButtonsAreRebuiltOnEveryPickUpAndRelease) {
    int released = 0, lastIndex = -1;
    // Records both the number of calls and the last index, so a handler wired twice shows up as a
    // count of 2 even when the index is right.
    form->OnClickRelease = [&](int index) { ++released, lastIndex = index; };
    form->UpdateReleaseUI({{"Kettlebell", 1, 4}});
    form->UpdateReleaseUI({{"Kettlebell", 3, 12}, {"Barbell", 1, 9}});
    ASSERT_EQ(form->ReleaseButtons().size(), 2u);
    GameObject* first = form->ReleaseButtons()[0];
    EXPECT_EQ(Label(*first, "InfoText"), "Kettlebell\nx3");
    EXPECT_EQ(Label(*form->ReleaseButtons()[1], "InfoText"), "Barbell\nx1");
    EXPECT_TRUE(form->StrengthBarShown());

    // Dropping the second kind takes its button only; the first is the same object, still wired once.
    form->UpdateReleaseUI({{"Kettlebell", 2, 8}});
    Step(kFrame);
    ASSERT_EQ(form->ReleaseButtons().size(), 1u);
    EXPECT_EQ(form->ReleaseButtons()[0], first);
    EXPECT_EQ(Label(*first, "InfoText"), "Kettlebell\nx2");
    // Three updates have run by now. A handler added on each of them would call the slot more than
    // once for this single click.
    first->GetComponent<Button>()->OnClick().Invoke();
    EXPECT_EQ(released, 1) << "a tap releases one weight";
    EXPECT_EQ(lastIndex, 0);

    form->UpdateReleaseUI({});
    EXPECT_TRUE(form->ReleaseButtons().empty());
    EXPECT_FALSE(form->StrengthBarShown()) << "the carry bar slides out with the last weight";
}

// One load on the carry bar. The ratio is mass over capacity and may exceed 1, whereas the
// expected width stops at 1: a ratio of 1.3 still fills exactly one bar.
struct BandCase {
    float ratio;
    int band;
    float width; ///< fill width, as a share of the full bar
};

// Walks the load up through the bands. The cases at 0.5 and 0.8 sit on a boundary, and both belong
// to the upper band: 0.79 is still band 1 and 0.8 is already band 2.
TEST_F(MainFormRig, TheCarryBarFillsAndColoursByLoadBand) {
    const BandCase cases[] = {{0.2f, 0, 0.2f}, {0.5f, 1, 0.5f}, {0.79f, 1, 0.79f}, {0.8f, 2, 0.8f}, {1.3f, 2, 1.0f}};
    const MainFormWidgets& w = form->Widgets();
    player->SetLevelData(std::make_shared<LevelData>(-3, 80000, 2)); // a capacity of a few thousand
    const int64_t capacity = player->MaxWeight();
    // Rounding a mass up adds less than one unit, so above a capacity of 1000 it shifts the ratio
    // by less than 0.001, well inside the 0.01 tolerance used below.
    ASSERT_GT(capacity, 1000);
    ASSERT_LT(capacity, int64_t{1} << 40) << "masses above the capacity stay in range";
    for (const BandCase& c : cases) {
        // Rounding up keeps a boundary case in its upper band. With a capacity of 3001, 0.8 gives
        // 2400.8: 2401 is a ratio just above 0.8, while 2400 would fall just below it and land in
        // band 1.
        const auto mass = static_cast<int64_t>(std::ceil(c.ratio * static_cast<float>(capacity)));
        // Recomputed from the whole-number mass, because that is the load the form receives; the
        // ratio in the table differs from it slightly.
        const float shown = std::min(static_cast<float>(mass) / static_cast<float>(capacity), 1.0f);
        form->UpdateReleaseUI({{"Kettlebell", 1, mass}});
        // Leaves time for the face and the fill to reach their final state before they are read,
        // since a change of band is animated.
        Step(0.25f);
        EXPECT_EQ(form->StrengthBarStatus(), c.band) << "ratio " << c.ratio;
        EXPECT_EQ(w.m_StrengthBarIn->Color(), w.m_StrengthBarColors[static_cast<size_t>(c.band)]) << "ratio " << c.ratio;
        EXPECT_EQ(w.m_StrengthBarExpress->Sprite(), c.band == 0 ? "FaceEasy" : w.m_ExpressImages[static_cast<size_t>(c.band)]);
        EXPECT_NEAR(shown, c.width, 0.01f) << "ratio " << c.ratio;
        // The full bar is 629 units wide, so a share of 0.2 should give about 125.8 and any
        // overload 629.
        EXPECT_NEAR(RectTransform::Of(w.m_StrengthBarIn->Owner())->SizeDelta().x, shown * 629.0f, 0.5f)
            << "ratio " << c.ratio;
    }
}

// Runs both directions of the slide in one sequence. The second case starts where the first one
// ended, so the cases cannot be reordered.
TEST_F(MainFormRig, TheCarryBarSlidesInWithTheFirstWeightAndOutWithTheLast) {
    const RectTransform& bar = *form->Widgets().m_StrengthBar;
    const auto x = [&bar] { return bar.AnchoredPosition().x; };
    EXPECT_FLOAT_EQ(x(), -800.0f) << "out at the start";
    // `from` and `to` are anchored x positions, -800 for the hidden bar and 120 for the shown one.
    struct SlideCase {
        const char* name;
        std::vector<UIMainForm::ReleaseGroup> groups;
        float from, to;
    };
    const SlideCase cases[] = {
        {"the first weight", {{"Kettlebell", 1, 4}}, -800.0f, 120.0f},
        {"the last weight gone", {}, 120.0f, -800.0f},
    };
    for (const SlideCase& c : cases) {
        form->UpdateReleaseUI(c.groups);
        Step(kFrame * 2); // an eighth of a second of the 0.3 s slide
        EXPECT_NE(x(), c.from) << c.name << ": on its way";
        EXPECT_NE(x(), c.to) << c.name << ": on its way";
        // Together with the two frames above this makes 0.375 s, which is past the end of the 0.3
        // s slide.
        Step(0.25f);
        EXPECT_FLOAT_EQ(x(), c.to) << c.name;
    }
}

// Follows the scale of the face through a band change, then repeats the update within the same
// band. It ticks the world directly in hundredths of a second, because a whole frame of the rig is
// too coarse to catch the smallest scale.
TEST_F(MainFormRig, TheFaceShrinksChangesAndPopsBackWhenTheLoadBandChanges) {
    const MainFormWidgets& w = form->Widgets();
    const Image& face = *w.m_StrengthBarExpress;
    const Transform& faceTransform = face.Owner().GetTransform();
    player->SetLevelData(std::make_shared<LevelData>(-3, 80000, 2));
    const int64_t capacity = player->MaxWeight();
    const std::string before = face.Sprite();
    // Multiplies before dividing, since 9 / 10 in integers would be 0. For a capacity of 3001 this
    // gives 2700, a ratio just under 0.9.
    form->UpdateReleaseUI({{"Kettlebell", 1, capacity * 9 / 10}}); // band 2
    float smallest = 1.0f;
    bool changedWhileLarge = false;
    for (int i = 0; i < 20; ++i) { // 0.2 s in steps of 1/100 s
        world.Tick(0.01f);
        const float scale = faceTransform.LocalScale().x;
        smallest = std::min(smallest, scale);
        // `smallest` already includes this tick, so a sprite that changes in the same tick in
        // which the face reaches its minimum passes. The 0.72 leaves a little room above the
        // target of 0.7.
        if (face.Sprite() != before && smallest > 0.72f)
            changedWhileLarge = true;
        EXPECT_EQ(faceTransform.LocalScale().y, scale) << "uniformly";
    }
    EXPECT_NEAR(smallest, 0.7f, 0.01f) << "it shrinks to 0.7";
    EXPECT_FALSE(changedWhileLarge) << "the face changes once it is small";
    EXPECT_EQ(face.Sprite(), w.m_ExpressImages[2]);
    EXPECT_FLOAT_EQ(faceTransform.LocalScale().x, 1.0f) << "and pops back";

    form->UpdateReleaseUI({{"Kettlebell", 1, capacity * 95 / 100}}); // the same band
    // Short enough to land in the middle of a shrink, had one started, so a scale of exactly 1
    // shows that no animation began. A longer wait could miss one that had already finished.
    world.Tick(0.035f);
    EXPECT_FLOAT_EQ(faceTransform.LocalScale().x, 1.0f) << "staying in the band leaves the face alone";
}

// Takes the button through a tap, the cooldown, readiness and a shortage of power. The slot marks
// the player not ready, the form runs the cooldown, and its end sets the player ready again.
TEST_F(MainFormRig, TheTrainButtonRunsItsCooldownAndTakesNoTapMeanwhile) {
    int repetitions = 0;
    form->OnClickTrain = [&] {
        ++repetitions;
        player->SetWorkoutReady(false); // what the player does when it can work out
    };
    form->ShowWorkoutUI = true;
    // Sets the power to exactly the price, the lowest value that must still count as enough; the
    // last part of the test uses one less.
    player->SetPower(player->NextLevelPower());
    form->Refresh();
    GameObject& button = *form->Widgets().m_TrainButton;
    ASSERT_TRUE(button.ActiveSelf()) << "power exactly covers the repetition";
    EXPECT_FALSE(form->Widgets().m_TrainButtonDisabled->ActiveSelf());
    EXPECT_EQ(Label(button, "NeedPower"), CommonComponent::FormatGameNumberString(player->NextLevelPower()));

    button.GetComponent<Button>()->OnClick().Invoke();
    EXPECT_EQ(repetitions, 1);
    const Transform& mask = form->Widgets().m_TrainButtonCooldownMask->GetTransform();
    EXPECT_FLOAT_EQ(mask.LocalScale().y, 1.0f);
    // Calls the handler directly, which bypasses the button's own interactable state. The handler
    // therefore has to refuse the tap itself, and the state of the button is checked separately
    // after Refresh.
    form->OnTrainButtonClicked();
    EXPECT_EQ(repetitions, 1) << "a tap during the cooldown does nothing";
    form->Refresh();
    EXPECT_FALSE(button.GetComponent<Button>()->Interactable());

    Step(player->WorkoutCooldown() / 2);
    // The wide range from 0.2 to 0.8 asks for a mask that is visibly part way down, without fixing
    // the curve or the exact frame.
    EXPECT_GT(mask.LocalScale().y, 0.2f);
    EXPECT_LT(mask.LocalScale().y, 0.8f) << "the mask shrinks as the cooldown runs";
    Step(player->WorkoutCooldown() / 2 + kFrame);
    EXPECT_TRUE(player->WorkoutReady()) << "the cooldown's end makes the player ready";
    EXPECT_FLOAT_EQ(mask.LocalScale().y, 0.0f);
    form->OnTrainButtonClicked();
    EXPECT_EQ(repetitions, 2);

    player->SetPower(player->NextLevelPower() - 1);
    form->Refresh();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(form->Widgets().m_TrainButtonDisabled->ActiveSelf()) << "not enough power shows the other variant";
    form->ShowWorkoutUI = false;
    form->Refresh();
    EXPECT_FALSE(form->Widgets().m_TrainButtonDisabled->ActiveSelf()) << "nothing outside the workout zone";
}

// Exactly one of the two variants shows while the battery panel is wanted, and neither shows
// otherwise. The price is the boundary: equal power shows the enabled button, one less the
// disabled one.
TEST_F(MainFormRig, TheBatteryButtonShowsItsPriceAndTheVariantThePowerAffords) {
    int upgrades = 0;
    form->OnClickBatteryUpgrade = [&] { ++upgrades; };
    form->BatteryData = std::make_shared<game::BatteryData>(-4, 40000, 1, 0);
    const int64_t price = form->BatteryData->NextLevelPower();
    const MainFormWidgets& w = form->Widgets();
    form->Refresh();
    EXPECT_FALSE(w.m_BatteryUpgradeButton->ActiveSelf()) << "only while the player stands at its battery";
    EXPECT_FALSE(w.m_BatteryUpgradeButtonDisabled->ActiveSelf());

    form->ShowBatteryUpgradeUI = true;
    // Set before Refresh on purpose, so that the check for null below proves that the battery
    // panel cleared it.
    form->PowerUpRewardItem = PowerUp(1);
    player->SetPower(price);
    form->Refresh();
    ASSERT_TRUE(w.m_BatteryUpgradeButton->ActiveSelf()) << "a price of exactly the player's power is affordable";
    EXPECT_FALSE(w.m_BatteryUpgradeButtonDisabled->ActiveSelf());
    EXPECT_EQ(Label(*w.m_BatteryUpgradeButton, "NeedPower"), CommonComponent::FormatGameNumberString(price));
    EXPECT_EQ(form->PowerUpRewardItem, nullptr) << "the watch-ad button stays away from the battery panel";
    w.m_BatteryUpgradeButton->GetComponent<Button>()->OnClick().Invoke();
    EXPECT_EQ(upgrades, 1);

    // One below the price is the largest power that must count as too little.
    player->SetPower(price - 1);
    form->Refresh();
    EXPECT_FALSE(w.m_BatteryUpgradeButton->ActiveSelf());
    ASSERT_TRUE(w.m_BatteryUpgradeButtonDisabled->ActiveSelf());
    EXPECT_EQ(Label(*w.m_BatteryUpgradeButtonDisabled, "NeedPower"), CommonComponent::FormatGameNumberString(price));
}

// Compares the hint with a label under it and then with one beside it. In the first case the hint
// must rise to the top of the label but keep its x; in the second it must stay at its target.
TEST_F(MainFormRig, TheHandHintRestsOnTheTopOfAWorldLabelItWouldCover) {
    // A stand-in camera that shows the world's height as the screen's: the need of the first weight area stands
    // where the hand points, a pad's name off to the side.
    form->SetWorldToScreen([](const glm::vec3& point) {
        // World height is subtracted because pixels grow downwards. The first target (1, 0, 0)
        // lands on pixel (300, 500), which is (-340, -140) on the form.
        return std::optional<glm::vec2>(glm::vec2(300.0f * point.x, 500.0f - 100.0f * point.y));
    });
    form->GuideHintTargets = UIMainForm::GuideTargets{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // The first label is anchored at pixel x 330, close to the hand at 300, and the second at 900,
    // far from it. Only the first should have an effect.
    form->WorldLabelSpots = {{{1.1f, 0.0f, 0.0f}, {0.5f, 0.2f}}, {{3.0f, 0.0f, 0.0f}, {0.3f, 0.2f}}};
    player->SetGuideStep(0);
    form->Refresh();
    ASSERT_TRUE(form->GuideHintPoint().has_value());
    // The returned rectangle is in the same centred coordinates as GuideHintPoint, so the two are
    // compared without conversion.
    const std::optional<UiRect> need = form->PlaceWorldLabel(form->WorldLabelSpots[0]);
    ASSERT_TRUE(need.has_value());
    EXPECT_FLOAT_EQ(form->GuideHintPoint()->x, 300.0f - kScreen.x / 2) << "still over the first weights";
    EXPECT_GE(form->GuideHintPoint()->y, need->Max().y) << "the finger on the label's top, the label readable";
    EXPECT_LE(form->GuideHintPoint()->y, need->Max().y + 10.0f) << "and no higher";
    // Drops the far label and moves the near one to pixel x 750, so no label is left under the
    // hand at 300.
    form->WorldLabelSpots.pop_back();
    form->WorldLabelSpots.front().Anchor.x = 2.5f; // the label off to the side of the hand
    form->Refresh();
    EXPECT_FLOAT_EQ(form->GuideHintPoint()->y, kScreen.y / 2 - 500.0f) << "a label beside the hand moves nothing";
}

// Tries targets that push the caption against the level caption, the top bar and the sides of the
// screen. All rectangles are canvas rectangles with y up, so "below" means a smaller y.
TEST_F(MainFormRig, TheHandHintsCaptionStaysOnScreenClearOfTheTopBarAndTheLevelCaption) {
    // Targets high on the screen (pixels, y down): over the level caption, beside it, at the top corners.
    const glm::vec2 targets[] = {{640.0f, 10.0f}, {640.0f, 200.0f}, {780.0f, 60.0f}, {470.0f, 120.0f},
                                 {0.0f, 0.0f},    {1280.0f, 0.0f}};
    const GameObject& hand = *form->Widgets().GuideHint;
    const GameObject& caption = form->Widgets().GuideHintCaption->Owner();
    // The rectangle comes from the parent of the level text, so the caption must clear the whole
    // backing and not just the letters.
    const UiRect pill = RectTransform::Of(*form->Widgets().m_LevelText->Owner().Parent())->CanvasRect();
    const UiRect bar = RectTransform::Of(*form->Owner().Find("TopBar"))->CanvasRect();
    const UiRect canvas = RectTransform::Of(form->Owner())->CanvasRect();
    form->GuideHintTargets = UIMainForm::GuideTargets{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    player->SetGuideStep(0);
    for (const glm::vec2& target : targets) {
        SCOPED_TRACE(fmt::format("target at {}, {}", target.x, target.y));
        // Each world point maps to the same pixel, so the hint lands on the target whichever guide
        // target the form picks.
        form->SetWorldToScreen([target](const glm::vec3&) { return std::optional<glm::vec2>(target); });
        form->Refresh();
        ASSERT_TRUE(hand.ActiveSelf());
        ASSERT_TRUE(caption.ActiveSelf());
        const UiRect words = RectTransform::Of(caption)->CanvasRect();
        // The hand bobs up to this high over its point.
        const float bob = hand.GetTransform().LocalPosition().y - form->GuideHintPoint()->y;
        // Moves the caption to its highest point in the bob, so the result does not depend on the
        // moment of sampling. If the hand is 5 above its point and the words end at 100, the
        // highest top is 100 - 5 + 14 = 109.
        const float top = words.Max().y - bob + 14.0f;
        // Being wholly left, wholly right or wholly below is enough. Above is not accepted,
        // because the top bar lies there.
        const bool clearOfPill = words.Max().x <= pill.min.x || pill.Max().x <= words.min.x || top <= pill.min.y;
        EXPECT_TRUE(clearOfPill) << "the caption covers the level caption";
        EXPECT_LE(top, bar.min.y + 1.0f) << "the caption runs under the top bar";
        EXPECT_GE(words.min.x, canvas.min.x);
        EXPECT_LE(words.Max().x, canvas.Max().x) << "the caption is on the screen";
    }
}

// Walks the guide through its steps in order. With step 0 the hint depends on whether a weight is
// carried, and with step 2 on whether the workout panel is open; step 3 shows no hint.
TEST_F(MainFormRig, TheHandHintPointsAtTheFirstWeightsTheFinishLineAndTheTrainButtonStepByStep) {
    // The stand-in camera shows the three targets apart along the screen's width.
    form->SetWorldToScreen([](const glm::vec3& point) { return std::optional<glm::vec2>(glm::vec2(300.0f * point.x, 500.0f)); });
    form->GuideHintTargets = UIMainForm::GuideTargets{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // Converts a target's world x to form coordinates: 1, 2 and 3 become x -340, -40 and 260, all
    // at y -140. These are whole numbers, so the exact comparisons below hold.
    auto local = [](float x) { return glm::vec2(300.0f * x - kScreen.x / 2, kScreen.y / 2 - 500.0f); };
    const GameObject& hand = *form->Widgets().GuideHint;
    const Text& caption = *form->Widgets().GuideHintCaption;
    player->SetPower(1'000'000);
    player->SetWorkoutReady(true);

    player->SetGuideStep(0);
    form->Refresh();
    ASSERT_TRUE(hand.ActiveSelf());
    EXPECT_EQ(form->GuideHintPoint(), local(1)) << "over the first weights";
    EXPECT_EQ(caption.GetText(), "Walk into a weight to pick it up");
    // The form learns that a weight is carried through this list, not from the player, so the hint
    // moves on although the guide step is still 0.
    form->UpdateReleaseUI({{"Dumbbell", 1, 2}});
    form->Refresh();
    EXPECT_EQ(form->GuideHintPoint(), local(2)) << "a weight dragged: over the finish line";
    EXPECT_EQ(caption.GetText(), "Drag it over the finish line");
    player->SetGuideStep(1);
    form->Refresh();
    EXPECT_EQ(form->GuideHintPoint(), local(2)) << "told to deliver after a too-heavy one";
    form->UpdateReleaseUI({});

    player->SetGuideStep(2);
    form->Refresh();
    EXPECT_EQ(form->GuideHintPoint(), local(3)) << "over the workout pad";
    form->ShowWorkoutUI = true;
    form->Refresh();
    ASSERT_TRUE(form->Widgets().m_TrainButton->ActiveSelf());
    EXPECT_FALSE(caption.Owner().ActiveSelf()) << "the button says TRAIN itself";
    const UiRect train = RectTransform::Of(*form->Widgets().m_TrainButton)->CanvasRect();
    const UiRect canvas = RectTransform::Of(form->Owner())->CanvasRect();
    // The hint point is relative to the centre of the form, so adding the canvas centre brings it
    // into the space of the button's rectangle.
    const glm::vec2 point = *form->GuideHintPoint() + canvas.Center();
    EXPECT_NEAR(point.x, train.Center().x, 0.5f) << "its finger on the middle of the train button's lower edge";
    EXPECT_NEAR(point.y, train.min.y, 0.5f) << "its finger on the middle of the train button's lower edge";
    player->SetPower(0);
    form->Refresh();
    EXPECT_TRUE(hand.ActiveSelf()) << "on the button short of power too";
    EXPECT_FALSE(caption.Owner().ActiveSelf()) << "which says so itself";
    player->SetPower(1'000'000);

    form->ShowWelcomeBack(60, 100);
    form->Refresh();
    EXPECT_FALSE(hand.ActiveSelf()) << "not over a moment";
    // The moment has to go before the next check; otherwise the hand would be hidden by the moment
    // and the guide step would prove nothing.
    form->HideMoment();
    player->SetGuideStep(3);
    form->Refresh();
    EXPECT_FALSE(hand.ActiveSelf()) << "the first minute is over";
}

// The tip is one object that both calls reuse, so the second call must replace the running
// animation as well as the position.
TEST_F(MainFormRig, TheTooHeavyTipIsPlacedFromWorldToCanvasAndRises) {
    GameObject& tip = form->Widgets().HeavyTipText->Owner();
    EXPECT_FALSE(tip.ActiveSelf());
    form->ShowTooHeavyTip({3.0f, 0.0f, 2.0f});
    ASSERT_TRUE(tip.ActiveSelf());
    const glm::vec2 at = SeenOnForm();
    EXPECT_NEAR(tip.GetTransform().LocalPosition().x, at.x, 0.01f);
    EXPECT_NEAR(tip.GetTransform().LocalPosition().y, at.y, 0.01f);
    Step(0.5f);
    // The expected rise is 30 units after half a second, measured from the place where the tip was
    // put and not from the origin.
    EXPECT_NEAR(tip.GetTransform().LocalPosition().y, at.y + 30.0f, 0.01f);

    // A second tip cuts the first short and animates from its own place.
    seenAt = glm::vec2(900.0f, 400.0f);
    // The camera now reports pixel (900, 400), so the tip should restart at x 260 on the form.
    form->ShowTooHeavyTip({-3.0f, 0.0f, 2.0f});
    EXPECT_TRUE(tip.ActiveSelf());
    EXPECT_NEAR(tip.GetTransform().LocalPosition().x, SeenOnForm().x, 0.01f);
    // The first tip would now be 1.5 s old and the second is 1 s old. A hide left over from the
    // first could switch the shared object off early.
    Step(1.0f);
    EXPECT_TRUE(tip.ActiveSelf()) << "the second tip runs its whole course";
    Step(0.6f);
    EXPECT_FALSE(tip.ActiveSelf());
}

// Starts one fly-up of each kind, follows the strength one to its counter, then tries a placement
// that must fail. The player's values are set first, and the counters are read only after the
// arrivals.
TEST_F(MainFormRig, FlyUpsTravelToTheirCountersAndAPlacementThatFailsLeavesNothing) {
    player->SetPower(40);
    player->SetStrength(11);
    form->ShowGetPowerUI({0.0f, 1.0f, 0.0f}, 40);
    form->ShowGetStrengthUI({0.0f, 3.0f, 0.0f}, 1, 0.0f);
    ASSERT_EQ(form->LiveFlyUps(), 2);
    // This reference points into the live fly-up, so it may be read only until the effect arrives
    // and is gone. The last read comes before the step that finishes it.
    const Transform& strength = form->LiveFlyUp(1)->GetTransform();
    const glm::vec3 counter = form->Widgets().m_StrengthPanel->GetTransform().Position();
    Step(0.5f);
    const float early = glm::distance(strength.Position(), counter);
    Step(0.5f);
    EXPECT_EQ(form->LiveFlyUps(), 2) << "still on the way";
    // Asks for at least a fifth less distance than at the earlier sample, so the fly-up must
    // approach its counter and not merely move.
    EXPECT_LT(glm::distance(strength.Position(), counter), early * 0.8f) << "the strength fly-up heads for its counter";
    Step(1.0f);
    EXPECT_EQ(form->LiveFlyUps(), 0);
    EXPECT_EQ(form->Widgets().StrengthText->GetText(), "11") << "the strength counter catches up at arrival";
    // The power counter starts to roll when its fly-up arrives, so its text needs this further
    // time to settle.
    Step(0.5f);
    EXPECT_EQ(form->Widgets().PowerText->GetText(), "40") << "the power counter rolled at arrival";

    // With no screen point the camera lambda returns an empty optional, which is the failure that
    // the next call meets.
    seenAt.reset();
    form->ShowGetPowerUI({0.0f, 1.0f, 0.0f}, 5);
    EXPECT_EQ(form->LiveFlyUps(), 0) << "an effect that cannot be placed is destroyed at once";
}

// Each case must show its own text while in flight. The text for zero power is read from a fresh
// copy of the template, so the test does not depend on its wording.
TEST_F(MainFormRig, EachFlyUpShowsItsValueAndAPowerFlyUpOfNothingKeepsItsTemplateText) {
    struct FlyUpCase {
        const char* name;
        std::function<void()> show;
        std::string text;
    };
    // A token's fly-up keeps the text its template carries.
    Result<GameObject*> plain = form->Widgets().PowerEffectTemplate->Instantiate(world);
    ASSERT_TRUE(plain) << plain.ErrorMessage();
    const std::string templateText = (*plain)->GetComponentInChildren<Text>()->GetText();
    // The text has already been copied into a string, so the sample can be destroyed before the
    // cases count live effects.
    world.Destroy(**plain);
    // If the template itself read "0", the last case could not tell an untouched text from a
    // formatted zero.
    ASSERT_NE(templateText, "0");
    const FlyUpCase cases[] = {
        {"strength +3", [this] { form->ShowGetStrengthUI({0.0f, 3.0f, 0.0f}, 3, 0.0f); }, "+3"},
        {"strength +1", [this] { form->ShowGetStrengthUI({0.0f, 3.0f, 0.0f}, 1, 0.0f); }, "+1"},
        {"power 1500", [this] { form->ShowGetPowerUI({0.0f, 1.0f, 0.0f}, 1500); }, "1.5K"},
        {"power 0, a battery token", [this] { form->ShowGetPowerUI({0.0f, 1.0f, 0.0f}, 0); }, templateText},
    };
    for (const FlyUpCase& c : cases) {
        c.show();
        ASSERT_EQ(form->LiveFlyUps(), 1) << c.name;
        EXPECT_EQ(form->LiveFlyUp(0)->GetComponentInChildren<Text>()->GetText(), c.text) << c.name;
        // Waits for the effect to finish, so that index 0 in the next case is that case's own
        // fly-up.
        Step(2.0f);
        ASSERT_EQ(form->LiveFlyUps(), 0) << c.name;
    }
}

// Checks the position, the text and the colour of the bubble, first with the next level locked and
// then open. The form and the player share one level record here.
TEST_F(MainFormRig, TheNextLevelBubbleFollowsItsZoneAndTurnsGreenWhenOpen) {
    auto level = std::make_shared<game::LevelData>(-2, 80000, 0);
    form->LevelData = level;
    player->SetLevelData(level);
    form->Refresh();
    Text& progress = *form->Widgets().m_NextLevelText;
    // The text sits inside the bubble, and it is the parent that the form moves.
    const Transform& bubble = *progress.Owner().GetTransform().Parent();
    EXPECT_NEAR(bubble.LocalPosition().x, SeenOnForm().x, 0.01f);
    // The 10 is the strength given to the player by the rig.
    EXPECT_EQ(progress.GetText(), fmt::format("10/{}", level->NextLevelRequired()));
    EXPECT_EQ(progress.Color(), form->Widgets().m_LevelTextColorDefault);
    seenAt = glm::vec2(kScreen.x / 2, 2.0f); // the zone seen at the top edge
    form->Refresh();
    // Pixel y 2 is 358 on the form; with half the 136-unit height added, an unlimited bubble would
    // reach 426, above the screen edge at 360. The form has to hold it down.
    EXPECT_LE(bubble.LocalPosition().y + 136.0f / 2, kScreen.y / 2 - UIMainForm::NextLevelBubbleTopMargin + 0.01f)
        << "the bubble keeps below the top bar";
    player->SetStrength(level->NextLevelRequired());
    form->Refresh();
    EXPECT_EQ(progress.Color(), form->Widgets().m_LevelTextColorOK);
    const GameObject* title = progress.Owner().Parent()->Find("Title");
    ASSERT_NE(title, nullptr) << "the bubble's caption sits in its own row above the numbers";
    EXPECT_EQ(title->GetComponent<Text>()->Color(), form->Widgets().m_LevelTextColorOK);
}

/// A finger down and up on the middle of the object, through the form's raycaster.
void Tap(UiEventSystem& events, const GameObject& object) {
    const auto corners = ScreenCorners(*RectTransform::Of(object));
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the rectangle.
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    // The press and the release use the same pointer number and point, so the event system sees
    // one complete tap and no drag.
    events.PointerDown(1, centre);
    events.PointerUp(1, centre);
}

struct DialogCase {
    int64_t strengthBelowRequired; ///< how far the player's strength falls short of the next level
    bool shown;
};

// Derives the dialog from the player's strength on each Refresh. The cases run on one form, so
// they cover closing after being open as well as opening.
TEST_F(MainFormRig, TheNextLevelDialogShowsExactlyWhileTheNextLevelIsOpen) {
    GameObject* dialog = form->Widgets().m_NextLevelDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(form->Widgets().m_NextLevelButton, nullptr);
    EXPECT_FALSE(dialog->ActiveSelf()) << "without a level record nothing is open";
    auto level = std::make_shared<game::LevelData>(-2, 80000, 1);
    player->SetLevelData(level);
    // A shortfall of 0 is the boundary and already opens the dialog; -50 means 50 more than
    // required. The fourth case leaves the player with a strength of 0.
    const DialogCase cases[] = {{1, false}, {0, true}, {-50, true}, {level->NextLevelRequired(), false}, {1, false}};
    for (const DialogCase& c : cases) {
        player->SetStrength(level->NextLevelRequired() - c.strengthBelowRequired);
        form->Refresh(); // one fixed step
        EXPECT_EQ(form->ShowNextLevelUI, c.shown) << c.strengthBelowRequired << " short";
        EXPECT_EQ(dialog->ActiveSelf(), c.shown) << c.strengthBelowRequired << " short";
    }
    // The last case left the dialog closed, so the flag set here contradicts the record and
    // Refresh must overrule it.
    form->ShowNextLevelUI = true;
    form->Refresh();
    EXPECT_FALSE(dialog->ActiveSelf()) << "the player's record, not a stale wish, decides";
    form->PlayerData.reset();
    form->Refresh();
    EXPECT_FALSE(dialog->ActiveSelf()) << "no player, no dialog";
}

// Makes the database fail with two different codes and heals it after each, expecting the matching
// note and then its disappearance.
TEST_F(MainFormRig, ANoteShowsWhileTheProgressCannotBeSavedAndSaysWhenTheDiskIsFull) {
    Text* note = form->Widgets().SaveProblemNote;
    ASSERT_NE(note, nullptr);
    // Declared before the store, so it is destroyed after it; the store works through this file
    // layer for as long as it is open.
    hh::test::FailingVfs vfs;
    hh::test::TempDir dir;
    Result<SaveStore> store = SaveStore::Open(dir / "save.db", hh::test::FailingVfs::Name);
    ASSERT_TRUE(store) << store.ErrorMessage();
    UserGameDataComponent progress(*store);
    progress.InitUserGameData();
    progress.WatchPlayer(player);
    hh::test::CurrentGame withProgress({.world = &world,
                                        .tweens = &tweens.Tweens(),
                                        .clock = &world.GetClock(),
                                        .userGameData = &progress,
                                        .common = &common});
    form->Refresh();
    EXPECT_FALSE(note->Owner().ActiveSelf()) << "nothing to say while saving works";

    // Pairs an injected SQLite result code with the text expected for it. SQLITE_FULL has its own
    // text, while the write error gets the general one.
    struct Case {
        int code;
        std::string_view text;
    };
    for (const Case& c : {Case{SQLITE_FULL, UIMainForm::SaveProblemDiskFullKey},
                          Case{SQLITE_IOERR_WRITE, UIMainForm::SaveProblemKey}}) {
        vfs.FailAll(c.code);
        // Changes the player so that there is something new to write; the flush that follows then
        // runs into the failure.
        player->SetPower(player->Power() + 1);
        progress.Flush();
        form->Refresh();
        EXPECT_TRUE(note->Owner().ActiveSelf()) << c.text;
        EXPECT_EQ(note->GetText(), c.text);
        vfs.Heal();
        // Passes far more time than the longest retry delay, so the next attempt is due now and
        // can succeed on the healed disk.
        progress.EndFrame(SaveRetry::MaxDelay * 4);
        form->Refresh();
        EXPECT_FALSE(note->Owner().ActiveSelf()) << "gone once the progress is saved";
    }
}

// Sends taps through the event system, so the visibility of the button counts and not just its
// handler.
TEST_F(MainFormRig, ATapOnTheNextLevelButtonGoesToTheNextLevelOnce) {
    int goes = 0;
    form->OnClickNextLevel = [&] { ++goes; };
    auto level = std::make_shared<game::LevelData>(-2, 80000, 0);
    player->SetLevelData(level);
    GameObject& button = *form->Widgets().m_NextLevelButton;
    Tap(uiEvents, button);
    EXPECT_EQ(goes, 0) << "the dialog is hidden while the next level is locked";
    player->SetStrength(level->NextLevelRequired());
    form->Refresh();
    // The button lives in the dialog, so its own flag is not enough: a parent that is switched off
    // also keeps taps away.
    ASSERT_TRUE(button.ActiveInHierarchy());
    Tap(uiEvents, button);
    EXPECT_EQ(goes, 1);
    // Invoking an empty std::function throws, so the form has to test the slot before calling it.
    form->OnClickNextLevel = nullptr;
    Tap(uiEvents, button);
    EXPECT_EQ(goes, 1) << "an empty slot makes the tap do nothing";
}

// One combination of the two conditions. The button is expected only when both hold, and the four
// cases cover the whole table.
struct LeaveTrainCase {
    bool slotSet;
    bool inWorkoutZone;
    bool shown;
};

TEST_F(MainFormRig, TheLeaveTrainButtonShowsOnlyWithItsSlotWhileTheWorkoutIsOffered) {
    GameObject* leave = form->Widgets().m_LeaveTrainButton;
    ASSERT_NE(leave, nullptr);
    int leaves = 0;
    const LeaveTrainCase cases[] = {
        {false, true, false}, {true, false, false}, {true, true, true}, {false, false, false}};
    for (const LeaveTrainCase& c : cases) {
        // The lambda is wrapped explicitly because a lambda and nullptr have no common type for
        // the conditional operator.
        form->OnClickLeaveTrain = c.slotSet ? std::function<void()>([&] { ++leaves; }) : nullptr;
        form->ShowWorkoutUI = c.inWorkoutZone;
        form->Refresh();
        EXPECT_EQ(leave->ActiveSelf(), c.shown) << "slot " << c.slotSet << ", zone " << c.inWorkoutZone;
    }
    // The last case cleared both the slot and the zone, so they are set again before the tap.
    form->OnClickLeaveTrain = [&] { ++leaves; };
    form->ShowWorkoutUI = true;
    form->Refresh();
    Tap(uiEvents, *leave);
    EXPECT_EQ(leaves, 1) << "a tap leaves the workout once";
}

/// The form with its reward widgets and partner panels, showing ads from a stand-in that the test closes.
struct MainFormRewardsRig : MainFormRig {
    fw::ResourceManager resources{HH_TEST_ASSETS};
    RewardedAdsStandIn ads;
    int pickedUp = 0, partnerRewards = 0, randomRewards = 0;

    // Installs the context again, now with the resource manager that the base rig leaves out,
    // before the form hosts its reward parts. The slots only count calls, so a test can tell no
    // reward from one or two.
    MainFormRewardsRig() {
        gameEntry.Install({.world = &world, .resource = &resources, .tweens = &tweens.Tweens(), .clock = &world.GetClock(),
                           .common = &common});
        form->HostRewardParts();
        form->SetRewardedAds(&ads);
        form->OnPickUpReward = [this](std::shared_ptr<RewardItemData>) { ++pickedUp; };
        form->OnClickPartnerReward = [this](int) { ++partnerRewards; };
        form->OnRandomReward = [this] { ++randomRewards; };
        Step(kFrame);
    }
};

// The click opens an ad and the reward waits for its close: Close(false) stands for a skipped ad
// and Close(true) for an earned one. Close itself returns false when no ad is open.
TEST_F(MainFormRewardsRig, ARewardComesOnlyFromAnEarnedAdAndOnlyOnce) {
    ASSERT_NE(form->Offers(), nullptr);
    ASSERT_NE(form->PartnerPanels(), nullptr);
    form->PowerUpRewardItem = PowerUp(2);
    form->OnPickUpRewardClicked();
    ASSERT_TRUE(ads.IsOpen());
    EXPECT_EQ(pickedUp, 0) << "nothing while the ad plays";
    ASSERT_TRUE(ads.Close(false));
    EXPECT_EQ(pickedUp, 0) << "a skipped ad grants nothing";

    // The power-up is not set again here, so the skipped ad must have left the offer in place for
    // a second try.
    form->OnPickUpRewardClicked();
    ASSERT_TRUE(ads.Close(true));
    EXPECT_EQ(pickedUp, 1);
    EXPECT_FALSE(ads.Close(true)) << "the ad is closed once";
    EXPECT_EQ(pickedUp, 1) << "never twice";

    form->OnPartnerRewardClicked(1);
    ads.Close(true);
    EXPECT_EQ(partnerRewards, 1);
    ads.SetReady(false);
    form->OnPartnerRewardClicked(1);
    form->OnRandomRewardClicked();
    // The three are the skipped and the earned pick-up ad and one partner ad. The two clicks made
    // while no ad was ready add nothing.
    EXPECT_EQ(ads.ShownCount(), 3) << "no ad is shown when none is ready";
    EXPECT_EQ(partnerRewards + randomRewards, 1);
}

// The power-up can end in two ways, dismissed by the player or cleared by the workout panel. In
// both the form's own pointer must become null, or the offer could return on a later refresh.
TEST_F(MainFormRewardsRig, TheWatchAdButtonNeverShowsOverTheWorkoutPanelAndTheMissControlDropsThePowerUp) {
    form->PowerUpRewardItem = PowerUp(1);
    Step(0.25f);
    ASSERT_NE(form->Offers()->m_WatchAdButton, nullptr);
    const GameObject& button = form->Offers()->m_WatchAdButton->Owner();
    form->Refresh();
    form->OnMissRewardClicked();
    EXPECT_EQ(form->PowerUpRewardItem, nullptr) << "dismissed, the power-up is forgotten by the form too";

    form->PowerUpRewardItem = PowerUp(1);
    form->ShowWorkoutUI = true;
    form->Refresh();
    EXPECT_EQ(form->PowerUpRewardItem, nullptr) << "the workout panel clears the power-up";
    // Gives the offers widget time to react to the cleared power-up before its button is checked.
    Step(0.25f);
    EXPECT_FALSE(button.ActiveSelf());
}

// Opens and closes the panels through the form. At the end both the panel object and the form's
// own flag are checked, because the two must agree.
TEST_F(MainFormRewardsRig, ThePartnerPanelsOpenWithTheZoneAndCloseByTheirControl) {
    form->PowerUpRewardItem = PowerUp(1);
    form->ShowParterUI(true);
    EXPECT_TRUE(form->PartnerPanels()->Owner().ActiveSelf());
    EXPECT_EQ(form->PowerUpRewardItem, nullptr) << "opening the partners' panel clears the power-up";
    form->OnClosePartnerFormClicked();
    EXPECT_FALSE(form->PartnerPanels()->Owner().ActiveSelf());
    EXPECT_FALSE(form->PartnerPanelShown());
}

} // namespace
} // namespace hh::game::test
