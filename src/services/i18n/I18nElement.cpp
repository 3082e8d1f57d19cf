#include "services/i18n/I18nElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"

namespace hh::services {

void I18nElement::Awake() {
    // The engine has one label type; a label that renders markup is the rich one.
    m_Label = Owner().GetComponent<Text>();
    if (!m_Label) {
        Log::Error("Text component not found for translation (on '{}')", Owner().Name());
        return;
    }
    usingRichLabel = m_Label->RichText();
    _key = m_Label->GetText();
    UpdateText();
    if (I18nManager* i18n = Root() ? Root()->i18nManager : nullptr) {
        m_Subscribed = i18n;
        m_Listener = i18n->onChange.AddListener([this] { UpdateText(); });
    }
}

void I18nElement::UpdateText() {
    if (!m_Label)
        return;
    I18nManager* i18n = Root() ? Root()->i18nManager : nullptr;
    m_Label->SetText(i18n ? i18n->GetString(_key, &Owner()) : _key);
}

void I18nElement::OnTeardownNotQuitting() {
    // The service may already be gone when the whole layer is torn down at once.
    if (m_Subscribed && Root() && Root()->i18nManager == m_Subscribed)
        m_Subscribed->onChange.RemoveListener(m_Listener);
    m_Subscribed = nullptr;
}

} // namespace hh::services
