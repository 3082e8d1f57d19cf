// The main form's hand hint: the guide's first steps shown by a hand over the place to go or the button to tap.
#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/common.hpp>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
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
/// The hand with its caption keeps this far from the form's sides, so a far target still shows it whole.
constexpr float kSideMargin = 250.0f;
/// The caption keeps this gap under the top bar and the level caption's pill.
constexpr float kTopGap = 8.0f;
/// On the train button the hand is this much smaller and points up at the button's lower edge from under it, so its
/// title, cost and note stay readable.
constexpr float kOnButtonScale = 0.8f;
/// The hand keeps this gap above a world label it would cover (the need of the weight area it points at).
constexpr float kLabelGap = 6.0f;
constexpr const char* kHandSprite = "Hand";
constexpr const char* kHandUpSprite = "HandUp";

/// Where a shown widget of the form lies, in the form's space.
std::optional<UiRect> RectOnForm(const RectTransform& form, const GameObject* widget) {
    const RectTransform* rect = widget && widget->ActiveSelf() ? RectTransform::Of(*widget) : nullptr;
    if (!rect)
        return std::nullopt;
    const UiRect at = rect->CanvasRect();
    return UiRect{at.min - form.CanvasRect().min + form.Rect().min, at.size};
}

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
            // At the train button's variant that shows, in the form's space: the finger on the middle of its lower
            // edge, the hand under it in the screen's margin, so it covers neither the button's words nor any other
            // control, and no caption.
            const bool affordable = m_Widgets.m_TrainButton && m_Widgets.m_TrainButton->ActiveSelf();
            GameObject* shown = affordable ? m_Widgets.m_TrainButton : m_Widgets.m_TrainButtonDisabled;
            const RectTransform* form = RectTransform::Of(Owner());
            const RectTransform* button = shown && shown->ActiveSelf() ? RectTransform::Of(*shown) : nullptr;
            if (form && button) {
                const UiRect at = button->CanvasRect();
                point = glm::vec2(at.Center().x, at.min.y) - form->CanvasRect().min + form->Rect().min;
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
    const RectTransform* handRect = hand ? RectTransform::Of(*hand) : nullptr;
    if (!onButton && handRect) {
        // The hand points down at what lies under its fingertip; a label there (a weight area's need, a pad's name)
        // would hide under it, so the hand rises to rest its fingertip on the label's top instead.
        const glm::vec2 size = handRect->Size();
        for (const WorldLabelSpot& spot : WorldLabelSpots) {
            const std::optional<UiRect> label = PlaceWorldLabel(spot);
            if (!label)
                continue;
            const bool across = point->x + size.x * 0.5f > label->min.x && point->x - size.x * 0.5f < label->Max().x;
            const bool covered = point->y < label->Max().y && point->y + size.y + kBobHeight > label->min.y;
            if (across && covered)
                point->y = label->Max().y + kLabelGap;
        }
    }
    if (const RectTransform* form = onButton ? nullptr : RectTransform::Of(Owner())) {
        // The hand at the top of its bob with its caption above it reaches this high over the point; the caption
        // stays under the top bar, and under the level caption's pill when it would lie across it.
        const RectTransform* words =
            m_Widgets.GuideHintCaption ? RectTransform::Of(m_Widgets.GuideHintCaption->Owner()) : nullptr;
        const float captionWidth = words ? words->Size().x : 0.0f;
        const float reach = (handRect ? handRect->Size().y : 0.0f) + kBobHeight + (words ? words->OffsetMax().y : 0.0f);
        const UiRect area = form->Rect();
        const glm::vec2 low = area.min + glm::vec2(kSideMargin, 0.0f);
        glm::vec2 high = area.Max() - glm::vec2(kSideMargin, 0.0f);
        if (const std::optional<UiRect> bar = RectOnForm(*form, Owner().Find("TopBar")))
            high.y = std::min(high.y, bar->min.y);
        const float x = glm::clamp(point->x, low.x, high.x);
        const GameObject* pillObject = m_Widgets.m_LevelText ? m_Widgets.m_LevelText->Owner().Parent() : nullptr;
        if (const std::optional<UiRect> pill = RectOnForm(*form, pillObject)) {
            if (x + captionWidth * 0.5f > pill->min.x && x - captionWidth * 0.5f < pill->Max().x)
                high.y = std::min(high.y, pill->min.y);
        }
        high.y -= reach + kTopGap;
        if (low.x <= high.x && low.y <= high.y)
            point = glm::clamp(*point, low, high);
    }
    m_GuideHintPoint = point;
    if (!hand)
        return;
    const Clock* clock = GameEntry::GetClock();
    const float bob = clock ? kBobHeight * (0.5f + 0.5f * std::sin(static_cast<float>(clock->Time()) * kBobRate)) : 0.0f;
    // The hand's pivot is its lower edge: the fingertip of the hand pointing down, the wrist of the one pointing up
    // at the button, which hangs a hand's height under the point. Either bobs away from what it points at.
    Transform& transform = hand->GetTransform();
    const float scale = onButton ? kOnButtonScale : 1.0f;
    const float height = handRect ? handRect->Size().y * scale : 0.0f;
    transform.SetLocalScale(glm::vec3(scale));
    transform.SetLocalPosition({point->x, onButton ? point->y - height - bob : point->y + bob, 0.0f});
    if (Image* picture = hand->GetComponent<Image>())
        picture->SetSprite(onButton ? kHandUpSprite : kHandSprite);
    if (m_Widgets.GuideHintCaption) {
        SetActive(&m_Widgets.GuideHintCaption->Owner(), *caption != '\0');
        m_Widgets.GuideHintCaption->SetText(*caption ? GameText(caption) : std::string());
    }
    SetActive(hand, true);
}

} // namespace hh::game
