// The main form's HUD drawn offscreen at a landscape and a phone-like portrait size, scaled as its UI group scales
// it, with the train and leave-train buttons, two release buttons, the carry bar and the next-level dialog showing:
// every control lies on the screen, none covers another, and each shows its own colour where it stands. The busiest
// screens each zone can show (a table) keep every control apart, clear of the ad banner, large and legible.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/common/Constant.h"
#include "game/data/BatteryData.h"
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"
#include "game/ui/PartnerForm.h"
#include "game/ui/PowerUpButton.h"
#include "framework/ResourceManager.h"
#include "game/data/RewardItemData.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"
#include "support/UiRenderFixture.h"
#include "support/UiScreenBoxes.h"

namespace hh::game {
namespace {

constexpr glm::vec3 kLevelStandIn{0.55f, 0.8f, 0.45f}; // a flat meadow green behind the HUD

using hh::test::BoxOf;
using hh::test::ScreenBox;

class MainFormHudRenderTest : public hh::test::UiRenderFixture {
protected:
    void SetUp() override {
        UiRenderFixture::SetUp();
        m_Assets = std::make_unique<fw::ResourceManager>(HH_TEST_ASSETS);
        BuildForm();
    }

    /// A fresh main form with its reward widgets and partner panels; the one before is put away, not drawn.
    void BuildForm() {
        if (m_Form)
            m_Form->Owner().SetActive(false);
        m_Entry.Install({.world = &m_World, .localization = &m_Localization, .tweens = &m_Tweens.Tweens(),
                         .clock = &m_World.GetClock(), .common = &m_Common});
        GameObject& form = Layout("MainForm");
        RectTransform::Of(form)->SetStretch(); // what the form base does at init
        m_Form = form.GetComponent<UIMainForm>();
        m_Entry.Install({.world = &m_World, .localization = &m_Localization, .resource = m_Assets.get(),
                         .tweens = &m_Tweens.Tweens(), .clock = &m_World.GetClock(), .common = &m_Common});
        m_Form->HostRewardParts();
        TranslateLabels(form); // what the form base does at init, the hosted parts' labels included
    }

    PixelImage DrawHud(const std::string& shot) { return DrawUi(shot, kLevelStandIn); }

    /// The player's HUD with all it can show at once: counters, two release buttons with the carry bar, the train
    /// button, and the hosted reward widgets (a power-up's countdown and the random reward popup).
    void ShowBusyHud(std::shared_ptr<PlayerData> player) {
        m_Form->PlayerData = std::move(player);
        m_Form->SetCurrentLevel(6);
        m_Form->UpdatePowerUI();
        m_Form->UpdateStrengthUI();
        m_Form->ShowWorkoutUI = true;
        m_Form->UpdateReleaseUI({{"Wooden Dumbbell", 3, 60}, {"Iron Kettlebell", 1, 50}});
        m_Form->Refresh();
        ASSERT_NE(m_Form->Offers(), nullptr);
        auto taken = std::make_shared<RewardItemData>(-1, 0);
        taken->SetRewardTypeId(2);
        taken->SetTime(30.0f);
        taken->SetExpireTime(40.0f);
        m_Form->Offers()->ShowRewardItemUI(taken);
        m_Form->Offers()->m_RandomRewardUI->Show();
        Step(1.0f);
    }

    using Controls = std::vector<std::pair<const char*, const GameObject*>>;
    /// What ShowBusyHud puts on screen, by name.
    Controls BusyControls() const {
        const MainFormWidgets& w = m_Form->Widgets();
        return {
            {"power counter", w.PowerText->Owner().Parent()},
            {"strength counter", w.StrengthText->Owner().Parent()},
            {"level caption", w.m_LevelText->Owner().Parent()},
            {"carry bar", &w.m_StrengthBar->Owner()},
            {"release button 0", m_Form->ReleaseButtons().at(0)},
            {"release button 1", m_Form->ReleaseButtons().at(1)},
            {"train button", w.m_TrainButton},
            {"power-up countdown", &m_Form->Offers()->RewardItemUIs().at(0)->Owner()},
            {"random reward popup", &m_Form->Offers()->m_RandomRewardUI->Owner()},
        };
    }

