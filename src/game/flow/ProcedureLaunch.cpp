/*
 * Prepares the game's own data and its language in a single pass on entering, then leaves on the
 * first update. Each step is skipped when the part it needs is not in GameEntry, so a partial
 * setup still gets through to the splash.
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
#include "game/flow/GameLanguage.h"
#include "game/flow/ProcedureSplash.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"

namespace hh::game {

void ProcedureLaunch::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData())
        builtin->InitBuildInfo();
    if (UserGameDataComponent* userGameData = GameEntry::UserGameData())
        userGameData->InitUserGameData();
    if (CommonComponent* common = GameEntry::Common())
        common->InitCommonComponent();
    // Must come before InitCurrentVariant, which reads the language set here. With a German device
    // and French stored, the reverse order would select "de-de" instead of "fr-fr".
    InitLanguageSettings();
    InitCurrentVariant();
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
    const fw::ResourceManager* resources = GameEntry::Resource();
    if (!localization || !settings || !resources)
        return;
    GameLanguage::StartChoice choice;
    // Still the device's language at this point; SetLanguage below overwrites it.
    choice.device = localization->Language();
    if (settings->HasSetting(Constant::Setting::Language))
        choice.stored = fw::ParseLanguage(settings->GetString(Constant::Setting::Language));
    // The settings window is where the player picks a language, so its choice wins over an older stored one.
    if (const services::QuorvelManager* publisher = services::QuorvelManager::instance();
        publisher && publisher->i18nManager)
        choice.publisher = GameLanguage::FromCode(publisher->i18nManager->GetLanguage());
    const fw::Language language = GameLanguage::StartLanguage(choice, *resources);
    // Stores the outcome, not the wish: a device language without a dictionary is saved as
    // English, and the next start then finds English as the stored choice.
    GameLanguage::Remember(*settings, language);
    // Sets the language alone; unlike GameLanguage::Switch, no dictionary text is loaded here.
    localization->SetLanguage(language);
    GameLanguage::FollowPublisher();
}

void ProcedureLaunch::InitCurrentVariant() {
    const fw::Base* base = GameEntry::Base();
    fw::ResourceManager* resources = GameEntry::Resource();
    const fw::LocalizationManager* localization = GameEntry::Localization();
    // In editor resource mode no variant is chosen; a missing Base counts as packaged mode, as in
    // GameLanguage::Switch.
    if (!resources || !localization || (base && base->EditorResourceMode()))
        return;
    resources->SetCurrentVariant(GameLanguage::VariantOf(localization->Language()));
}

} // namespace hh::game
