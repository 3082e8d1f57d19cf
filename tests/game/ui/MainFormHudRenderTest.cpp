// The main form's HUD drawn offscreen at a landscape and a phone-like portrait size, scaled as its UI group scales
// it, with the train button, two release buttons and the carry bar showing: every control lies on the screen, none
// covers another, and each shows its own colour where it stands.
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/kits/KitComponents.h"
#include "engine/kits/TweenSystem.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "game/data/CommonComponent.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "framework/ResourceManager.h"
#include "game/data/RewardItemData.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"
#include "support/OffscreenFixture.h"
#include "support/UiScreenBoxes.h"
#include "support/ScopedGameEntry.h"

namespace hh::game {
namespace {

constexpr glm::vec3 kLevelStandIn{0.55f, 0.8f, 0.45f}; // a flat meadow green behind the HUD
constexpr float kFrame = 1.0f / 16.0f;

using hh::test::BoxOf;
using hh::test::ScreenBox;

struct HudSize {
    glm::ivec2 size;
    const char* name;
};

class MainFormHudRenderTest : public hh::test::OffscreenFixture, public ::testing::WithParamInterface<HudSize> {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().size, 4));
        m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
        m_Drawer = std::make_unique<UiDrawer>(*m_Resources);
        m_Events.SetScreenSize(glm::vec2(GetParam().size));
        RegisterUiComponents(m_World.Registry());
        RegisterKitComponents(m_World.Registry());
        RegisterGameUiComponents(m_World.Registry());
        m_Entry.Install({.world = &m_World, .tweens = &m_Tweens.Tweens(), .clock = &m_World.GetClock(), .common = &m_Common});
        Result<ObjectTemplate> group = ObjectTemplate::Parse(R"({"name": "Group", "components": [{"type": "RectTransform"},
            {"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
             "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}, {"type": "GraphicRaycaster"}]})",
                                                             "group.json");
        ASSERT_TRUE(group.Ok());
        GameObject* canvas = *group->Instantiate(m_World);
        Result<ObjectTemplate> layout = ObjectTemplate::Load(fmt::format("{}/GameMain/UI/UIForms/MainForm.json", HH_TEST_ASSETS));
        ASSERT_TRUE(layout.Ok()) << layout.ErrorMessage();
        Result<GameObject*> form = layout->Instantiate(m_World, canvas);
        ASSERT_TRUE(form.Ok()) << form.ErrorMessage();
        RectTransform::Of(**form)->SetStretch(); // what the form base does at init
        m_Form = (*form)->GetComponent<UIMainForm>();
        m_Assets = std::make_unique<fw::ResourceManager>(HH_TEST_ASSETS);
        m_Entry.Install({.world = &m_World, .resource = m_Assets.get(), .tweens = &m_Tweens.Tweens(),
                         .clock = &m_World.GetClock(), .common = &m_Common});
        m_Form->HostRewardParts();
    }
    void TearDown() override {
        m_Drawer.reset();
        m_Resources.reset();
        OffscreenFixture::TearDown();
    }

    void Step(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            m_World.Tick(kFrame);
    }

    PixelImage DrawHud() {
        RenderFrame frame = EmptyFrame();
        frame.sky.zenithColour = frame.sky.horizonColour = frame.sky.groundColour = kLevelStandIn;
        frame.shadow.enabled = false;
        m_Drawer->Draw(m_World, glm::vec2(m_Display->DrawableSize()), 0.0f, frame.overlay);
        PixelImage image = Draw(frame);
        if (const char* dir = std::getenv("HH_FORMS_PNG_DIR")) {
            EXPECT_TRUE(WritePng(fmt::format("{}/main-form-hud-{}.png", dir, GetParam().name), image).Ok());
        }
        return image;
    }

