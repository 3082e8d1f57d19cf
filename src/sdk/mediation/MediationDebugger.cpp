/*
 * Draws a list of ad units on a canvas of its own, built at the first Show. Refresh does the
 * writing, both for Show and for the repeated calls from MediationSdk::Tick, and does nothing
 * while the screen is hidden. Text rows are added as the list grows and kept for reuse, with row 0
 * as the heading.
 */
#include "sdk/mediation/MediationDebugger.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/OverlayWidgets.h"

namespace hh::sdk {
namespace {

// Higher than both orders in AdOverlay, so the debugger can be read and closed while an ad is up.
constexpr int kDebuggerSortingOrder = 32100;
constexpr float kLineHeight = 40.0f;

} // namespace

void MediationDebugger::Build() {
    GameObject& root = MakeOverlayCanvas(m_World, m_Parent, "[Mediation] Debugger", kDebuggerSortingOrder);
    AddPanel(root, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}, {0, 0}, glm::vec4(0.95f, 0.95f, 0.95f, 1.0f));
    GameObject& title = AddPanel(root, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0, 80}, glm::vec4(0.2f, 0.2f, 0.25f, 1.0f));
    title.GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    AddLabel(title, "Text", "Mediation Debugger", 32, glm::vec4(1.0f));
    m_List = &AddPanel(root, "Units", {0.05f, 0.1f}, {0.95f, 0.85f}, {0, 0}, glm::vec4(0.0f));
    GameObject& close = AddPanel(root, "Close", {1.0f, 1.0f}, {1.0f, 1.0f}, {64, 64}, glm::vec4(0.9f, 0.3f, 0.3f, 1.0f));
    close.GetComponent<RectTransform>()->SetAnchoredPosition({-45.0f, -40.0f});
    AddLabel(close, "X", "X", 32, glm::vec4(1.0f));
    close.AddComponent<Button>().OnClick().AddListener([this] { Hide(); });
    // A set m_Root tells the other methods that the screen is built, including m_List, which
    // Refresh uses unchecked.
    m_Root = &root;
}

void MediationDebugger::Show(const std::vector<AdUnitStatus>& units) {
    if (!m_Root)
        Build();
    // Must come before Refresh, which returns at once while the root is inactive.
    m_Root->SetActive(true);
    Refresh(units);
}

void MediationDebugger::Refresh(const std::vector<AdUnitStatus>& units) {
    if (!Shown())
        return;
    // One row more than there are units, for the heading. Row n sits n * 40 below the top: two
    // units give rows at 0, -40 and -80. After this loop at least one row exists, so m_Lines[0]
    // and size() - 1 below hold even for an empty list.
    while (m_Lines.size() < units.size() + 1) {
        const float y = -kLineHeight * static_cast<float>(m_Lines.size());
        GameObject& row = AddPanel(*m_List, fmt::format("Line {}", m_Lines.size()), {0.0f, 1.0f}, {1.0f, 1.0f},
                                   {0, kLineHeight}, glm::vec4(0.0f));
        row.GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
        row.GetComponent<RectTransform>()->SetAnchoredPosition({0.0f, y});
        m_Lines.push_back(&AddLabel(row, "Text", "", 24, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f)));
    }
    m_Lines[0]->SetText(units.empty() ? "No ad units" : "Ad unit   Format   State");
    // Walks the rows, not the units, so rows left from a longer list are blanked.
    for (size_t i = 0; i < m_Lines.size() - 1; ++i)
        m_Lines[i + 1]->SetText(i < units.size() ? fmt::format("{}   {}   {}", units[i].key,
                                                               AdFormatName(units[i].format), units[i].state)
                                                 : std::string());
}

void MediationDebugger::Hide() {
    if (m_Root)
        m_Root->SetActive(false);
}

bool MediationDebugger::Shown() const { return m_Root && m_Root->ActiveSelf(); }

// Skips the blanked rows. The text outlives Hide, so a hidden screen still returns what it last
// drew.
std::vector<std::string> MediationDebugger::Lines() const {
    std::vector<std::string> lines;
    for (const Text* line : m_Lines)
        if (!line->GetText().empty())
            lines.push_back(line->GetText());
    return lines;
}

} // namespace hh::sdk
