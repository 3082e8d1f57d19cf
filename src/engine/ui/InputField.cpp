/*
 * Edits one line of text as code points and mirrors it to UTF-8, a label and a placeholder. Typed
 * and assigned text is tested one code point at a time by Accepts, then handed to Replace, the one
 * place that changes the stored text. Typing and keys work only between OnSelect, which sets the
 * focus, and EndEdit, which clears it and reports the final text.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Assert.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Utf8.h"

namespace hh {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

} // namespace

bool InputField::Accepts(char32_t c, size_t position, const std::u32string& text) const {
    if (c < 0x20 || c == 0x7F)
        return false; // one line: no line breaks, tabs or other control characters
    // The text is measured before the insertion, so a full field refuses the next character.
    if (m_CharacterLimit > 0 && text.size() >= static_cast<size_t>(m_CharacterLimit))
        return false;
    switch (m_ContentType) {
    case ContentType::Standard:
    case ContentType::Password:
        return true;
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Integer:
    case ContentType::Decimal:
        if (position == 0 && !text.empty() && text[0] == U'-')
            return false; // nothing goes before the sign
        if (IsDigit(c))
            return true;
        // A minus can still be put in front of existing digits, turning 5 into -5.
        if (c == U'-')
            return position == 0;
        return c == U'.' && m_ContentType == ContentType::Decimal && text.find(U'.') == std::u32string::npos;
    }
    return false;
}

std::u32string InputField::Filter(std::u32string_view typed) const {
    std::u32string kept;
    // Each character is judged against what was kept so far, so for Decimal "a-1.2.3" becomes
    // "-1.23".
    for (char32_t c : typed)
        if (Accepts(c, kept.size(), kept))
            kept.push_back(c);
    return kept;
}

void InputField::SetText(std::string_view text) { Replace(Filter(Utf8Decode(text)), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Replace(Filter(Utf8Decode(text)), false); }

void InputField::SetCharacterLimit(int limit) {
    HH_ASSERT(limit >= 0, "a character limit cannot be negative");
    m_CharacterLimit = limit;
    if (limit > 0 && m_Chars.size() > static_cast<size_t>(limit))
        Replace(m_Chars.substr(0, static_cast<size_t>(limit)), true);
}

// Text already in the field is not filtered again; the label is refreshed because masking may
// start or stop.
void InputField::SetContentType(ContentType type) {
    m_ContentType = type;
    RefreshLabel();
}

std::string InputField::DisplayText() const {
    // One star per code point, not per UTF-8 byte, so a two-byte letter shows a single star.
    if (m_ContentType == ContentType::Password)
        return std::string(m_Chars.size(), '*');
    return m_Text;
}

void InputField::SetCaretPosition(int position) {
    m_Caret = static_cast<size_t>(std::clamp(position, 0, static_cast<int>(m_Chars.size())));
}

// Unchanged text returns early, without a signal. Otherwise both forms of the text, the caret and
// the label are brought in step before listeners run.
void InputField::Replace(std::u32string chars, bool notify) {
    if (chars == m_Chars)
        return;
    m_Chars = std::move(chars);
    m_Text = Utf8Encode(m_Chars);
    m_Caret = std::min(m_Caret, m_Chars.size());
    RefreshLabel();
    if (notify)
        m_OnValueChanged.Invoke(m_Text);
}

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = text;
    RefreshLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = placeholder;
    RefreshLabel();
}

void InputField::RefreshLabel() {
    if (m_TextComponent)
        m_TextComponent->SetText(DisplayText());
    if (m_Placeholder)
        m_Placeholder->SetEnabled(m_Chars.empty());
}

void InputField::OnSelect() {
    if (!IsInteractable())
        return;
    m_Focused = true;
    m_Caret = m_Chars.size();
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::EndEdit() {
    if (!m_Focused)
        return;
    // Cleared before the signal, so a listener that causes another deselection cannot report the
    // same edit twice.
    m_Focused = false;
    m_OnEndEdit.Invoke(m_Text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    UiEventSystem* events = UiEventSystem::Of(GetWorld());
    // Only asks for the selection; the focus itself is taken in OnSelect.
    if (events && !IsSelected() && IsInteractable())
        events->SetSelected(this);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!m_Focused)
        return;
    // Edits a copy so that a whole batch gives a single change signal. In an Integer field holding
    // 12 with the caret at 1, typing "x9" drops the x and gives 192 with the caret at 2.
    std::u32string chars = m_Chars;
    size_t caret = m_Caret;
    for (char32_t c : Utf8Decode(utf8)) {
        if (!Accepts(c, caret, chars))
            continue;
        chars.insert(caret, 1, c);
        ++caret;
    }
    // Moved before Replace, so listeners see the caret behind the inserted text.
    m_Caret = caret;
    Replace(std::move(chars), true);
}

void InputField::OnKey(UiKey key) {
    if (!m_Focused)
        return;
    switch (key) {
    case UiKey::Backspace:
        if (m_Caret > 0) {
            std::u32string chars = m_Chars;
            // The caret steps back first and then names the character to erase: in "abc" at 2, b
            // goes and the caret ends at 1.
            chars.erase(--m_Caret, 1);
            Replace(std::move(chars), true);
        }
        break;
    case UiKey::Delete:
        if (m_Caret < m_Chars.size()) {
            std::u32string chars = m_Chars;
            chars.erase(m_Caret, 1);
            Replace(std::move(chars), true);
        }
        break;
    case UiKey::Left:
        m_Caret = m_Caret > 0 ? m_Caret - 1 : 0;
        break;
    case UiKey::Right:
        m_Caret = std::min(m_Caret + 1, m_Chars.size());
        break;
    case UiKey::Home:
        m_Caret = 0;
        break;
    case UiKey::End:
        m_Caret = m_Chars.size();
        break;
    case UiKey::Enter:
        // Without an event system, or when the field is not its selection, no deselection would
        // follow, so the edit is ended directly.
        if (UiEventSystem* events = UiEventSystem::Of(GetWorld()); events && IsSelected())
            events->SetSelected(nullptr); // deselection ends the edit
        else
            EndEdit();
        break;
    }
}

} // namespace hh
