/*
 * Boots a reduced set of services on a private copy of the shipped resources and drives their
 * windows through a UI event system. Boot reads Config() and the public fields, writes the
 * configuration, builds the world and the event system, starts the layer and runs one frame; the
 * windows and all input need it first. Clicks refresh the layout before they are sent, so they aim
 * at current rectangles. Quit requests and opened pages are recorded in the scene itself and add
 * up across restarts.
 */
#include "support/ServicesUiScene.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEventSystem.h"
#include "services/core/QuorvelBootstrapper.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/i18n/I18nComponents.h"
#include "services/ui/AccessCode.h"
#include "services/ui/ServicesUiComponents.h"
#include "services/ui/SettingManager.h"
#include "services/ui/SettingsWindow.h"

namespace hh::test {
namespace {

/// The services the windows talk to, and nothing that posts or shows ads by itself.
constexpr const char* kRootTemplate = R"({"name": "QuorvelManager", "components": [{"type": "QuorvelManager"}],
  "children": [
    {"name": "Data", "components": [{"type": "QuorvelDataManager"}]},
    {"name": "ABTesting", "components": [{"type": "ABTestingManager"}]},
    {"name": "Ads", "components": [{"type": "AdsManager"}]},
    {"name": "I18n", "components": [{"type": "I18nResourcesManager", "catalog": "I18nCatalog"},
                                    {"type": "I18nManager", "resources": "."}]},
    {"name": "Settings", "components": [{"type": "SettingManager"}]}
  ]})";

} // namespace

ServicesUiScene::ServicesUiScene(glm::vec2 screen) : m_Screen(screen) {
    // The whole tree is copied so that a test can edit resources without changing the shipped
    // ones; the root template is then replaced in the copy.
    std::filesystem::copy(std::filesystem::path(HH_TEST_ASSETS) / "Resources", m_Resources.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    WriteFile(m_Resources / "QuorvelManager.json", kRootTemplate);
    // The configuration holds just the SHA-256 of the access code, so a test types kAccessCode
    // itself and the layer has the hash to compare with.
    m_Config = {{"gameQuorvelId", kGameId},
                {"debugAccessCodeHash", services::Sha256Hex(kAccessCode)},
                {"UseBanners", false},
                {"dataPrivacyUrl", "https://example.com/privacy"}};
}

ServicesUiScene::~ServicesUiScene() { Shutdown(); }

void ServicesUiScene::Shutdown() {
    const services::ServicesContext::Scope tearingDown(m_Services.context); // even when a newer scene is current
    if (m_World)
        m_World->SendApplicationQuit();
    // The event system was built on a reference to the world, so it goes first. Resetting either
    // pointer is harmless when Boot has not run.
    m_Events.reset();
    m_World.reset();
}

void ServicesUiScene::Boot() {
    // Written at each Boot, so edits made through Config() during a run take effect at Restart. It
    // also replaces any direct edit of this file in Resources(), so configuration changes belong
    // in Config().
    WriteFile(m_Resources / "QuorvelConfigData.json", m_Config.dump(1));
    m_World = std::make_unique<World>();
    m_Events = std::make_unique<UiEventSystem>(*m_World);
    m_Events->SetScreenSize(m_Screen);
    RegisterUiComponents(m_World->Registry());
    services::RegisterI18nComponents(m_World->Registry());
    services::RegisterServicesUiComponents(m_World->Registry());
    services::ServicesSettings settings;
    settings.resourcesRoot = m_Resources.Path();
    settings.dataDir = m_Data.Path();
    settings.appVersion = "1.4";
    settings.systemLanguage = systemLanguage;
    settings.sound = sound;
    // Both callbacks capture this scene and only record the request, so no test ends the program
    // or opens a browser. The destructor's Shutdown drops the world while the counter and the list
    // still exist.
    settings.quit = [this] { ++m_QuitRequests; };
    settings.openUrl = [this](const std::string& url) { m_OpenedUrls.push_back(url); };
    const Status booted = services::QuorvelBootstrapper::ExecuteQuorvelManager(m_Services.context, *m_World, settings);
    // A failed assertion returns from Boot alone: the caller carries on unless it checks for a
    // fatal failure itself.
    ASSERT_TRUE(booted) << booted.ErrorMessage();
    ASSERT_NE(services::QuorvelManager::instance(), nullptr);
    Tick();
}

void ServicesUiScene::Restart() {
    Shutdown();
    Boot();
}

void ServicesUiScene::Tick(float seconds) {
    m_World->Tick(seconds);
    // Layout follows the tick so that rectangles already show what the frame changed when a test
    // reads them.
    m_Events->UpdateLayout();
}

services::SettingsWindow& ServicesUiScene::Window() {
    services::SettingManager* settings = services::QuorvelManager::instance()->settingManager;
    EXPECT_TRUE(settings && settings->settingsWindow) << "the settings service built no window";
    return *settings->settingsWindow;
}

services::SettingsDebugWindow& ServicesUiScene::Debug() { return *Window().debugWindow; }

void ServicesUiScene::Click(const GameObject& object) {
    m_Events->UpdateLayout();
    const RectTransform* rect = RectTransform::Of(object);
    ASSERT_NE(rect, nullptr) << object.Name() << " has no rectangle";
    const auto corners = ScreenCorners(*rect);
    // Corners 0 and 2 are opposite, so their mean is the centre: (100, 40) and (300, 80) give
    // (200, 60). The click is sent to that point and not to the object itself.
    ClickAt((corners[0] + corners[2]) * 0.5f);
}

void ServicesUiScene::ClickAt(glm::vec2 screenPoint) {
    m_Events->UpdateLayout();
    // Press and release use the same pointer and point with no frame between them; a test that
    // needs time to pass afterwards calls Tick.
    m_Events->PointerDown(0, screenPoint);
    m_Events->PointerUp(0, screenPoint);
}

void ServicesUiScene::Type(InputField& field, const std::string& text) {
    Click(field.Owner());
    // The text goes to the event system and not to the field, so without focus it would not reach
    // this field.
    ASSERT_TRUE(field.IsFocused()) << field.Owner().Name() << " took no focus";
    m_Events->TextInput(text);
}

} // namespace hh::test
