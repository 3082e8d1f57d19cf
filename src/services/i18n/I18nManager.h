#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Signal.h"
#include "services/core/BaseManager.h"

namespace hh {
class GameObject;
}

namespace hh::services {

class I18nResourcesManager;

/// The layer's localisation service: picks the start language (the stored choice, else the device's), switches
/// language and tells its texts when it did.
class I18nManager : public BaseManager {
public:
    /// Where strings and flags come from; set before the object wakes.
    void SetResources(I18nResourcesManager* resources) { i18NResourcesManager = resources; }
    I18nResourcesManager* Resources() const { return i18NResourcesManager; }

    const std::vector<std::string>& AvailableLanguages() const;
    /// The current language's code; "" while none is loaded.
    std::string GetLanguage() const;
    /// The flag's sprite name, or nothing.
    std::optional<std::string> GetLangSprite(const std::string& code) const;
    std::optional<std::string> GetCurrentSprite() const;
    /// The translation, or the key when it is absent or empty.
    std::string GetString(const std::string& key, const GameObject* context = nullptr) const;
    /// Loads the language and stores it as the player's choice, then raises onChange; an unknown or broken language
    /// is logged and the current one stays.
    void SetLanguage(const std::string& code);
    /// The start language: the stored one, on a first run the device's, else English or the first listed.
    void InitLanguage();

    /// Raised after every successful SetLanguage.
    Signal<> onChange;

protected:
    void Awake() override;
    /// Leaves the root, so labels going later do not reach a service that is gone.
    void OnTeardownNotQuitting() override;

private:
    I18nResourcesManager* i18NResourcesManager = nullptr;
};

} // namespace hh::services
