/*
 * Picks the start language, switches language and passes look-ups on to the resources component.
 * Awake puts the manager on the root, prepares the resources and runs InitLanguage, which ends in
 * the same SetLanguage that a click on a language row uses. Without a resources component the
 * look-ups still answer, with the key, an empty code, an empty list or no sprite.
 */
#include "services/i18n/I18nManager.h"

#include "engine/core/Log.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/QuorvelDataManager.h"
#include "services/i18n/I18nResourcesManager.h"
#include "services/i18n/LanguageCode.h"

namespace hh::services {

void I18nManager::Awake() {
    HH_ASSERT(Root(), "I18nManager needs the QuorvelManager root to be created first");
    Root()->i18nManager = this;
    // InitLanguage needs the catalogue, and the resources component may not have woken yet; its
    // own later call to Prepare then does nothing.
    if (i18NResourcesManager)
        i18NResourcesManager->Prepare();
    InitLanguage();
}

void I18nManager::OnTeardownNotQuitting() {
    if (Root() && Root()->i18nManager == this)
        Root()->i18nManager = nullptr;
}

const std::vector<std::string>& I18nManager::AvailableLanguages() const {
    static const std::vector<std::string> s_None;
    return i18NResourcesManager ? i18NResourcesManager->AvailableLanguages() : s_None;
}

std::string I18nManager::GetLanguage() const {
    return i18NResourcesManager ? i18NResourcesManager->CurrentLanguage() : std::string();
}

std::optional<std::string> I18nManager::GetLangSprite(const std::string& code) const {
    return i18NResourcesManager ? i18NResourcesManager->GetSprite(code) : std::nullopt;
}

std::optional<std::string> I18nManager::GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }

std::string I18nManager::GetString(const std::string& key, const GameObject* context) const {
    if (!i18NResourcesManager)
        return key;
    std::string text = i18NResourcesManager->GetString(key, context);
    // A missing key already comes back as the key; this catches one that is listed with an empty
    // text.
    return text.empty() ? key : text;
}

void I18nManager::SetLanguage(const std::string& code) {
    // Loading the current language again succeeds, so choosing it once more still stores it and
    // raises onChange.
    if (i18NResourcesManager && i18NResourcesManager->LoadLanguage(code)) {
        QuorvelDataManager::SetLanguage(code);
        onChange.Invoke();
        return;
    }
    Log::Error("{}Language is not available: {}", I18nResourcesManager::kLogPrefix, code);
}

void I18nManager::InitLanguage() {
    std::string code = QuorvelDataManager::GetLanguage();
    // GetLanguage falls back to "EN", so its result alone cannot tell a stored choice from none.
    if (!QuorvelDataManager::HasLanguage()) {
        const std::string device = CodeForSystemLanguage(Root()->Settings().systemLanguage);
        if (!device.empty())
            code = device;
    }
    const std::vector<std::string>& languages = AvailableLanguages();
    // With "FR" wanted, a catalogue of EN and DE gives "EN", one of DE and ES gives "DE", and no
    // catalogue gives "", which leaves no language loaded.
    if (!i18NResourcesManager || !i18NResourcesManager->HasLanguage(code))
        code = i18NResourcesManager && i18NResourcesManager->HasLanguage("EN") ? "EN"
               : languages.empty()                                           ? ""
                                                                             : languages.front();
    if (code.empty())
        return;
    SetLanguage(code);
}

} // namespace hh::services