    /// Each control shows, lies on the screen, is a large touch target and covers none of the others.
    void ExpectLaidOut(const Controls& controls) const {
        for (size_t i = 0; i < controls.size(); ++i) {
            const auto& [name, object] = controls[i];
            ASSERT_NE(object, nullptr) << name;
            EXPECT_TRUE(object->ActiveInHierarchy()) << name << " shows";
            ExpectOnScreen(*object);
            const ScreenBox box = BoxOf(*object);
            EXPECT_GE(std::min(box.max.x - box.min.x, box.max.y - box.min.y), 48.0f) << name << " is a large touch target";
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(box.Overlaps(BoxOf(*controls[j].second))) << name << " covers " << controls[j].first;
        }
    }

    static glm::u8vec4 PixelAt(const PixelImage& image, const GameObject& object, glm::vec2 at) {
        const ScreenBox box = BoxOf(object);
        const glm::vec2 p = box.min + (box.max - box.min) * at;
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    CommonComponent m_Common;
    std::unique_ptr<fw::ResourceManager> m_Assets;
    UIMainForm* m_Form = nullptr;
};

TEST_P(MainFormHudRenderTest, EveryControlIsOnScreenApartFromTheOthersAndShowsItsColour) {
    auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
    player->SetStrength(12);
    player->SetPower(2500);
    player->SetWorkoutReady(true);
    player->SetLevelData(std::make_shared<LevelData>(-2, 80000, 2)); // a capacity of a few thousand
    ShowBusyHud(player);
    const PixelImage image = DrawHud("main-form-hud");

    const MainFormWidgets& w = m_Form->Widgets();
    EXPECT_FALSE(w.m_NextLevelDialog->ActiveInHierarchy()) << "the next level is not open yet";
    EXPECT_FALSE(w.m_LeaveTrainButton->ActiveInHierarchy()) << "nothing handles leaving the workout";
    ExpectLaidOut(BusyControls());

    EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 8) << "no label overflows its rectangle";
    EXPECT_EQ(w.m_LevelText->GetText(), "LEVEL 7");
    EXPECT_EQ(w.PowerText->GetText(), "2.5K");
    // The train button's green shows under its title; the level caption's pill is purple beside its text.
    const glm::u8vec4 train = PixelAt(image, *w.m_TrainButton, {0.08f, 0.5f});
    EXPECT_GT(train.g, train.r + 30) << "the train button is green";
    EXPECT_GT(train.g, train.b + 30) << "the train button is green";
    const glm::u8vec4 pill = PixelAt(image, *w.m_LevelText->Owner().Parent(), {0.04f, 0.5f});
    EXPECT_GT(pill.b, pill.g + 40) << "the level caption sits on its purple pill";
    // The carry bar's fill is the light-load green near its start, the track beyond it.
    const glm::u8vec4 fill = PixelAt(image, w.m_StrengthBarIn->Owner(), {0.1f, 0.5f});
    EXPECT_GT(fill.g, fill.b + 60) << "the carry bar fills in green";
}

TEST_P(MainFormHudRenderTest, TheNextLevelDialogAndTheLeaveTrainButtonJoinTheBusyHudClearOfEverything) {
    auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
    auto level = std::make_shared<LevelData>(-2, 80000, 2);
    player->SetLevelData(level);
    player->SetStrength(level->NextLevelRequired()); // the next level is open
    player->SetPower(250'000);
    player->SetWorkoutReady(true);
    ASSERT_GE(player->Power(), player->NextLevelPower()) << "a repetition is affordable: the train button shows";
    m_Form->OnClickLeaveTrain = [] {};
    ShowBusyHud(player);
    const PixelImage image = DrawHud("main-form-hud-next-level");

    const MainFormWidgets& w = m_Form->Widgets();
    auto controls = BusyControls();
    controls.emplace_back("leave-train button", w.m_LeaveTrainButton);
    controls.emplace_back("next-level dialog", w.m_NextLevelDialog);
    ExpectLaidOut(controls);
    EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 10) << "no label overflows its rectangle, the new ones included";

    // The next-level dialog is a bright warm call to action; the leave-train button is red beside the train button.
    const glm::u8vec4 next = PixelAt(image, *w.m_NextLevelDialog, {0.05f, 0.7f});
    EXPECT_GT(next.r, 200) << "the next-level dialog is bright";
    EXPECT_GT(next.r, next.b + 100) << "the next-level dialog is warm";
    const glm::u8vec4 leave = PixelAt(image, *w.m_LeaveTrainButton, {0.06f, 0.5f});
    EXPECT_GT(leave.r, leave.g + 60) << "the leave-train button is red";
    const glm::vec2 screen = Screen();
    const ScreenBox leaveBox = BoxOf(*w.m_LeaveTrainButton), trainBox = BoxOf(*w.m_TrainButton);
    const ScreenBox dialogBox = BoxOf(*w.m_NextLevelDialog);
    EXPECT_LT(glm::distance((leaveBox.min + leaveBox.max) * 0.5f, (trainBox.min + trainBox.max) * 0.5f),
              0.5f * std::min(screen.x, screen.y))
        << "the leave-train button sits by the train button";
    // The publisher's banner never hides the new controls, and they keep off the middle of the world, where the
    // player walks.
    const ScreenBox banner = AdBannerBand();
    const ScreenBox middle{screen * 0.3f, screen * 0.7f};
    for (const auto& [name, box] : {std::pair{"leave-train button", leaveBox}, std::pair{"next-level dialog", dialogBox}}) {
        EXPECT_FALSE(box.Overlaps(banner)) << "the banner covers the " << name;
        EXPECT_FALSE(box.Overlaps(middle)) << "the " << name << " covers the world's middle";
    }
}

TEST_P(MainFormHudRenderTest, TheWelcomeBackAndLevelCompleteMomentsFitTheScreenOverTheHud) {
    auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
    player->SetLevelData(std::make_shared<LevelData>(-2, 80000, 0));
    ShowBusyHud(player);
    const GameObject* card = m_Form->Widgets().MomentPanel->Find("Card");
    ASSERT_NE(card, nullptr);
    m_Form->ShowWelcomeBack(7200, 22920);
    DrawHud("main-form-welcome-back");
    EXPECT_TRUE(m_Form->MomentShown());
    ExpectOnScreen(*card);
    EXPECT_TRUE(m_Form->Widgets().MomentButton->ActiveInHierarchy()) << "collect";
    EXPECT_EQ(m_Form->Widgets().MomentAmount->GetText(), "+22.9K");
    EXPECT_EQ(m_Form->Widgets().MomentNote->GetText(), "Power in 2h 0m while you were away");
    EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 12) << "no label overflows its rectangle";
    m_Form->OnMomentButtonClicked();
    EXPECT_FALSE(m_Form->MomentShown());

