#pragma once

namespace hh {
class Clock;
class TweenManager;
} // namespace hh

namespace hh::fw {
class DataTableManager;
class EventPool;
class LocalizationManager;
class ResourceManager;
class SettingManager;
} // namespace hh::fw

namespace hh::game {

class CommonComponent;
class UserGameDataComponent;

/// The game's static access point to the framework's components and its own. The boot installs them once; tests
/// install what they use and reset afterwards. A getter returns null for what is not installed.
class GameEntry {
public:
    /// Everything GameEntry hands out; nothing is owned.
    struct Components {
        fw::DataTableManager* dataTable = nullptr;
        fw::LocalizationManager* localization = nullptr;
        fw::EventPool* event = nullptr;
        fw::ResourceManager* resource = nullptr;
        fw::SettingManager* setting = nullptr;
        TweenManager* tweens = nullptr;
        const Clock* clock = nullptr; ///< the engine's clock: "now" is its scaled time
        UserGameDataComponent* userGameData = nullptr;
        CommonComponent* common = nullptr;
    };

    GameEntry() = delete;

    /// Replaces every pointer with the given ones.
    static void Install(const Components& components) { s_Components = components; }
    /// Back to nothing installed.
    static void Reset() { s_Components = {}; }

    static fw::DataTableManager* DataTable() { return s_Components.dataTable; }
    static fw::LocalizationManager* Localization() { return s_Components.localization; }
    static fw::EventPool* Event() { return s_Components.event; }
    static fw::ResourceManager* Resource() { return s_Components.resource; }
    static fw::SettingManager* Setting() { return s_Components.setting; }
    static TweenManager* Tweens() { return s_Components.tweens; }
    static const Clock* GetClock() { return s_Components.clock; }
    static UserGameDataComponent* UserGameData() { return s_Components.userGameData; }
    static CommonComponent* Common() { return s_Components.common; }

private:
    static Components s_Components;
};

} // namespace hh::game
