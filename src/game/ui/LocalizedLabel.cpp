/*
 * Takes a label's first non-empty text as a dictionary key, writes the translation and remembers
 * what it wrote. LateUpdate translates again when the dictionary's generation differs from the one
 * last noted.
 */
#include "game/ui/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameEntry.h"

namespace hh::game {

void LocalizedLabel::Translate() {
    const std::string* shown = Shown();
    if (!shown)
        return;
    if (!m_Keyed) {
        // No key is taken from an empty label, so a later call can still pick up its text.
        if (shown->empty())
            return;
        m_Key = *shown;
        m_Keyed = true;
    }
    const fw::LocalizationManager* localization = GameEntry::Localization();
    // Noted before the early return below; otherwise a label taken over by other code would be
    // translated again every frame.
    m_Generation = localization ? localization->Generation() : 0;
    // If this wrote "Go" and the label now reads "5/10", other code owns it. On the first call
    // m_Written is empty and the test is skipped.
    if (!m_Written.empty() && *shown != m_Written)
        return;
    // A plain look-up: an authored text is no format pattern. A key the dictionary lacks shows as written.
    m_Written = localization && localization->HasRawString(m_Key) ? localization->GetRawString(m_Key) : m_Key;
    Show(m_Written);
}

void LocalizedLabel::Start() {
    if (!m_Keyed)
        Translate();
}

void LocalizedLabel::OnEnable() { LateUpdate(); }

void LocalizedLabel::LateUpdate() {
    const fw::LocalizationManager* localization = GameEntry::Localization();
    if (m_Keyed && localization && localization->Generation() != m_Generation)
        Translate();
}

// The screen label wins if both kinds are present; Show must keep the same order.
const std::string* LocalizedLabel::Shown() const {
    if (const Text* text = Owner().GetComponent<Text>())
        return &text->GetText();
    if (const WorldLabel* label = Owner().GetComponent<WorldLabel>())
        return &label->Text();
    return nullptr;
}

void LocalizedLabel::Show(const std::string& text) {
    if (Text* label = Owner().GetComponent<Text>())
        label->SetText(text);
    else if (WorldLabel* world = Owner().GetComponent<WorldLabel>())
        world->SetText(text);
}

} // namespace hh::game
