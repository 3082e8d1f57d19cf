/*
 * Shows a taken power-up's icon, effect and remaining seconds, and animates the widget in and out.
 * It has no update of its own: the owner sets the record, calls Show and then calls
 * UpdateCountDown at its own pace. A count that finds no time left runs OnOverCallback and leaves
 * it to the owner to call Dismiss, which ends the counting and destroys the object after the
 * shrink. Show and Dismiss share m_Resize, so the shrink can stop a grow still running.
 */
#include "game/ui/RewardItemUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/GeneralFloatFormat.h"
#include "game/data/RewardItemData.h"

namespace hh::game {

void RewardItemUI::SetRewardItemData(std::shared_ptr<game::RewardItemData> record) {
    const std::string* sprite = nullptr;
    switch (record ? record->RewardTypeId() : 0) {
    case Constant::RewardItemType::MoveSpeed: sprite = &spriteRunningShoes; break;
    case Constant::RewardItemType::LoadWeights: sprite = &spriteEnergyDrink; break;
    case Constant::RewardItemType::GetPower: sprite = &spriteProteinPowder; break;
    case Constant::RewardItemType::GetStrength: sprite = &spriteStrength; break;
    default: break;
    }
    if (sprite && iconImage)
        iconImage->SetSprite(*sprite);
    if (effectText && record)
        effectText->SetText(EffectText(*record));
    // Moved last, because the lines above still read record.
    m_RewardItemData = std::move(record);
}

void RewardItemUI::Show() {
    m_Resize = Resize(ShownWidth, ResizeDuration).SetEase(Ease::OutBack);
    // Counts at once, so the text is right before the owner's next tick.
    UpdateCountDown();
}

int32_t RewardItemUI::SecondsLeft(float expireTime, double now) {
    // 29.5 s left gives 30, 28.5 gives 28 and 0.5 gives 0, so a countdown can end up to half a
    // second before the expiry time.
    const double left = std::nearbyint(static_cast<double>(expireTime) - now); // the default mode: halves to even
    // Clamped before the cast, since converting a double outside the int32_t range is undefined.
    return static_cast<int32_t>(std::clamp<double>(left, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

std::string RewardItemUI::EffectText(const game::RewardItemData& record) {
    const char* name = "";
    switch (record.RewardTypeId()) {
    case Constant::RewardItemType::MoveSpeed: name = "SPEED"; break;
    case Constant::RewardItemType::LoadWeights: name = "LOAD"; break;
    case Constant::RewardItemType::GetPower: name = "POWER"; break;
    case Constant::RewardItemType::GetStrength: name = "STRENGTH"; break;
    case Constant::RewardItemType::PartnerLevelUp: name = "PARTNER"; break;
    default: break;
    }
    return GameText("×{0} {1}", FormatGeneralFloat(record.RewardValue()), GameText(name));
}

void RewardItemUI::UpdateCountDown() {
    if (m_IsOver)
        return;
    // Without a record the expiry time counts as 0, which any game time from 0 on has already
    // reached.
    const int32_t left = SecondsLeft(m_RewardItemData ? m_RewardItemData->ExpireTime() : 0.0f, Time().Time());
    if (countdownText)
        countdownText->SetText(GameText("{0}s", left));
    if (effectText && m_RewardItemData)
        effectText->SetText(EffectText(*m_RewardItemData)); // in the language of the moment
    if (left <= 0 && OnOverCallback)
        OnOverCallback();
}

void RewardItemUI::Dismiss() {
    // Set before the shrink starts, so a tick during it neither rewrites the text nor runs the
    // callback again.
    m_IsOver = true;
    GameObject& object = Owner();
    // Stops a grow still in progress, which would otherwise compete with the shrink for the size.
    m_Resize.Kill();
    m_Resize = Resize(DismissedWidth, ResizeDuration).SetEase(Ease::InBack).OnComplete([&object] {
        object.GetWorld().Destroy(object);
    });
    // Resize returns an empty tween when there is no tween manager or rectangle; no completion
    // would follow, so the object is destroyed here.
    if (!m_Resize.IsActive())
        object.GetWorld().Destroy(object);
}

Tween RewardItemUI::Resize(float width, float duration) {
    TweenManager* tweens = GameEntry::Tweens();
    RectTransform* rect = RectTransform::Of(Owner());
    if (!tweens || !rect)
        return {};
    return tweens
        ->To<glm::vec2>([rect] { return rect->SizeDelta(); }, [rect](glm::vec2 size) { rect->SetSizeDelta(size); },
                        glm::vec2(width, Height), duration)
        .SetTarget(&GetTransform()); // dies with the widget's object
}

} // namespace hh::game
