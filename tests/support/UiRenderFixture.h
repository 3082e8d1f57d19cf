#pragma once
// Shared by the render tests of the game's screens: the UI drawn offscreen at a landscape and a phone-like portrait
// size, inside the game's UI group as the game scales it.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/UiResources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "support/CurrentGame.h"
#include "support/OffscreenFixture.h"
#include "support/UiScreenBoxes.h"

namespace hh::test {

/// A screen size the tests run at, and the name its cases and pictures carry.
struct UiScreenSize {
    glm::ivec2 size;
    const char* name;
};

/// The languages the game ships, English first: every screen's labels must fit in each.
inline constexpr fw::Language kGameLanguages[] = {fw::Language::English, fw::Language::French,
                                                  fw::Language::German,  fw::Language::Spanish,
                                                  fw::Language::Italian, fw::Language::Portuguese};

/// The two sizes every screen must fit: 1280x720 and 720x1280.
::testing::internal::ParamGenerator<UiScreenSize> UiScreenSizes();
/// Names a case by its size's name.
std::string UiScreenSizeName(const ::testing::TestParamInfo<UiScreenSize>& info);

/// An offscreen display of the parameter's size, a world with tweens and UI events, the UI, kit and game UI
/// components registered, GameEntry holding the world, tweens and clock, and the game's UI group: laid out for
/// 1920x1080 and scaled with the screen, width and height in balance.
class UiRenderFixture : public OffscreenFixture, public ::testing::WithParamInterface<UiScreenSize> {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The template built under `parent` (the world's root for none); a template that fails fails the test.
    GameObject& Build(Result<ObjectTemplate> loaded, GameObject* parent = nullptr);
    /// A shipped layout of GameMain/UI/UIForms built into the UI group.
    GameObject& Layout(const char* name);
    /// Frames of 1/16 s (exact in binary) for this long.
    void Step(float seconds);
    /// The UI drawn over a flat background; with HH_FORMS_PNG_DIR set it is also written as <shot>-<size name>.png.
    PixelImage DrawUi(const std::string& shot, glm::vec3 background);
    /// Pixels per canvas unit at this size.
    float Unit() const;
    /// The game's dictionary, installed in GameEntry: empty (every text its English key) until SpeakIn.
    fw::LocalizationManager& Localization() { return m_Localization; }
    /// Loads the game's shipped dictionary in the language; a dictionary that does not load fails the test.
    void SpeakIn(fw::Language language);
    /// Every label under root shows its authored text as a key of the dictionary, as a form's labels do.
    void TranslateLabels(GameObject& root);
    /// Every active label under root fits its rectangle; returns how many were checked.
    int ExpectLabelsFit(const GameObject& root);
    /// The object's screen box lies on the screen.
    void ExpectOnScreen(const GameObject& object) const;
    glm::vec2 Screen() const { return glm::vec2(GetParam().size); }
    /// What the ads layer covers at the bottom while its banner shows: a backdrop across the whole width, 60 pixels
    /// tall (the banner itself is 320x50 in its middle), drawn over every game canvas.
    ScreenBox AdBannerBand() const { return {{0.0f, Screen().y - 60.0f}, Screen()}; }

    static constexpr float kFrame = 1.0f / 16.0f;

    World m_World;
    TweenSystem m_Tweens{m_World};
    UiEventSystem m_Events{m_World};
    fw::ResourceManager m_DictionaryAssets{HH_TEST_ASSETS};
    fw::EventPool m_DictionaryEvents;
    fw::LocalizationManager m_Localization{m_DictionaryAssets, m_DictionaryEvents, fw::Language::English};
    CurrentGame m_Entry;
    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<UiDrawer> m_Drawer;
    GameObject* m_Canvas = nullptr; ///< the UI group
};

} // namespace hh::test
