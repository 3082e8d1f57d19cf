/*
 * Creates the game's long-lived services, registers its tables, layers, components and groups with
 * the framework, and gathers pointers to all of it in one context. Install goes on after a
 * failure: it asks the root to quit and leaves the failed service empty, so later steps check for
 * it. Shutdown takes things down so that nothing outlives what it depends on.
 */
#include "game/flow/GameBoot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/FrameworkRoot.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/common/GameSound.h"
#include "game/data/DataTableExtension.h"
#include "game/entities/Player.h"
#include "game/flow/BatteryRewardShows.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/EntityExtension.h"
#include "game/flow/GameFrameworkSetup.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/flow/ProcedureInitResources.h"
#include "game/flow/ProcedureLaunch.h"
#include "game/flow/ProcedureMain.h"
#include "game/flow/ProcedurePreload.h"
#include "game/flow/ProcedureSplash.h"
#include "game/flow/XmlLocalizationHelper.h"

namespace hh::game {

// The tween manager is borrowed: the pointer is passed on in the context and not freed here.
GameBoot::GameBoot(std::filesystem::path dataDir, TweenManager* tweens)
    : m_DataDir(std::move(dataDir)), m_Tweens(tweens) {}

// Shutdown may have run already. A second run finds the optionals empty, so it neither touches the
// world nor flushes again.
GameBoot::~GameBoot() { Shutdown(); }

std::vector<std::unique_ptr<fw::Procedure>> GameBoot::MakeProcedures() {
    std::vector<std::unique_ptr<fw::Procedure>> procedures;
    procedures.push_back(std::make_unique<ProcedureLaunch>());
    procedures.push_back(std::make_unique<ProcedureSplash>());
    procedures.push_back(std::make_unique<ProcedureInitResources>());
    procedures.push_back(std::make_unique<ProcedurePreload>());
    procedures.push_back(std::make_unique<ProcedureChangeScene>());
    procedures.push_back(std::make_unique<ProcedureMain>());
    return procedures;
}

// Must name a type that MakeProcedures puts in its list.
std::type_index GameBoot::EntranceProcedure() { return typeid(ProcedureLaunch); }

void GameBoot::Install(fw::FrameworkRoot& root) {
    World& world = root.GetWorld();
    std::error_code ignored; // a data dir that cannot be made is reported by the store's open
    std::filesystem::create_directories(m_DataDir, ignored);
    auto store = SaveStore::Open(m_DataDir / "save.db");
    if (store) {
        // The store moves into its member first, because the user data is built on that member and
        // not on the local result.
        m_Store.emplace(std::move(*store));
        m_UserGameData.emplace(*m_Store);
    } else {
        root.RequestQuit(BadDataExitCode, store.ErrorMessage());
    }
    m_BuiltinData.emplace(BuiltinDataComponent::FromAssets(root.Resource()));
    if (auto cable = CableComponent::FromAssets(world, root.Resource()))
        m_Cable.emplace(std::move(*cable));
    else
        root.RequestQuit(BadDataExitCode, cable.ErrorMessage());

    DataTableExtension::RegisterRowTypes(root.DataTable());
    root.Localization().SetHelper(std::make_unique<XmlLocalizationHelper>());
    GameFrameworkSetup::NameLayers(world.Layers());
    // Layers are looked up in the world's table, so they must have been named by the line above.
    m_Context.layers = Constant::Layer::Resolve(world.Layers());
    m_CurrentContext.emplace(m_Context);
    if (Status registered = GameFrameworkSetup::RegisterComponents(world.Registry(), root.Resource().AssetRoot());
        !registered)
        root.RequestQuit(BadDataExitCode, registered.ErrorMessage());
    GameFrameworkSetup::AddEntityGroups(root.Entity());
    GameFrameworkSetup::AddUIGroups(root.UI());

    // The pointers into the optionals stay valid until Shutdown resets them. Cable is null when
    // its assets failed to load. Designated initializers must keep the order in which the fields
    // are declared.
    m_Context.entry = {
        .framework = &root,
        .world = &world,
        .base = &root.GetBase(),
        .config = &root.Config(),
        .dataTable = &root.DataTable(),
        .entity = &root.Entity(),
        .event = &root.Event(),
        .localization = &root.Localization(),
        .resource = &root.Resource(),
        .scene = &root.Scene(),
        .setting = &root.Setting(),
        .sound = &root.Sound(),
        .ui = &root.UI(),
        .tweens = m_Tweens,
        .clock = &world.GetClock(),
        .input = &m_Input,
        .wallClock = &m_WallClock,
        .builtinData = &*m_BuiltinData,
        .cable = m_Cable ? &*m_Cable : nullptr,
        .userGameData = UserGameData(),
        .common = &m_Common,
    };
    m_Context.showHooks = BatteryRewardShows::PowerUpShowHooks();
    GameSound::PreloadAll(root.Sound());
    // Without an opened store there is no progress to commit, so the system is not added.
    if (m_UserGameData) {
        m_ProgressCommits.emplace(*m_UserGameData, world.GetClock());
        world.AddSystem(*m_ProgressCommits);
    }
    m_World = &world;
}

void GameBoot::Shutdown() {
    if (m_ProgressCommits) {
        // The world holds the system by reference, so it is removed before it is destroyed. The
        // world must therefore still exist when Shutdown first runs.
        m_World->RemoveSystem(*m_ProgressCommits);
        m_ProgressCommits.reset();
    }
    // Has to happen while the store is open. A failed write is logged and the shutdown continues.
    if (m_UserGameData && !m_UserGameData->Flush())
        Log::Error("the progress made since the last successful save is lost: the save file cannot be written");
    // The context goes before the services its pointers lead to, and the user data goes before the
    // store it writes to.
    m_CurrentContext.reset();
    m_Context = {};
    m_Cable.reset();
    m_UserGameData.reset();
    m_Store.reset(); // closing folds the log into the file
}

} // namespace hh::game
