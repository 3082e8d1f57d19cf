#pragma once
#include <string>

namespace hh {
class Clock;
class InputAxes;
class TweenManager;
class WallClock;
class World;
} // namespace hh

namespace hh::fw {
class Base;
class ConfigManager;
class DataTableManager;
class EntityManager;
class EventPool;
class FrameworkRoot;
class LocalizationManager;
class ProcedureManager;
class ResourceManager;
class SceneManager;
class SettingManager;
class SoundManager;
class UIManager;
} // namespace hh::fw

namespace hh::game {

class BuiltinDataComponent;
class CableComponent;
class CommonComponent;
class UserGameDataComponent;

/// Exit code of a run stopped because an asset or the save file, which the game cannot do without, is missing or
/// malformed.
inline constexpr int BadDataExitCode = 3;

/// The game's static access point to the framework's components and its own. The boot installs them once; tests
/// install what they use and reset afterwards. A getter returns null for what is not installed.
class GameEntry {
public:
    /// Everything GameEntry hands out; nothing is owned.
    struct Components {
        fw::FrameworkRoot* framework = nullptr; ///< the root the modules belong to (procedures, quitting)
        World* world = nullptr;                 ///< the world the scenes are loaded into
        fw::Base* base = nullptr;
        fw::ConfigManager* config = nullptr;
        fw::DataTableManager* dataTable = nullptr;
        fw::EntityManager* entity = nullptr;
        fw::EventPool* event = nullptr;
        fw::LocalizationManager* localization = nullptr;
        fw::ResourceManager* resource = nullptr;
        fw::SceneManager* scene = nullptr;
        fw::SettingManager* setting = nullptr;
        fw::SoundManager* sound = nullptr;
        fw::UIManager* ui = nullptr;
        TweenManager* tweens = nullptr;
        const Clock* clock = nullptr; ///< the engine's clock: "now" is its scaled time
        InputAxes* input = nullptr;   ///< the joysticks by name ("Joystick" steers the player)
        const WallClock* wallClock = nullptr; ///< the device's date and time, which go on while the game is closed
        BuiltinDataComponent* builtinData = nullptr;
        CableComponent* cable = nullptr; ///< the cables of dragged weights; its solver comes with each level
        UserGameDataComponent* userGameData = nullptr;
        CommonComponent* common = nullptr;
    };

    GameEntry() = delete;

    /// Replaces every pointer with the given ones.
    static void Install(const Components& components) { s_Components = components; }
    /// Back to nothing installed.
    static void Reset() { s_Components = {}; }
    /// What is installed now.
    static const Components& Installed() { return s_Components; }

    static fw::FrameworkRoot* Framework() { return s_Components.framework; }
    static World* GetWorld() { return s_Components.world; }
    static fw::Base* Base() { return s_Components.base; }
    static fw::ConfigManager* Config() { return s_Components.config; }
    static fw::DataTableManager* DataTable() { return s_Components.dataTable; }
    static fw::EntityManager* Entity() { return s_Components.entity; }
    static fw::EventPool* Event() { return s_Components.event; }
    static fw::LocalizationManager* Localization() { return s_Components.localization; }
    /// The framework root's procedure machine; null without a framework root. The machine is made right after the
    /// boot installs GameEntry, so the boot itself must not ask for it.
    static fw::ProcedureManager* Procedure();
    static fw::ResourceManager* Resource() { return s_Components.resource; }
    static fw::SceneManager* Scene() { return s_Components.scene; }
    static fw::SettingManager* Setting() { return s_Components.setting; }
    static fw::SoundManager* Sound() { return s_Components.sound; }
    static fw::UIManager* UI() { return s_Components.ui; }
    static TweenManager* Tweens() { return s_Components.tweens; }
    static const Clock* GetClock() { return s_Components.clock; }
    static InputAxes* Input() { return s_Components.input; }
    static const WallClock* GetWallClock() { return s_Components.wallClock; }
    static BuiltinDataComponent* BuiltinData() { return s_Components.builtinData; }
    static CableComponent* Cable() { return s_Components.cable; }
    static UserGameDataComponent* UserGameData() { return s_Components.userGameData; }
    static CommonComponent* Common() { return s_Components.common; }

    /// Asks the framework to stop after this frame with the exit code; the reason is logged as an error when the
    /// code is not 0. Without a framework root it only logs.
    static void Quit(int exitCode, std::string reason);

private:
    static Components s_Components;
};

} // namespace hh::game