    World m_World;
    TweenSystem m_Tweens{m_World};
    UiEventSystem m_Events{m_World};
    CommonComponent m_Common;
    hh::test::ScopedGameEntry m_Entry;
    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<UiDrawer> m_Drawer;
    std::unique_ptr<fw::ResourceManager> m_Assets;
    UIMainForm* m_Form = nullptr;
};

TEST_P(MainFormHudRenderTest, EveryControlIsOnScreenApartFromTheOthersAndShowsItsColour) {
    auto player = std::make_shared<PlayerData>(1, 18000, 0, 0);
    player->SetStrength(12);
    player->SetPower(2500);
    player->SetWorkoutReady(true);
    player->SetLevelData(std::make_shared<LevelData>(-2, 80000, 2)); // a capacity of a few thousand
    m_Form->PlayerData = player;
    m_Form->SetCurrentLevel(6);
    m_Form->UpdatePowerUI();
    m_Form->UpdateStrengthUI();
    m_Form->ShowWorkoutUI = true;
    m_Form->UpdateReleaseUI({{"Wooden Dumbbell", 3, 60}, {"Iron Kettlebell", 1, 50}});
    m_Form->Refresh();
    // The hosted reward widgets showing too: a power-up's countdown and the random reward popup.
    ASSERT_NE(m_Form->Offers(), nullptr);
    auto taken = std::make_shared<RewardItemData>(-1, 0);
    taken->SetRewardTypeId(2);
    taken->SetTime(30.0f);
    taken->SetExpireTime(40.0f);
    m_Form->Offers()->ShowRewardItemUI(taken);
    m_Form->Offers()->m_RandomRewardUI->Show();
    Step(1.0f);
    const PixelImage image = DrawHud();

    const MainFormWidgets& w = m_Form->Widgets();
    const std::vector<std::pair<const char*, const GameObject*>> controls = {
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
    const glm::vec2 screen(GetParam().size);
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto& [name, object] = controls[i];
        const ScreenBox box = BoxOf(*object);
        EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x && box.max.y <= screen.y)
            << name << " spans " << box.min.x << "," << box.min.y << " to " << box.max.x << "," << box.max.y;
        EXPECT_GE(std::min(box.max.x - box.min.x, box.max.y - box.min.y), 48.0f) << name << " is a large touch target";
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(box.Overlaps(BoxOf(*controls[j].second))) << name << " covers " << controls[j].first;
    }

    EXPECT_GT(hh::test::ExpectLabelsFit(m_Form->Owner(), *m_Resources, m_Form->Owner().GetComponent<Canvas>()->ScaleFactor()),
              8)
        << "no label overflows its rectangle";
    EXPECT_EQ(w.m_LevelText->GetText(), "LEVEL 7");
    EXPECT_EQ(w.PowerText->GetText(), "2.5K");
    auto pixelAt = [&image](const GameObject& object, glm::vec2 at) {
        const ScreenBox box = BoxOf(object);
        const glm::vec2 p = box.min + (box.max - box.min) * at;
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The train button's green shows under its title; the level caption's pill is purple beside its text.
    const glm::u8vec4 train = pixelAt(*w.m_TrainButton, {0.08f, 0.5f});
    EXPECT_GT(train.g, train.r + 30) << "the train button is green";
    EXPECT_GT(train.g, train.b + 30) << "the train button is green";
    const glm::u8vec4 pill = pixelAt(*w.m_LevelText->Owner().Parent(), {0.04f, 0.5f});
    EXPECT_GT(pill.b, pill.g + 40) << "the level caption sits on its purple pill";
    // The carry bar's fill is the light-load green near its start, the track beyond it.
    const glm::u8vec4 fill = pixelAt(w.m_StrengthBarIn->Owner(), {0.1f, 0.5f});
    EXPECT_GT(fill.g, fill.b + 60) << "the carry bar fills in green";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainFormHudRenderTest,
                         ::testing::Values(HudSize{{1280, 720}, "landscape"}, HudSize{{720, 1280}, "portrait"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hh::game
