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

/// The game's static access point to the framework's components and its own: a thin reader of the current game
/// context (`GameContext`), which the boot fills and a test makes of its own. A getter returns null for what the
/// context does not hold, and for everything outside any context.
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

    static fw::FrameworkRoot* Framework() { return Current().framework; }
    static World* GetWorld() { return Current().world; }
    static fw::Base* Base() { return Current().base; }
    static fw::ConfigManager* Config() { return Current().config; }
    static fw::DataTableManager* DataTable() { return Current().dataTable; }
    static fw::EntityManager* Entity() { return Current().entity; }
    static fw::EventPool* Event() { return Current().event; }
    static fw::LocalizationManager* Localization() { return Current().localization; }
    /// The framework root's procedure machine; null without a framework root. The machine is made right after the
    /// boot fills the context, so the boot itself must not ask for it.
    static fw::ProcedureManager* Procedure();
    static fw::ResourceManager* Resource() { return Current().resource; }
    static fw::SceneManager* Scene() { return Current().scene; }
    static fw::SettingManager* Setting() { return Current().setting; }
    static fw::SoundManager* Sound() { return Current().sound; }
    static fw::UIManager* UI() { return Current().ui; }
    static TweenManager* Tweens() { return Current().tweens; }
    static const Clock* GetClock() { return Current().clock; }
    static InputAxes* Input() { return Current().input; }
    static const WallClock* GetWallClock() { return Current().wallClock; }
    static BuiltinDataComponent* BuiltinData() { return Current().builtinData; }
    static CableComponent* Cable() { return Current().cable; }
    static UserGameDataComponent* UserGameData() { return Current().userGameData; }
    static CommonComponent* Common() { return Current().common; }

    /// Asks the framework to stop after this frame with the exit code; the reason is logged as an error when the
    /// code is not 0. Without a framework root it only logs.
    static void Quit(int exitCode, std::string reason);

private:
    /// The current context's components, or none.
    static const Components& Current();
};

} // namespace hh::game
