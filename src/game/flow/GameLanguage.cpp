/*
 * Decides which language the game plays in and moves a running game from one language to another.
 * At launch StartLanguage narrows the candidates to one that has a dictionary; later the
 * publisher's change event runs FollowPublisherLanguage, which ends in Switch. Switch puts each
 * step whose failure it returns ahead of the variant and the stored setting, so an early return
 * leaves those two alone. It needs the localisation and resources in GameEntry, while the other
 * parts it uses may be absent.
 */
#include "game/flow/GameLanguage.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "framework/Base.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/setting/SettingManager.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/flow/BuiltinDataComponent.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"

namespace hh::game::GameLanguage {
namespace {

std::string DictionaryAsset(fw::Language language) {
    return AssetUtility::GetDictionaryAsset("Default", false, language);
}

void FollowPublisherLanguage() {
    const services::QuorvelManager* publisher = services::QuorvelManager::instance();
    const fw::LocalizationManager* localization = GameEntry::Localization();
    const fw::ResourceManager* resources = GameEntry::Resource();
    if (!publisher || !publisher->i18nManager || !localization || !resources)
        return;
    // A code that names no language keeps the current one; it does not fall back to English.
    const std::optional<fw::Language> chosen = FromCode(publisher->i18nManager->GetLanguage());
    if (!chosen)
        return;
    // A known language without a dictionary does fall back: a player in French who picks such a
    // language ends up in English, not still in French.
    const fw::Language language = HasDictionary(*resources, *chosen) ? *chosen : fw::Language::English;
    // Compared after the fallback, so picking a language without a dictionary while playing in
    // English reloads nothing.
    if (language == localization->Language())
        return;
    if (Status switched = Switch(language); !switched)
        Log::Error("the game stays in {}: {}", fw::LanguageName(localization->Language()), switched.ErrorMessage());
}

} // namespace

fw::Language StartLanguage(const StartChoice& choice, const fw::ResourceManager& resources) {
    // Only the first candidate present is tried. If the publisher's choice has no dictionary, the
    // result is English even when the stored language has one.
    const fw::Language wanted = choice.publisher ? *choice.publisher
                                : choice.stored  ? *choice.stored
                                : choice.device == fw::Language::Unspecified ? fw::Language::English
                                                                              : choice.device;
    return HasDictionary(resources, wanted) ? wanted : fw::Language::English;
}

bool HasDictionary(const fw::ResourceManager& resources, fw::Language language) {
    return language != fw::Language::Unspecified && resources.HasAsset(DictionaryAsset(language));
}

std::optional<fw::Language> FromCode(std::string_view code) {
    const fw::Language language = fw::LanguageFromLocale(code);
    if (language == fw::Language::Unspecified)
        return std::nullopt;
    return language;
}

std::string VariantOf(fw::Language language) {
    switch (language) {
    case fw::Language::French: return "fr-fr";
    case fw::Language::German: return "de-de";
    case fw::Language::Spanish: return "es-es";
    case fw::Language::Italian: return "it-it";
    case fw::Language::Portuguese: return "pt-pt";
    default: return "en-us";
    }
}

void Remember(fw::SettingManager& settings, fw::Language language) {
    const std::string_view name = fw::LanguageName(language);
    // Launch and each successful switch come through here, so an unchanged name returns before
    // anything is saved.
    if (settings.HasSetting(Constant::Setting::Language) && settings.GetString(Constant::Setting::Language) == name)
        return;
    settings.SetString(Constant::Setting::Language, name);
    if (Status saved = settings.Save(); !saved)
        Log::Error("{}", saved.ErrorMessage());
}

Status Switch(fw::Language language) {
    fw::LocalizationManager* localization = GameEntry::Localization();
    fw::ResourceManager* resources = GameEntry::Resource();
    HH_ASSERT(localization && resources, "a language switch needs the localisation and resources in GameEntry");
    const std::string asset = DictionaryAsset(language);
    if (!resources->HasAsset(asset))
        return Error{fmt::format("{}: the game has no {} dictionary", asset, fw::LanguageName(language))};
    Result<std::string> text = ReadTextFile(resources->PathOf(asset));
    if (!text)
        return text.TakeError();
    std::vector<fw::DictionaryText> dictionaries;
    if (const BuiltinDataComponent* builtin = GameEntry::BuiltinData();
        builtin && !builtin->DefaultDictionary().text.empty())
        dictionaries.push_back({builtin->DefaultDictionary().assetName, builtin->DefaultDictionary().text});
    // The language's own text follows the built-in one, and both go to SwitchLanguage in a single
    // call because it replaces the whole dictionary.
    dictionaries.push_back({asset, *text});
    if (Status switched = localization->SwitchLanguage(language, dictionaries); !switched)
        return switched;
    // Reached only once the texts have switched, so assets and texts cannot end up in different
    // languages after a failure. Without a Base the game counts as running on packaged resources
    // and the variant is set.
    if (!GameEntry::Base() || !GameEntry::Base()->EditorResourceMode())
        resources->SetCurrentVariant(VariantOf(language));
    // Without a setting manager the switch still holds for this run but is not remembered.
    if (fw::SettingManager* settings = GameEntry::Setting())
        Remember(*settings, language);
    Log::Info("the game now plays in {}", fw::LanguageName(language));
    return {};
}

void FollowPublisher() {
    // Each call adds another listener and nothing here removes it, so call this once per run.
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance(); publisher && publisher->i18nManager)
        // No capture: the listener may outlive the game's modules, and finds what is left through GameEntry.
        publisher->i18nManager->onChange.AddListener([] { FollowPublisherLanguage(); });
}

} // namespace hh::game::GameLanguage
