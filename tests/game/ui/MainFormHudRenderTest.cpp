// The main form's HUD drawn offscreen at a landscape and a phone-like portrait size, scaled as its UI group scales
// it, with the train and leave-train buttons, two release buttons, the carry bar and the next-level dialog showing:
// every control lies on the screen, none covers another, and each shows its own colour where it stands.
#include <algorithm>
#include <memory>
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
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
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
        m_Entry.Install({.world = &m_World, .tweens = &m_Tweens.Tweens(), .clock = &m_World.GetClock(), .common = &m_Common});
        GameObject& form = Layout("MainForm");
        RectTransform::Of(form)->SetStretch(); // what the form base does at init
        m_Form = form.GetComponent<UIMainForm>();
        m_Assets = std::make_unique<fw::ResourceManager>(HH_TEST_ASSETS);
        m_Entry.Install({.world = &m_World, .resource = m_Assets.get(), .tweens = &m_Tweens.Tweens(),
                         .clock = &m_World.GetClock(), .common = &m_Common});
        m_Form->HostRewardParts();
    }

    PixelImage DrawHud(const char* shot) { return DrawUi(shot, kLevelStandIn); }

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
    // The publisher's banner strip (320x50 pixels at the bottom's middle) never hides the new controls, and they
    // keep off the middle of the world, where the player walks.
    const ScreenBox banner{{screen.x / 2 - 160.0f, screen.y - 50.0f}, {screen.x / 2 + 160.0f, screen.y}};
    const ScreenBox middle{screen * 0.3f, screen * 0.7f};
    for (const auto& [name, box] : {std::pair{"leave-train button", leaveBox}, std::pair{"next-level dialog", dialogBox}}) {
        EXPECT_FALSE(box.Overlaps(banner)) << "the banner covers the " << name;
        EXPECT_FALSE(box.Overlaps(middle)) << "the " << name << " covers the world's middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainFormHudRenderTest, hh::test::UiScreenSizes(), hh::test::UiScreenSizeName);

} // namespace
} // namespace hh::game
