/*
 * Fills one language row and wires its click, reaching the localisation service through the
 * services root.
 */
#include "services/i18n/LangSelector.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "services/core/BaseManager.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"

namespace hh::services {

void LangSelector::Init(const std::string& code, std::function<void()> onChoose) {
    _lang = code;
    I18nManager* i18n = BaseManager::Root() ? BaseManager::Root()->i18nManager : nullptr;
    if (icon && i18n)
        icon->SetSprite(i18n->GetLangSprite(code).value_or(""));
    if (!bLang)
        return;
    // A second Init on the same row would otherwise leave the earlier language's listener running
    // on each click.
    bLang->OnClick().RemoveAllListeners();
    bLang->OnClick().AddListener([code, onChoose = std::move(onChoose)] {
        // Looked up at click time, because the service may have gone since Init. The switch comes
        // before onChoose, so the callback runs after it.
        if (I18nManager* current = BaseManager::Root() ? BaseManager::Root()->i18nManager : nullptr)
            current->SetLanguage(code);
        if (onChoose)
            onChoose();
    });
}

} // namespace hh::services