    m_Form->ShowLevelComplete(11, 3800, LevelData::GetNextLevelRequired(12));
    DrawHud("main-form-level-complete");
    ExpectOnScreen(*card);
    EXPECT_FALSE(m_Form->Widgets().MomentButton->ActiveInHierarchy()) << "the next level comes by itself";
    EXPECT_EQ(m_Form->Widgets().MomentTitle->GetText(), "LEVEL 12 COMPLETE!");
    EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 12) << "no label overflows its rectangle";
}

/// Where the player stands decides which zone panel joins the controls that show everywhere.
enum class Spot { Workout, WorkoutShortOfPower, WorkoutCoolingDown, Battery, BatteryShortOfPower, PowerUp, Partners };

struct CrowdedCase {
    const char* name;
    Spot spot;
    bool byTheFinish = false; ///< carrying near the finish line: its banner lies across the carry bar's place
};

// Each case carries all four weight kinds (four release buttons and the carry bar), four power-up countdowns, the
// random reward popup, the next-level dialog and bubble and a too-heavy tip; the zones are apart, so one panel shows.
constexpr CrowdedCase kCrowdedCases[] = {
    {"workout", Spot::Workout},
    {"workout-short-of-power", Spot::WorkoutShortOfPower},
    {"workout-cooling-down", Spot::WorkoutCoolingDown},
    {"battery", Spot::Battery},
    {"battery-short-of-power", Spot::BatteryShortOfPower},
    {"power-up", Spot::PowerUp},
    {"partners", Spot::Partners},
    {"workout-by-the-finish", Spot::Workout, true},
    {"power-up-by-the-finish", Spot::PowerUp, true},
};

