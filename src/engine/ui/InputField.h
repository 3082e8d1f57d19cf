#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace hh {

class Graphic;
class Text;

/// A one-line text box. Pressing it takes the keyboard focus (it becomes the event system's selection); typed text
/// is filtered by the content type and cut at the character limit; Enter or losing the selection ends the edit.
/// Positions and the limit count code points.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
public:
    enum class ContentType {
        Standard,     ///< any printable text
        Integer,      ///< digits with an optional leading minus
        Decimal,      ///< digits, one '.', an optional leading minus
        Alphanumeric, ///< ASCII letters and digits
        Password,     ///< any printable text, shown as '*'
    };

    const std::string& GetText() const { return m_Text; }
    /// Keeps what the content type and limit allow, as if typed; reports a change through OnValueChanged.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    /// Longest text in code points; 0 for no limit. Cuts the current text.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType type);
    /// What the label shows: the text, masked for passwords.
    std::string DisplayText() const;

    /// Caret index in code points, 0..length.
    int CaretPosition() const { return static_cast<int>(m_Caret); }
    void SetCaretPosition(int position);
    /// Taking keyboard input.
    bool IsFocused() const { return m_Focused; }

    /// The text after every change.
    Signal<const std::string&>& OnValueChanged() { return m_OnValueChanged; }
    /// The text when an edit ends (Enter or deselection).
    Signal<const std::string&>& OnEndEdit() { return m_OnEndEdit; }

    /// The label that shows the text, and the graphic shown only while the text is empty. Both must live as long
    /// as the field.
    Text* TextComponent() const { return m_TextComponent; }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return m_Placeholder; }
    void SetPlaceholder(Graphic* placeholder);

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(UiKey key) override;

private:
    /// Whether typing the code point at that position keeps the text valid for the content type and limit.
    bool Accepts(char32_t codePoint, size_t position, const std::u32string& text) const;
    std::u32string Filter(std::u32string_view typed) const;
    void Replace(std::u32string chars, bool notify);
    void EndEdit();
    void RefreshLabel();

    std::u32string m_Chars;
    std::string m_Text;
    size_t m_Caret = 0;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    bool m_Focused = false;
    Text* m_TextComponent = nullptr;
    Graphic* m_Placeholder = nullptr;
    Signal<const std::string&> m_OnValueChanged;
    Signal<const std::string&> m_OnEndEdit;
};

} // namespace hh
