/*
 * Runs the start-up steps that need no loaded game assets, all within OnEnter, and leaves on the
 * next update. Each component is optional: a missing one skips its own step and the rest still
 * run.
 */
#include "game/flow/ProcedureLaunch.h"

#include "engine/core/Log.h"
#include "framework/Base.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/data/CommonComponent.h"
#include "game/data/UserGameDataComponent.h"
#include "game/flow/BuiltinDataComponent.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/flow/ProcedureSplash.h"

namespace hh::game {

void ProcedureLaunch::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData())
        builtin->InitBuildInfo();
    if (UserGameDataComponent* userGameData = GameEntry::UserGameData())
        userGameData->InitUserGameData();
    if (CommonComponent* common = GameEntry::Common())
        common->InitCommonComponent();
    InitLanguageSettings();
    InitCurrentVariant();
    // Must follow InitLanguageSettings, as dictionaries are read for the manager's current
    // language only.
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData())
        builtin->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    ChangeState<ProcedureSplash>(owner);
}

void ProcedureLaunch::InitLanguageSettings() {
    fw::LocalizationManager* localization = GameEntry::Localization();
    fw::SettingManager* settings = GameEntry::Setting();
    if (!localization || !settings)
        return;
    // The stored setting wins over the manager's language if it can be parsed. With another
    // language stored, the setting is rewritten; with English stored and another in the manager,
    // nothing is saved and only SetLanguage below has an effect.
    fw::Language language = localization->Language();
    if (settings->HasSetting(Constant::Setting::Language))
        if (auto stored = fw::ParseLanguage(settings->GetString(Constant::Setting::Language)))
            language = *stored;
    if (language != fw::Language::English) {
        settings->SetString(Constant::Setting::Language, fw::LanguageName(fw::Language::English));
        // A failed save is logged and does not stop the launch.
        if (Status saved = settings->Save(); !saved)
            Log::Error("{}", saved.ErrorMessage());
    }
    localization->SetLanguage(fw::Language::English);
}

void ProcedureLaunch::InitCurrentVariant() {
    const fw::Base* base = GameEntry::Base();
    fw::ResourceManager* resources = GameEntry::Resource();
    // Without a Base the game counts as running on packaged resources, the same reading
    // ProcedureSplash uses.
    if (!resources || (base && base->EditorResourceMode()))
        return;
    resources->SetCurrentVariant("en-us");
}

} // namespace hh::game