class MainFormCrowdedHudTest : public MainFormHudRenderTest {
protected:
    /// The screen as the level camera shows it, flattened: a world point's x and y are its pixel.
    static std::optional<glm::vec2> Flat(const glm::vec3& world) { return glm::vec2(world); }

    void ShowCrowdedHud(Spot spot, bool byTheFinish = false) {
        const bool shortOfPower = spot == Spot::WorkoutShortOfPower || spot == Spot::BatteryShortOfPower;
        auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
        auto level = std::make_shared<LevelData>(-2, 80000, 2);
        player->SetLevelData(level);
        player->SetStrength(level->NextLevelRequired()); // the next level is open: the dialog shows
        player->SetPower(shortOfPower ? 10 : 90'000'000);
        player->SetWorkoutReady(true);
        m_Form->PlayerData = player;
        m_Form->LevelData = level;
        m_Form->SetWorldToScreen(Flat);
        const glm::vec2 screen = Screen(), middle = screen * 0.5f;
        m_Form->NextLevelWorldPosition = glm::vec3(screen * glm::vec2(0.15f, 0.4f), 0.0f);
        // The world's labels about the bubble's zone, as the stand-in camera shows them: its pad's name right under
        // it and a weight area's need beside it (sizes in screen pixels).
        m_Form->WorldLabelSpots = {{glm::vec3(screen * glm::vec2(0.15f, 0.4f) + glm::vec2(0.0f, 40.0f), 0.0f),
                                    glm::vec2(90.0f, 18.0f)},
                                   {glm::vec3(screen * glm::vec2(0.3f, 0.4f), 0.0f), glm::vec2(80.0f, 14.0f)}};
        m_Form->OnClickLeaveTrain = [] {};
        m_Form->OnClickTrain = [player] { player->SetWorkoutReady(false); };
        m_Form->SetCurrentLevel(6);
        m_Form->UpdatePowerUI();
        m_Form->UpdateStrengthUI();
        m_Form->UpdateReleaseUI({{"Wooden Dumbbell", 3, 60}, {"Iron Kettlebell", 1, 50}, {"Bronze Tire", 2, 400},
                                 {"Steel Barbell", 1, 900}});
        RewardOffers* offers = m_Form->Offers();
        ASSERT_NE(offers, nullptr);
        for (int64_t kind = 1; kind <= 4; ++kind) {
            auto taken = std::make_shared<RewardItemData>(static_cast<int32_t>(-10 - kind), 0);
            taken->SetRewardTypeId(kind);
            taken->SetExpireTime(90.0f);
            offers->ShowRewardItemUI(taken);
        }
        offers->m_RandomRewardUI->Show();
        switch (spot) {
        case Spot::Workout:
        case Spot::WorkoutShortOfPower:
        case Spot::WorkoutCoolingDown:
            m_Form->ShowWorkoutUI = true;
            // A newcomer's first repetition: the guide's hand points at the train button.
            player->SetGuideStep(2);
            m_Form->GuideHintTargets = UIMainForm::GuideTargets{};
            break;
        case Spot::Battery:
        case Spot::BatteryShortOfPower:
            m_Form->BatteryData = std::make_shared<BatteryData>(-3, 0, 2, 0);
            m_Form->ShowBatteryUpgradeUI = true;
            break;
        case Spot::PowerUp: {
            // The camera follows the player, who stands on the power-up in the screen's middle; the button rises from
            // a little below it (the item's offset toward the camera).
            auto item = std::make_shared<RewardItemData>(-4, 0);
            item->SetRewardTypeId(Constant::RewardItemType::MoveSpeed);
            item->SetRewardValue(1.5f);
            item->SetTime(30.0f);
            const glm::vec2 foot = middle + glm::vec2(0.0f, 0.08f * screen.y);
            item->SetPosition(glm::vec3(foot, 0.0f) - RewardOffers::WatchAdOffset);
            m_Form->PowerUpRewardItem = item;
            offers->PowerUpRewardItem = item; // what the open form hands its offers every fixed step
            break;
        }
        case Spot::Partners:
            m_Form->SetPartners(
                {std::make_shared<PartnerData>(-5, 0, 3, true), std::make_shared<PartnerData>(-6, 0, 1, false)});
            m_Form->ShowParterUI(true);
            break;
        }
        m_Form->Refresh();
        Step(1.0f);
        m_Form->Refresh(); // a fixed step once the widgets have grown in and the carry bar has slid in
        m_Form->ShowTooHeavyTip(glm::vec3(middle, 0.0f), UIMainForm::TooHeavyReason::Full); // the longer tip
        if (spot == Spot::WorkoutCoolingDown) {
            m_Form->OnTrainButtonClicked();
            Step(0.25f);
            ASSERT_TRUE(m_Form->TrainCooldownRunning());
        }
        m_Form->Refresh(); // the fixed step after the tip rose
        if (byTheFinish) {
            // The banner, a broad strip as the camera shows it by the line, where the carry bar rests.
            const ScreenBox bar = BoxOf(m_Form->Widgets().m_StrengthBar->Owner());
            const glm::vec2 centre = (bar.min + bar.max) * 0.5f;
            m_Form->FinishBanner = UIMainForm::WorldLabelSpot{glm::vec3(centre, 0.0f), glm::vec2(0.3f * Screen().x, 0.03f * Screen().y)};
            m_Form->Refresh();
        }
    }

