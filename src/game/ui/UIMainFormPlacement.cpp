// Where the main form's floating labels go: off the controls shown now.
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/PowerUpButton.h"
#include "game/ui/RandomRewardUI.h"
#include "game/ui/RewardItemUI.h"
#include "game/ui/RewardOffers.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

/// The search for a clear place steps this far (canvas units), at most this far from where the label wants to be.
constexpr float kSearchStep = 24.0f;
constexpr float kSearchReach = 720.0f;
/// A label keeps this gap to the controls.
constexpr float kGap = 8.0f;

bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

} // namespace

std::vector<UiRect> UIMainForm::ShownControls(const GameObject* except, bool worldLabels) const {
    std::vector<UiRect> rects;
    const RectTransform* form = RectTransform::Of(Owner());
    if (!form)
        return rects;
    const glm::vec2 origin = form->CanvasRect().min - form->Rect().min;
    auto add = [&](const GameObject* object) {
        if (!object || object == except || !object->ActiveInHierarchy())
            return;
        if (const RectTransform* rect = RectTransform::Of(*object)) {
            UiRect at = rect->CanvasRect();
            at.min -= origin;
            rects.push_back(at);
        }
    };
    add(m_Widgets.m_LevelText ? m_Widgets.m_LevelText->Owner().Parent() : nullptr);
    add(m_Widgets.m_NextLevelDialog);
    if (m_ShowStrengthBarUI && m_Widgets.m_StrengthBar)
        add(&m_Widgets.m_StrengthBar->Owner());
    for (const GameObject* button : m_ReleaseButtons)
        add(button);
    for (const GameObject* control : {m_Widgets.m_TrainButton, m_Widgets.m_TrainButtonDisabled,
                                      m_Widgets.m_LeaveTrainButton, m_Widgets.m_BatteryUpgradeButton,
                                      m_Widgets.m_BatteryUpgradeButtonDisabled})
        add(control);
    if (m_RewardOffers) {
        for (const RewardItemUI* chip : m_RewardOffers->RewardItemUIs())
            add(&chip->Owner());
        if (m_RewardOffers->m_RandomRewardUI)
            add(&m_RewardOffers->m_RandomRewardUI->Owner());
        if (m_RewardOffers->m_WatchAdButton)
            add(&m_RewardOffers->m_WatchAdButton->Owner());
    }
    if (m_Widgets.HeavyTipText)
        add(&m_Widgets.HeavyTipText->Owner());
    if (worldLabels)
        for (const WorldLabelSpot& spot : WorldLabelSpots)
            if (std::optional<UiRect> at = PlaceWorldLabel(spot))
                rects.push_back(*at);
    return rects;
}

void UIMainForm::PlaceStrengthBar() {
    RectTransform* bar = m_Widgets.m_StrengthBar;
    const RectTransform* form = RectTransform::Of(Owner());
    if (!bar || !form)
        return;
    if (!m_StrengthBarRestY)
        m_StrengthBarRestY = bar->AnchoredPosition().y;
    const float restY = *m_StrengthBarRestY, nowY = bar->AnchoredPosition().y;
    const std::optional<UiRect> banner = FinishBanner ? PlaceWorldLabel(*FinishBanner) : std::nullopt;
    if (!m_ShowStrengthBarUI || !banner) {
        if (nowY != restY)
            bar->SetAnchoredPosition({bar->AnchoredPosition().x, restY});
        return;
    }
    // The bar as it stands when slid in, in the form's space; the other places it may take are whole steps of its
    // own height up or down, below the top bar, so it jumps rarely and never into the counters.
    UiRect at = bar->CanvasRect();
    at.min += form->Rect().min - form->CanvasRect().min;
    at.min.x += StrengthBarShownX - bar->AnchoredPosition().x;
    std::vector<UiRect> obstacles = ShownControls(&bar->Owner(), false);
    obstacles.push_back(*banner);
    const UiRect area = form->Rect();
    auto clearAt = [&](float y) {
        UiRect box = at;
        box.min.y += y - nowY;
        if (box.min.y < area.min.y + kGap || box.Max().y > area.Max().y - NextLevelBubbleTopMargin)
            return false;
        box.min -= glm::vec2(kGap);
        box.size += glm::vec2(2.0f * kGap);
        for (const UiRect& obstacle : obstacles)
            if (Overlaps(box, obstacle))
                return false;
        return true;
    };
    // Home when it is clear, else where it stands while that is clear, else the nearest clear step, down first.
    float wanted = restY;
    if (!clearAt(restY)) {
        wanted = clearAt(nowY) ? nowY : restY;
        const float step = at.size.y + 2.0f * kGap;
        for (float offset = step; wanted == restY && offset < area.size.y; offset += step) {
            if (clearAt(restY - offset))
                wanted = restY - offset;
            else if (clearAt(restY + offset))
                wanted = restY + offset;
        }
    }
    if (wanted != nowY)
        bar->SetAnchoredPosition({bar->AnchoredPosition().x, wanted});
}

std::optional<UiRect> UIMainForm::PlaceWorldLabel(const WorldLabelSpot& spot) const {
    // The box through the projections of the spot's four sides.
    std::optional<glm::vec2> low, high;
    for (const glm::vec3 side : {glm::vec3(-spot.HalfSize.x, 0, 0), glm::vec3(spot.HalfSize.x, 0, 0),
                                 glm::vec3(0, -spot.HalfSize.y, 0), glm::vec3(0, spot.HalfSize.y, 0)}) {
        const std::optional<glm::vec2> at = PlaceOnForm(spot.Anchor + side);
        if (!at)
            return std::nullopt;
        low = low ? glm::min(*low, *at) : *at;
        high = high ? glm::max(*high, *at) : *at;
    }
    return UiRect{*low, *high - *low};
}

glm::vec2 UIMainForm::ClearOfControls(glm::vec2 at, glm::vec2 half, glm::vec2 low, glm::vec2 high) const {
    const std::vector<UiRect> controls = ShownControls();
    auto clear = [&](glm::vec2 centre) {
        const UiRect box{centre - half - glm::vec2(kGap), (half + glm::vec2(kGap)) * 2.0f};
        for (const UiRect& control : controls)
            if (Overlaps(box, control))
                return false;
        return true;
    };
    if (clear(at))
        return at;
    // The nearest clear point of a grid around the wanted place.
    glm::vec2 best = at;
    float bestDistance = std::numeric_limits<float>::max();
    const int steps = static_cast<int>(kSearchReach / kSearchStep);
    for (int i = -steps; i <= steps; ++i)
        for (int j = -steps; j <= steps; ++j) {
            const glm::vec2 offset(static_cast<float>(i) * kSearchStep, static_cast<float>(j) * kSearchStep);
            const float distance = offset.x * offset.x + offset.y * offset.y;
            if (distance >= bestDistance)
                continue;
            const glm::vec2 candidate = at + offset;
            if (candidate.x < low.x || candidate.x > high.x || candidate.y < low.y || candidate.y > high.y)
                continue;
            if (clear(candidate)) {
                best = candidate;
                bestDistance = distance;
            }
        }
    return best;
}

} // namespace hh::game
