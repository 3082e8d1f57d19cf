/*
 * Keeps a list of option strings with one chosen index and builds the popup that lets the user
 * change it. Setters go through Assign, which clamps the index, updates the caption and, if asked,
 * signals the change. Show creates the list and a blocker as fresh objects, and Hide destroys
 * both. The list hangs under the dropdown, the blocker under the root canvas, so each needs its
 * own cleanup. Dropdown and blocker point at each other, and whichever goes first clears the
 * other's pointer.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownList.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hh {
namespace {

// The list and its blocker sort this far above the dropdown's own canvas.
constexpr int kListSortingOffset = 30000;

RectTransform& AddRect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                       glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

void AddOverlayCanvas(GameObject& object, int sortingOrder) {
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    object.AddComponent<GraphicRaycaster>();
}

} // namespace

// Unlinks the blocker, which may outlive the dropdown and would otherwise follow a dangling
// pointer on a click or in its own destructor.
Dropdown::~Dropdown() {
    if (m_Blocker)
        m_Blocker->m_Dropdown = nullptr;
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    m_Options = std::move(options);
    // Re-clamps the old index against the new options: index 4 with two options left becomes 1.
    Assign(m_Value, false);
    // Needed even after Assign, which returns early when the index is unchanged although the text
    // at that index may be new.
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    // Working on a copy lets a caller pass Options() itself.
    std::vector<std::string> all = m_Options;
    all.insert(all.end(), options.begin(), options.end());
    SetOptions(std::move(all));
}

void Dropdown::ClearOptions() { SetOptions({}); }

void Dropdown::SetValue(int value) { Assign(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Assign(value, false); }

void Dropdown::Assign(int value, bool notify) {
    // The empty case is split off because std::clamp needs low <= high, and the upper bound would
    // be -1. With three options, 7 becomes 2 and -5 becomes 0.
    const int clamped = m_Options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(m_Options.size()) - 1);
    if (clamped == m_Value)
        return;
    // Stored before the signal, so listeners that read Value() see the new index.
    m_Value = clamped;
    RefreshCaption();
    if (notify)
        m_OnValueChanged.Invoke(m_Value);
}

void Dropdown::SetCaptionText(Text* caption) {
    m_CaptionText = caption;
    RefreshCaption();
}

void Dropdown::SetItemHeight(float height) {
    HH_ASSERT(height > 0.0f, "a dropdown item needs a positive height");
    m_ItemHeight = height;
}

void Dropdown::RefreshCaption() {
    if (m_CaptionText)
        m_CaptionText->SetText(m_Options.empty() ? std::string() : m_Options[static_cast<size_t>(m_Value)]);
}

GameObject* Dropdown::ShownList() const {
    // The address must match a child before IsDestroyed is called. A list that is marked destroyed
    // but still attached counts as not shown, so Show can build a new one.
    if (!m_List)
        return nullptr;
    // Compare addresses only: the list may have been destroyed and freed without telling us.
    for (const Transform* child : Owner().GetTransform().Children())
        if (&child->Owner() == m_List && !m_List->IsDestroyed())
            return m_List;
    return nullptr;
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded())
        return;
    World& world = GetWorld();
    const Canvas* canvas = Canvas::NearestOf(Owner());
    const int baseOrder = canvas ? canvas->EffectiveSortingOrder() : 0;

    GameObject& list = world.CreateObject("Dropdown List", &Owner());
    const float height = m_ItemHeight * static_cast<float>(m_Options.size());
    // Anchored to the dropdown's bottom edge with a top pivot, so it hangs below at the same
    // width. Three items of height 40 make it 120 high.
    AddRect(list, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, height});
    AddOverlayCanvas(list, baseOrder + kListSortingOffset);
    for (size_t i = 0; i < m_Options.size(); ++i) {
        GameObject& item = world.CreateObject(fmt::format("Item {}", i), &list);
        // Items stack down from the list's top edge: with height 40, item 2 sits at -80.
        AddRect(item, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -m_ItemHeight * static_cast<float>(i)},
                {0.0f, m_ItemHeight});
        item.AddComponent<Image>().SetColor(m_ItemColor);
        item.AddComponent<DropdownItem>(static_cast<int>(i));
        GameObject& labelObject = world.CreateObject("Item Label", &item);
        labelObject.AddComponent<RectTransform>().SetStretch();
        Text& label = labelObject.AddComponent<Text>();
        if (m_CaptionText) {
            label.SetFont(m_CaptionText->Font());
            label.SetFontSize(m_CaptionText->FontSize());
            label.SetColor(m_CaptionText->Color());
            label.SetAlignment(m_CaptionText->Alignment());
        }
        label.SetText(m_Options[i]);
        // Lets the pointer through to the item's image behind the label.
        label.SetRaycastTarget(false);
    }
    m_List = &list;

    if (Canvas* root = Canvas::RootOf(Owner())) {
        GameObject& blocker = world.CreateObject("Blocker", &root->Owner());
        blocker.AddComponent<RectTransform>().SetStretch();
        // One below the list, so items win over the blocker while the blocker still covers the
        // rest of the canvas.
        AddOverlayCanvas(blocker, baseOrder + kListSortingOffset - 1);
        // Fully transparent, yet still a graphic for the raycaster to hit.
        blocker.AddComponent<Image>().SetColor(glm::vec4(0.0f));
        m_Blocker = &blocker.AddComponent<DropdownBlocker>(*this);
    }
}

void Dropdown::Hide() {
    // Deactivated at once so that no pointer hits them before they are gone at the end of the frame.
    if (GameObject* list = ShownList()) {
        list->SetActive(false);
        GetWorld().Destroy(*list);
    }
    m_List = nullptr;
    if (m_Blocker) {
        // Unlinked first because the blocker's destructor runs later: if Show built a new blocker
        // in the meantime, the old one would clear the pointer to it.
        m_Blocker->m_Dropdown = nullptr;
        GameObject& blocker = m_Blocker->Owner();
        m_Blocker = nullptr;
        blocker.SetActive(false);
        GetWorld().Destroy(blocker);
    }
}

// Listeners run while the list is still open. Picking the current option signals nothing but still
// closes the list.
void Dropdown::SelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) { Show(); }

// The blocker is not a child of the dropdown, so it would stay active and keep catching clicks if
// it were not removed here.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnSubmit() { OnPointerClick(PointerEventData{}); }

} // namespace hh