    /// The finish banner on the screen, as ShowCrowdedHud put it there.
    ScreenBox FinishBannerBox() const {
        const glm::vec2 centre(m_Form->FinishBanner->Anchor), half = m_Form->FinishBanner->HalfSize;
        return {centre - half, centre + half};
    }

    /// The controls that must stay apart: those that show everywhere and the zone's own.
    Controls CrowdedControls(Spot spot) const {
        const MainFormWidgets& w = m_Form->Widgets();
        Controls controls = {
            {"power counter", w.PowerText->Owner().Parent()},
            {"strength counter", w.StrengthText->Owner().Parent()},
            {"settings button", m_Form->Owner().Find("TopBar/SettingsButton")},
            {"next-level dialog", w.m_NextLevelDialog},
        };
        if (spot == Spot::Partners) {
            // The panels cover the rest of the HUD behind their dim; the counters they spend stay in view.
            controls.emplace_back("partner card", m_Form->PartnerPanels()->Owner().Find("Card"));
            return controls;
        }
        controls.emplace_back("level caption", w.m_LevelText->Owner().Parent());
        // The bubble floats over its zone, which the stand-in camera shows among the power-up chips and the popup.
        controls.emplace_back("next-level bubble", w.m_NextLevelText->Owner().Parent());
        controls.emplace_back("carry bar", &w.m_StrengthBar->Owner());
        static constexpr const char* kRelease[] = {"release button 0", "release button 1", "release button 2",
                                                   "release button 3"};
        for (size_t i = 0; i < 4; ++i)
            controls.emplace_back(kRelease[i], m_Form->ReleaseButtons().at(i));
        static constexpr const char* kCountdown[] = {"countdown 0", "countdown 1", "countdown 2", "countdown 3"};
        for (size_t i = 0; i < 4; ++i)
            controls.emplace_back(kCountdown[i], &m_Form->Offers()->RewardItemUIs().at(i)->Owner());
        controls.emplace_back("random reward popup", &m_Form->Offers()->m_RandomRewardUI->Owner());
        // Both rise over the player; the tip is a passing note under the watch-ad button, not a control.
        if (spot != Spot::PowerUp)
            controls.emplace_back("too-heavy tip", &w.HeavyTipText->Owner());
        switch (spot) {
        case Spot::Workout:
        case Spot::WorkoutCoolingDown:
            controls.emplace_back("train button", w.m_TrainButton);
            controls.emplace_back("leave-train button", w.m_LeaveTrainButton);
            break;
        case Spot::WorkoutShortOfPower:
            controls.emplace_back("train button (short of power)", w.m_TrainButtonDisabled);
            controls.emplace_back("leave-train button", w.m_LeaveTrainButton);
            break;
        case Spot::Battery: controls.emplace_back("battery upgrade button", w.m_BatteryUpgradeButton); break;
        case Spot::BatteryShortOfPower:
            controls.emplace_back("battery upgrade button (short of power)", w.m_BatteryUpgradeButtonDisabled);
            break;
        case Spot::PowerUp:
            controls.emplace_back("watch-ad button", &m_Form->Offers()->m_WatchAdButton->Owner());
            break;
        case Spot::Partners: break;
        }
        return controls;
    }

