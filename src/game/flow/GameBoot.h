#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/kits/InputAxes.h"
#include "engine/platform/WallClock.h"
#include "engine/storage/SaveStore.h"
#include "game/common/GameContext.h"
#include "game/data/CommonComponent.h"
#include "game/data/UserGameDataComponent.h"
#include "game/entities/CableComponent.h"
#include "game/flow/BuiltinDataComponent.h"
#include "game/flow/ProgressCommits.h"

namespace hh {
class TweenManager;
class World;
} // namespace hh

namespace hh::fw {
class FrameworkRoot;
class Procedure;
} // namespace hh::fw

namespace hh::game {

/// What the game owns for a run and installs into the framework when its modules exist: the save file and the
/// game's own components, the row types and dictionary reader, the framework's groups, layers and component types,
/// and the game context GameEntry reads, current from Install to Shutdown. It must outlive the framework root's
/// procedures (or be shut down first).
class GameBoot {
public:
    /// The save file goes to dataDir/save.db; the tween manager is the world's.
    GameBoot(std::filesystem::path dataDir, TweenManager* tweens);
    /// Shuts down if that was not done.
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    /// The game's six procedures.
    static std::vector<std::unique_ptr<fw::Procedure>> MakeProcedures();
    /// ProcedureLaunch.
    static std::type_index EntranceProcedure();

    /// Runs once the root's modules exist. A save file that cannot be opened, or cable templates that do not load,
    /// stop the program (exit code 3) with the message; a file that is not a save is moved aside by the store and a
    /// fresh one started.
    void Install(fw::FrameworkRoot& root);
    /// Commits what the last frame changed, lets go of the game context and closes the save file.
    void Shutdown();

    /// Null when the save file could not be opened.
    UserGameDataComponent* UserGameData() { return m_UserGameData ? &*m_UserGameData : nullptr; }
    const BuiltinDataComponent* BuiltinData() const { return m_BuiltinData ? &*m_BuiltinData : nullptr; }

private:
    std::filesystem::path m_DataDir;
    TweenManager* m_Tweens;
    std::optional<SaveStore> m_Store;
    std::optional<UserGameDataComponent> m_UserGameData;
    std::optional<ProgressCommits> m_ProgressCommits;
    World* m_World = nullptr;
    std::optional<BuiltinDataComponent> m_BuiltinData;
    std::optional<CableComponent> m_Cable;
    CommonComponent m_Common;
    InputAxes m_Input;
    WallClock m_WallClock;
    GameContext m_Context;
    std::optional<GameContext::Scope> m_CurrentContext; ///< from Install to Shutdown
};

} // namespace hh::game
