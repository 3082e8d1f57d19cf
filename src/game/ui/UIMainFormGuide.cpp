// The main form's hand hint: the guide's first steps shown by a hand over the place to go or the button to tap.
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/PlayerData.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

/// The hand bobs this far, this fast, so it catches the eye.
constexpr float kBobHeight = 14.0f;
constexpr float kBobRate = 6.0f;
/// The hand with its caption keeps this far from the form's sides and below its top (the top bar and the level
/// caption), so a far target still shows it whole.
constexpr float kSideMargin = 250.0f;
constexpr float kTopMargin = 330.0f;

} // namespace

void UIMainForm::UpdateGuideHint() {
    m_GuideHintPoint.reset();
    GameObject* hand = m_Widgets.GuideHint;
    const int32_t step = PlayerData ? PlayerData->GuideStep() : -1;
    const bool dragging = !m_ReleaseGroups.empty();
    std::optional<glm::vec2> point;
    const char* caption = nullptr;
    bool onButton = false;
    if (GuideHintTargets && !MomentShown() && step >= 0 && step <= 2) {
        if (step == 2 && ShowWorkoutUI) {
            // On the train button's variant that shows, in the form's space: the finger on its middle, the hand over
            // the button itself, so it crowds nothing else, and no caption.
            const bool affordable = m_Widgets.m_TrainButton && m_Widgets.m_TrainButton->ActiveSelf();
            GameObject* shown = affordable ? m_Widgets.m_TrainButton : m_Widgets.m_TrainButtonDisabled;
            const RectTransform* form = RectTransform::Of(Owner());
            const RectTransform* button = shown && shown->ActiveSelf() ? RectTransform::Of(*shown) : nullptr;
            if (form && button) {
                const UiRect at = button->CanvasRect();
                point = at.Center() - form->CanvasRect().min + form->Rect().min;
                onButton = true;
                caption = ""; // the button says what it does, and when power is short
            }
        } else {
            const glm::vec3 target = step == 2  ? GuideHintTargets->Workout
                                     : dragging ? GuideHintTargets->FinishLine
                                                : GuideHintTargets->Pull;
            point = PlaceOnForm(target);
            caption = step == 2 ? "Walk to the workout pad" : dragging ? "Drag it over the finish line"
                                                                      : "Walk into a weight to pick it up";
        }
    }
    if (!point) {
        SetActive(hand, false);
        return;
    }
    if (const RectTransform* form = onButton ? nullptr : RectTransform::Of(Owner())) {
        const UiRect area = form->Rect();
        const glm::vec2 low = area.min + glm::vec2(kSideMargin, 0.0f);
        const glm::vec2 high = area.Max() - glm::vec2(kSideMargin, kTopMargin);
        if (low.x <= high.x && low.y <= high.y)
            point = glm::clamp(*point, low, high);
    }
    m_GuideHintPoint = point;
    if (!hand)
        return;
    const Clock* clock = GameEntry::GetClock();
    const float bob = clock ? kBobHeight * (0.5f + 0.5f * std::sin(static_cast<float>(clock->Time()) * kBobRate)) : 0.0f;
    hand->GetTransform().SetLocalPosition({point->x, point->y + bob, 0.0f});
    if (m_Widgets.GuideHintCaption) {
        SetActive(&m_Widgets.GuideHintCaption->Owner(), *caption != '\0');
        m_Widgets.GuideHintCaption->SetText(*caption ? GameText(caption) : std::string());
    }
    SetActive(hand, true);
}

} // namespace hh::game