    /// Every control that shows and takes a tap is at least 48 pixels on each side.
    void ExpectLargeTouchTargets() const {
        std::vector<Button*> buttons;
        m_Form->Owner().GetComponentsInChildren<Button>(buttons);
        for (const Button* button : buttons) {
            const ScreenBox box = BoxOf(button->Owner());
            EXPECT_GE(std::min(box.max.x - box.min.x, box.max.y - box.min.y), 48.0f)
                << button->Owner().Name() << " is a small touch target";
        }
    }
};

TEST_P(MainFormCrowdedHudTest, EveryControlOfTheBusiestScreensStaysApartClearOfTheBannerAndLegible) {
    for (const CrowdedCase& crowded : kCrowdedCases) {
        SCOPED_TRACE(crowded.name);
        BuildForm();
        ASSERT_NO_FATAL_FAILURE(ShowCrowdedHud(crowded.spot, crowded.byTheFinish));
        DrawHud(fmt::format("main-form-crowded-{}", crowded.name));
        const Controls controls = CrowdedControls(crowded.spot);
        ExpectLaidOut(controls);
        if (crowded.byTheFinish) {
            EXPECT_FALSE(BoxOf(m_Form->Widgets().m_StrengthBar->Owner()).Overlaps(FinishBannerBox()))
                << "the carry bar covers the finish banner";
        }
        const ScreenBox banner = AdBannerBand();
        for (const auto& [name, object] : controls)
            EXPECT_FALSE(BoxOf(*object).Overlaps(banner)) << "the banner covers the " << name;
        ExpectLargeTouchTargets();
        EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 10) << "no label overflows its rectangle";
        const GameObject& tip = m_Form->Widgets().HeavyTipText->Owner();
        EXPECT_TRUE(tip.ActiveInHierarchy()) << "the too-heavy tip shows";
        const MainFormWidgets& w = m_Form->Widgets();
        if (crowded.spot != Spot::Partners) {
            // The world's labels are in the table too: the bubble floats clear of its pad's name and of the need
            // of the weight area beside it.
            const Transform& bubble = w.m_NextLevelText->Owner().Parent()->GetTransform();
            const glm::vec2 half = RectTransform::Of(bubble.Owner())->Size() * 0.5f;
            const glm::vec2 at(bubble.LocalPosition());
            for (const UIMainForm::WorldLabelSpot& spot : m_Form->WorldLabelSpots) {
                const std::optional<UiRect> label = m_Form->PlaceWorldLabel(spot);
                ASSERT_TRUE(label.has_value());
                const bool apart = at.x + half.x <= label->min.x || label->Max().x <= at.x - half.x ||
                                   at.y + half.y <= label->min.y || label->Max().y <= at.y - half.y;
                EXPECT_TRUE(apart) << "the next-level bubble covers the world label at " << spot.Anchor.x << ", "
                                   << spot.Anchor.y;
            }
        }
        if (crowded.spot == Spot::Workout || crowded.spot == Spot::WorkoutShortOfPower ||
            crowded.spot == Spot::WorkoutCoolingDown) {
            // The guide's hand points up at the train button from under it, on the screen, over no control and
            // none of the button's words.
            ASSERT_TRUE(w.GuideHint->ActiveInHierarchy());
            const GameObject* train = w.m_TrainButton->ActiveSelf() ? w.m_TrainButton : w.m_TrainButtonDisabled;
            const ScreenBox hand = BoxOf(*w.GuideHint), button = BoxOf(*train);
            const glm::vec2 screen = Screen();
            EXPECT_NEAR(hand.min.y, button.max.y, 0.02f * screen.y) << "the finger touches the button's lower edge";
            EXPECT_TRUE(hand.min.x >= button.min.x && hand.max.x <= button.max.x) << "the hand is under the button";
            EXPECT_LE(hand.max.y, screen.y + 1.0f) << "the hand is on the screen";
            EXPECT_FALSE(w.GuideHintCaption->Owner().ActiveSelf()) << "the button says what to do";
            for (const auto& [name, object] : controls) {
                if (object != &tip) {
                    EXPECT_FALSE(hand.Overlaps(BoxOf(*object))) << "the guide's hand covers the " << name;
                }
            }
            std::vector<Text*> words;
            train->GetComponentsInChildren<Text>(words);
            for (const Text* word : words)
                if (word->Owner().ActiveInHierarchy()) {
                    EXPECT_FALSE(hand.Overlaps(BoxOf(word->Owner()))) << "the guide's hand covers the button's "
                                                                       << word->Owner().Name();
                }
        }
    }
}

