// The main form's moments: a welcome back with the partners' earnings while away, and a level complete.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameText.h"
#include "game/data/CommonComponent.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

void Write(Text* label, const std::string& text) {
    if (label)
        label->SetText(text);
}

/// A moment without a button has a shorter card.
constexpr float kCardHeight = 480.0f;
constexpr float kCardHeightWithoutButton = 350.0f;

// The card keeps its width, which is read back and written again, and takes one of two heights.
// Without a panel, a child called "Card" or a rect on it, no resize happens, but the button is
// still switched.
void ShowButton(GameObject* panel, GameObject* button, bool show) {
    SetActive(button, show);
    GameObject* card = panel ? panel->Find("Card") : nullptr;
    if (RectTransform* rect = card ? RectTransform::Of(*card) : nullptr)
        rect->SetSizeDelta({rect->SizeDelta().x, show ? kCardHeight : kCardHeightWithoutButton});
}

} // namespace

// Gives the two largest units and cuts the rest without rounding: 3725 seconds fills the hour
// pattern with 1 and 2 and loses the last 5 seconds, 125 gives 2 minutes and 5 seconds, and 45
// gives seconds alone.
std::string UIMainForm::FormatDuration(int64_t seconds) {
    // A negative span, such as one from a clock set back, reads as zero seconds.
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60, rest = seconds % 60;
    if (hours > 0)
        return GameText("{0}h {1}m", hours, minutes);
    if (minutes > 0)
        return GameText("{0}m {1}s", minutes, rest);
    return GameText("{0}s", rest);
}

void UIMainForm::ShowWelcomeBack(int64_t seconds, int64_t power) {
    Write(m_Widgets.MomentTitle, GameText("Welcome back!"));
    Write(m_Widgets.MomentBody, GameText("Your partners earned"));
    Write(m_Widgets.MomentAmount, "+" + CommonComponent::FormatGameNumberString(power));
    Write(m_Widgets.MomentNote, GameText("Power in {0} while you were away", FormatDuration(seconds)));
    if (m_Widgets.MomentButton)
        SetChildLabel(m_Widgets.MomentButton, "Label", GameText("COLLECT"));
    ShowButton(m_Widgets.MomentPanel, m_Widgets.MomentButton, true);
    SetActive(m_Widgets.MomentPanel, true);
    // Both moments share one panel, so a welcome that replaces a level complete has to clear its
    // flag.
    m_LevelCompleteShown = false;
}

void UIMainForm::ShowLevelComplete(int32_t level, int64_t strength, int64_t nextRequired) {
    // Levels count from zero here: level 0 reads as level 1 complete, and the note below names
    // level 2. Widening to 64 bits first keeps the addition from overflowing.
    Write(m_Widgets.MomentTitle, GameText("LEVEL {0} COMPLETE!", int64_t{level} + 1));
    Write(m_Widgets.MomentBody, GameText("Strength"));
    Write(m_Widgets.MomentAmount, fmt::format("{}", strength));
    Write(m_Widgets.MomentNote, GameText("Level {0} needs {1} strength", int64_t{level} + 2, nextRequired));
    // The next level comes by itself.
    ShowButton(m_Widgets.MomentPanel, m_Widgets.MomentButton, false);
    SetActive(m_Widgets.MomentPanel, true);
    // What the finished level showed is stale from now on.
    m_LevelCompleteShown = true;
    if (m_Widgets.m_NextLevelText)
        SetActive(m_Widgets.m_NextLevelText->Owner().Parent(), false);
    SetActive(m_Widgets.m_NextLevelDialog, false);
}

// The panel is off and the flag cleared before UpdatePowerUI runs, so that call already finds no
// moment showing.
void UIMainForm::HideMoment() {
    SetActive(m_Widgets.MomentPanel, false);
    m_LevelCompleteShown = false;
    UpdatePowerUI();
}

bool UIMainForm::MomentShown() const { return m_Widgets.MomentPanel && m_Widgets.MomentPanel->ActiveSelf(); }

} // namespace hh::game
