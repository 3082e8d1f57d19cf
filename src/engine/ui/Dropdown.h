#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace hh {

class DropdownBlocker;
class GameObject;
class Text;

/// A control that shows the chosen option and, when clicked, a list of every option below itself. The list is a
/// child object with its own canvas above everything of the dropdown's canvas; a screen-wide blocker beneath it
/// closes the list when the pointer clicks anywhere else.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return m_Options; }
    /// Keeps the value within the new options (without reporting it) and refreshes the caption.
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    /// Index of the chosen option.
    int Value() const { return m_Value; }
    /// Clamped to the options; reports a change through OnValueChanged.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Signal<int>& OnValueChanged() { return m_OnValueChanged; }

    /// Shows the chosen option's text; list items copy its font, size, colour and alignment. Must live as long as
    /// the dropdown.
    Text* CaptionText() const { return m_CaptionText; }
    void SetCaptionText(Text* caption);
    /// Height of one list item, canvas units.
    float ItemHeight() const { return m_ItemHeight; }
    void SetItemHeight(float height);
    /// Background colour of list items.
    const glm::vec4& ItemColor() const { return m_ItemColor; }
    void SetItemColor(const glm::vec4& color) { m_ItemColor = color; }

    /// Builds the option list (nothing while not interactable or already shown).
    void Show();
    /// Removes the option list at the end of the frame.
    void Hide();
    bool IsExpanded() const { return ShownList() != nullptr; }
    /// The shown list object ("Dropdown List", items "Item 0", "Item 1", ...), or null.
    GameObject* ShownList() const;

    /// An item of the list was clicked: choose it and close the list.
    void SelectItem(int index);

    void OnPointerClick(const PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void OnDisable() override;

private:
    friend class DropdownBlocker;

    void Assign(int value, bool notify);
    void RefreshCaption();

    std::vector<std::string> m_Options;
    int m_Value = 0;
    Signal<int> m_OnValueChanged;
    Text* m_CaptionText = nullptr;
    float m_ItemHeight = 40.0f;
    glm::vec4 m_ItemColor{1.0f};
    GameObject* m_List = nullptr; ///< checked against the children before use: it may be destroyed from outside
    DropdownBlocker* m_Blocker = nullptr;
};

} // namespace hh
