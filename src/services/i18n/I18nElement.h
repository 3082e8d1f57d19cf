#pragma once
#include <string>

#include "engine/ui/Signal.h"
#include "services/core/BaseManager.h"

namespace hh {
class Text;
}

namespace hh::services {

class I18nManager;

/// Translates the text label on its object: the label's authored text is the key, and the label follows every
/// language change.
class I18nElement : public BaseManager {
public:
    /// Shows the current language's text for the key.
    void UpdateText();
    const std::string& Key() const { return _key; }
    /// Set when the label renders markup.
    bool UsingRichLabel() const { return usingRichLabel; }

protected:
    void Awake() override;
    void OnTeardownNotQuitting() override;

private:
    std::string _key;
    bool usingRichLabel = false;
    Text* m_Label = nullptr;
    I18nManager* m_Subscribed = nullptr;
    ListenerId m_Listener = 0;
};

} // namespace hh::services
