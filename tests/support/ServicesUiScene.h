#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "support/CurrentServices.h"
#include "support/TempDir.h"

namespace hh {
class Button;
class GameObject;
class InputField;
class UiEventSystem;
class World;
} // namespace hh

namespace hh::fw {
class SoundManager;
}

namespace hh::services {
class SettingsDebugWindow;
class SettingsWindow;
} // namespace hh::services

namespace hh::test {

/// The publisher layer booted in a world of its own, for the settings and debug windows: a copy of the shipped
/// resources with a test configuration and a root of the services those windows use, a data dir, a screen, and
/// pointer and keyboard input through the UI event system.
class ServicesUiScene {
public:
    /// The access code whose hash the test configuration holds.
    static constexpr const char* kAccessCode = "Tq7#mX2p";
    static constexpr const char* kGameId = "haulhero-test-id";

    explicit ServicesUiScene(glm::vec2 screen = {1280.0f, 720.0f});
    ~ServicesUiScene();

    /// Changes to the test configuration ("QuorvelConfigData") before Boot.
    nlohmann::json& Config() { return m_Config; }
    /// The resources folder the layer reads (a copy; tests may change it before Boot).
    const std::filesystem::path& Resources() const { return m_Resources.Path(); }
    const std::filesystem::path& DataDir() const { return m_Data.Path(); }
    /// The device's language as the platform names it, for the next Boot.
    std::string systemLanguage = "English";
    /// The game's sound the settings window switches, for the next Boot; none by default.
    fw::SoundManager* sound = nullptr;

    /// Builds the root (and its windows) and runs one frame; fails the test when the layer does not boot.
    void Boot();
    /// Ends the run (the world and the root go) and boots again on the same data dir: a restart of the app.
    void Restart();
    /// Runs one frame of that many unscaled seconds.
    void Tick(float seconds = 1.0f / 60.0f);

    World& GetWorld() { return *m_World; }
    UiEventSystem& Events() { return *m_Events; }
    services::SettingsWindow& Window();
    services::SettingsDebugWindow& Debug();
    /// How often the layer asked the program to quit.
    int QuitRequests() const { return m_QuitRequests; }
    /// The web pages the layer asked the system browser to open.
    const std::vector<std::string>& OpenedUrls() const { return m_OpenedUrls; }

    /// Presses and releases the pointer at the centre of the object's rectangle on the screen.
    void Click(const GameObject& object);
    /// Presses and releases the pointer at a screen point (pixels from the top-left).
    void ClickAt(glm::vec2 screenPoint);
    /// Focuses the field with a click and types the text after what it holds.
    void Type(InputField& field, const std::string& text);

private:
    void Shutdown();

    TempDir m_Resources;
    TempDir m_Data;
    nlohmann::json m_Config;
    glm::vec2 m_Screen;
    CurrentServices m_Services;
    std::unique_ptr<World> m_World;
    std::unique_ptr<UiEventSystem> m_Events;
    int m_QuitRequests = 0;
    std::vector<std::string> m_OpenedUrls;
};

} // namespace hh::test
