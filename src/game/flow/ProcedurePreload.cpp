/*
 * Requests the configuration, the data tables and a dictionary on entry, then polls a map of asset
 * name to loaded flag each frame until no entry is false. Results come back as events: a success
 * flips its flag, a failure ends the program, and results whose user data is not this procedure
 * are ignored. Once all flags are set, the level scene ids are read from the config and checked
 * against the tables. The first id then goes to the next procedure through the owner's data.
 */
#include "game/flow/ProcedurePreload.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "framework/config/ConfigEvents.h"
#include "framework/TextParse.h"
#include "framework/config/ConfigManager.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/LocalizationEvents.h"
#include "framework/localization/LocalizationManager.h"
#include "game/data/DataTableExtension.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/data/RequiredDataRows.h"
#include "game/flow/GameMode.h"
#include "game/flow/ProcedureChangeScene.h"

namespace hh::game {
namespace {

constexpr std::string_view kConfigName = "DefaultConfig";
/// The config rows naming the two level scenes the game alternates between.
constexpr const char* kLevelSceneRows[] = {"Scene.Main", "Scene.Main2"};

/// The scene id a config row holds; a missing or malformed row is blamed on the config file, not on the Scene table
/// that would then lack row 0.
Result<int> LevelSceneId(const fw::ConfigManager& config, std::string_view row) {
    const std::string file = AssetUtility::GetConfigAsset(kConfigName, false);
    // Tested before reading, so that an absent row and an unparsable one get different messages.
    if (!config.HasConfig(row))
        return Error{fmt::format("{}: no row '{}' (the id of a level scene in the Scene table)", file, row)};
    const std::string text = config.GetString(row);
    if (const std::optional<int32_t> id = fw::ParseInt32(text))
        return *id;
    return Error{fmt::format("{}: row '{}': '{}' is not a scene id", file, row, text)};
}

} // namespace

void ProcedurePreload::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    fw::EventPool* events = GameEntry::Event();
    // Without an event pool no result could be heard, so nothing is requested; on a first entry
    // the flag map stays empty and OnUpdate keeps waiting.
    if (!events)
        return;
    m_Subscriptions.UnsubscribeAll();
    // All subscriptions come before the first request, so a result raised during the request
    // itself still finds its handler. The three kinds of load share two handlers, which need only
    // the asset name or message and the user data.
    m_Subscriptions.Subscribe<fw::LoadConfigSuccessEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadSuccess(e.assetName, e.userData); });
    m_Subscriptions.Subscribe<fw::LoadConfigFailureEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadFailure(e.errorMessage, e.userData); });
    m_Subscriptions.Subscribe<fw::LoadDataTableSuccessEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadSuccess(e.assetName, e.userData); });
    m_Subscriptions.Subscribe<fw::LoadDataTableFailureEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadFailure(e.errorMessage, e.userData); });
    m_Subscriptions.Subscribe<fw::LoadDictionarySuccessEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadSuccess(e.assetName, e.userData); });
    m_Subscriptions.Subscribe<fw::LoadDictionaryFailureEventArgs>(
        *events, [this](fw::Object*, const auto& e) { OnLoadFailure(e.errorMessage, e.userData); });

    m_LoadedFlag.clear();
    LoadConfig(kConfigName);
    for (std::string_view name : DataTableExtension::DataTableNames)
        LoadDataTable(name);
    LoadDictionary("Default");
}

void ProcedurePreload::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    // The empty test matters: any_of over an empty map is false, so a map without requests would
    // otherwise pass for fully loaded.
    if (m_LoadedFlag.empty() ||
        std::any_of(m_LoadedFlag.begin(), m_LoadedFlag.end(), [](const auto& entry) { return !entry.second; }))
        return;
    const fw::ConfigManager* config = GameEntry::Config();
    // Filled in the order of kLevelSceneRows. Without a config manager both ids stay 0 and still
    // go into the row check below.
    std::vector<int> scenes = {0, 0};
    if (config)
        for (size_t i = 0; i < std::size(kLevelSceneRows); ++i) {
            Result<int> id = LevelSceneId(*config, kLevelSceneRows[i]);
            if (!id) {
                GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot start: {}", id.ErrorMessage()));
                return;
            }
            scenes[i] = *id;
        }
    if (const fw::DataTableManager* tables = GameEntry::DataTable()) {
        // Both scene ids are passed in, not only the one about to be used, so the second level's
        // data is looked at before the first level starts.
        if (const auto problem = FindMissingDataRows(*tables, scenes)) {
            GameEntry::Quit(BadDataExitCode,
                            fmt::format("the game cannot start: {}: {}",
                                        AssetUtility::GetDataTableAsset(problem->table, false), problem->message));
            return;
        }
    }
    // With "Scene.Main" holding 1 and "Scene.Main2" holding 2, scenes is {1, 2} and the next scene
    // is 1. The data is set before the state change so that the next procedure finds it.
    owner.SetData<int32_t>(ProcedureData::NextSceneId, scenes[0]);
    owner.SetData<uint8_t>(ProcedureData::GameMode, static_cast<uint8_t>(GameMode::Default));
    ChangeState<ProcedureChangeScene>(owner);
}

void ProcedurePreload::OnLeave(fw::ProcedureManager& owner, bool isShutdown) {
    // The handlers capture this procedure, so they are dropped as it leaves; results that arrive
    // later no longer reach it.
    m_Subscriptions.UnsubscribeAll();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedurePreload::LoadConfig(std::string_view configName) {
    const std::string assetName = AssetUtility::GetConfigAsset(configName, false);
    // Entered as false before the request: done afterwards, it would overwrite the true of a load
    // that finished at once. If the manager is missing the flag stays false, and OnUpdate never
    // moves on.
    m_LoadedFlag.insert_or_assign(assetName, false);
    if (fw::ConfigManager* config = GameEntry::Config())
        config->ReadData(assetName, Constant::AssetPriority::ConfigAsset, fw::Borrow(*this));
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    const std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag.insert_or_assign(assetName, false);
    // The procedure passes itself as user data, which is what IsMine compares to tell its own
    // loads from others.
    if (fw::DataTableManager* tables = GameEntry::DataTable())
        DataTableExtension::LoadDataTable(*tables, dataTableName, assetName, fw::Borrow(*this));
}

void ProcedurePreload::LoadDictionary(std::string_view dictionaryName) {
    const std::string assetName = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag.insert_or_assign(assetName, false);
    if (fw::LocalizationManager* localization = GameEntry::Localization())
        localization->ReadData(assetName, Constant::AssetPriority::DictionaryAsset, fw::Borrow(*this));
}

void ProcedurePreload::OnLoadSuccess(const std::string& assetName, const fw::UserData& userData) {
    if (!IsMine(userData))
        return;
    // The event's name must equal the one used as key when requesting. A name not in the map is
    // ignored, not inserted.
    if (auto it = m_LoadedFlag.find(assetName); it != m_LoadedFlag.end())
        it->second = true;
}

// The flag of the failed asset stays false, so OnUpdate cannot change state after Quit has been
// asked for.
void ProcedurePreload::OnLoadFailure(const std::string& errorMessage, const fw::UserData& userData) {
    if (IsMine(userData))
        GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot start: {}", errorMessage));
}

} // namespace hh::game