TEST_P(MainFormCrowdedHudTest, EveryLabelOfTheBusiestScreensFitsInEveryLanguage) {
    for (const fw::Language language : hh::test::kGameLanguages) {
        SCOPED_TRACE(fw::LanguageName(language));
        ASSERT_NO_FATAL_FAILURE(SpeakIn(language));
        for (const CrowdedCase& crowded : kCrowdedCases) {
            SCOPED_TRACE(crowded.name);
            BuildForm();
            ASSERT_NO_FATAL_FAILURE(ShowCrowdedHud(crowded.spot));
            if (std::getenv("HH_FORMS_PNG_DIR"))
                DrawHud(fmt::format("main-form-crowded-{}-{}", crowded.name, fw::LanguageName(language)));
            EXPECT_GT(ExpectLabelsFit(m_Form->Owner()), 10) << "no label overflows its rectangle";
            if (language != fw::Language::English) {
                EXPECT_NE(m_Form->LevelText()->GetText(), "LEVEL 7") << "the level caption is translated";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainFormCrowdedHudTest, hh::test::UiScreenSizes(), hh::test::UiScreenSizeName);

INSTANTIATE_TEST_SUITE_P(Sizes, MainFormHudRenderTest, hh::test::UiScreenSizes(), hh::test::UiScreenSizeName);

} // namespace
} // namespace hh::game
