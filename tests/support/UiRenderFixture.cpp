/*
 * Builds game screens in a scaled UI group on an offscreen display, once for each screen size, and
 * draws or measures them. SetUp opens the display before making the resources that need its
 * renderer, then registers components, installs the game's services and builds the group that
 * Layout parents its forms to. A test can then switch language with SpeakIn, apply it with
 * TranslateLabels, advance time with Step, and finish with DrawUi or the fit checks. SpeakIn
 * changes the dictionary only, so TranslateLabels comes after it.
 */
#include "support/UiRenderFixture.h"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/kits/KitComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiComponents.h"
#include "engine/core/JsonFile.h"
#include "engine/ui/Text.h"
#include "game/common/AssetUtility.h"
#include "game/flow/XmlLocalizationHelper.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/LocalizedLabel.h"
#include "support/BuiltLayout.h"
#include "support/UiScreenBoxes.h"

namespace hh::test {

::testing::internal::ParamGenerator<UiScreenSize> UiScreenSizes() {
    return ::testing::Values(UiScreenSize{{1280, 720}, "landscape"}, UiScreenSize{{720, 1280}, "portrait"});
}

// GoogleTest accepts only letters, digits and underscores here, so the names in UiScreenSizes have
// to keep to those.
std::string UiScreenSizeName(const ::testing::TestParamInfo<UiScreenSize>& info) { return info.param.name; }

void UiRenderFixture::SetUp() {
    OffscreenFixture::SetUp();
    // A fatal failure inside Open returns from Open alone; the wrapper stops SetUp as well, before
    // m_Renderer is dereferenced.
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().size, 4));
    m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
    m_Drawer = std::make_unique<UiDrawer>(*m_Resources);
    m_Events.SetScreenSize(Screen());
    RegisterUiComponents(m_World.Registry());
    RegisterKitComponents(m_World.Registry());
    game::RegisterGameUiComponents(m_World.Registry());
    m_Localization.SetHelper(std::make_unique<game::XmlLocalizationHelper>());
    m_Entry.Install({.world = &m_World, .localization = &m_Localization, .tweens = &m_Tweens.Tweens(),
                     .clock = &m_World.GetClock()});
    // At 1280x720 both sides are 2/3 of the reference. At 720x1280 the ratios are 0.375 and about
    // 1.19, and the match of 0.5 gives them equal weight.
    m_Canvas = &Build(ObjectTemplate::Parse(R"({"name": "Group", "components": [{"type": "RectTransform"},
        {"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}, {"type": "GraphicRaycaster"}]})",
                                            "group.json"));
}

void UiRenderFixture::TearDown() {
    // Released in reverse order of creation: the drawer refers to the resources, and these were
    // made with the renderer that the base fixture tears down last.
    m_Drawer.reset();
    m_Resources.reset();
    OffscreenFixture::TearDown();
}

GameObject& UiRenderFixture::Build(Result<ObjectTemplate> loaded, GameObject* parent) {
    return BuiltLayout(m_World, std::move(loaded), parent);
}

GameObject& UiRenderFixture::Layout(const char* name) {
    return Build(ObjectTemplate::Load(fmt::format("{}/GameMain/UI/UIForms/{}.json", HH_TEST_ASSETS, name)), m_Canvas);
}

void UiRenderFixture::Step(float seconds) {
    // Rounds to the nearest frame: 0.25 s gives 4 frames, while 0.1 s is 1.6 + 0.5, cut to 2
    // frames or 0.125 s.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
        m_World.Tick(kFrame);
}

PixelImage UiRenderFixture::DrawUi(const std::string& shot, glm::vec3 background) {
    RenderFrame frame = EmptyFrame();
    // One colour for all three parts of the sky leaves no gradient behind the UI.
    frame.sky.zenithColour = frame.sky.horizonColour = frame.sky.groundColour = background;
    frame.shadow.enabled = false;
    m_Drawer->Draw(m_World, glm::vec2(m_Display->DrawableSize()), 0.0f, frame.overlay);
    PixelImage image = Draw(frame);
    // The size's name is part of the file name, so the landscape and portrait pictures of one shot
    // do not overwrite each other.
    if (const char* dir = std::getenv("HH_FORMS_PNG_DIR")) {
        EXPECT_TRUE(WritePng(fmt::format("{}/{}-{}.png", dir, shot, GetParam().name), image).Ok());
    }
    return image;
}

void UiRenderFixture::SpeakIn(fw::Language language) {
    const std::string asset = game::AssetUtility::GetDictionaryAsset("Default", false, language);
    Result<std::string> text = ReadTextFile(m_DictionaryAssets.PathOf(asset));
    ASSERT_TRUE(text) << text.ErrorMessage();
    const fw::DictionaryText dictionaries[] = {{asset, *text}};
    const Status switched = m_Localization.SwitchLanguage(language, dictionaries);
    ASSERT_TRUE(switched) << switched.ErrorMessage();
}

void UiRenderFixture::TranslateLabels(GameObject& root) {
    std::vector<Text*> labels;
    // The flag takes in inactive children too, so labels that are shown later are translated as
    // well.
    root.GetComponentsInChildren<Text>(labels, true);
    for (Text* label : labels) {
        if (label->GetText().empty())
            continue;
        // A component the layout already carries is reused, so calling this again after another
        // SpeakIn adds no second one.
        game::LocalizedLabel* localized = label->Owner().GetComponent<game::LocalizedLabel>();
        (localized ? *localized : label->Owner().AddComponent<game::LocalizedLabel>()).Translate();
    }
}

float UiRenderFixture::Unit() const { return m_Canvas->GetComponent<Canvas>()->ScaleFactor(); }

int UiRenderFixture::ExpectLabelsFit(const GameObject& root) { return test::ExpectLabelsFit(root, *m_Resources, Unit()); }

void UiRenderFixture::ExpectOnScreen(const GameObject& object) const {
    const ScreenBox box = BoxOf(object);
    // Edges count as inside: a box ending exactly at x = 1280 on a 1280 wide screen passes.
    EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= Screen().x && box.max.y <= Screen().y)
        << object.Name() << " spans " << box.min.x << "," << box.min.y << " to " << box.max.x << "," << box.max.y;
}

} // namespace hh::test
