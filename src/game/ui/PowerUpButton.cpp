/*
 * Drives the watch-ad button: labels and icon for the power-up on offer, an endless pulse on the
 * claim control, and a tip shown on request. The owner may push texts and records in as often as
 * it likes, since the setters skip widgets that are not assigned. The pulse is set up once in
 * Start and left to the tween manager, while the tip keeps its sequence in m_AdLoadingTipSeq so
 * that a second request can end the first.
 */
#include "game/ui/PowerUpButton.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/RewardItemData.h"

namespace hh::game {
namespace {

void SetLabel(Text* label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

void SetShown(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void PowerUpButton::SetPowerUpText(std::string text) { SetLabel(powerUpText, std::move(text)); }

void PowerUpButton::SetTimeText(std::string text) { SetLabel(timeText, std::move(text)); }

void PowerUpButton::Start() {
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens || !claimButton)
        return;
    Transform& claim = claimButton->GetTransform();
    // Yoyo plays every other loop backwards, so the scale reaches 1.1 in half a second and returns
    // in the next half without a jump.
    tweens
        ->To<glm::vec3>([&claim] { return claim.LocalScale(); }, [&claim](glm::vec3 s) { claim.SetLocalScale(s); },
                        glm::vec3(PulseScale), PulseDuration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(&claim);
}

void PowerUpButton::SetRewardItemData(const RewardItemData& record) {
    const char* title = nullptr;
    const char* description = nullptr;
    const std::string* sprite = nullptr;
    GameObject* decoration = nullptr;
    // Each case fills all four locals for the shared code below; the default returns first, so
    // sprite is never null where it is dereferenced.
    switch (record.RewardTypeId()) {
    case Constant::RewardItemType::GetPower:
        title = "Protein Powder", description = "Energy", sprite = &spriteProteinPowder, decoration = IconLight;
        break;
    case Constant::RewardItemType::LoadWeights:
        title = "Energy Drink", description = "Loading Capacity", sprite = &spriteEnergyDrink, decoration = IconBar;
        break;
    case Constant::RewardItemType::MoveSpeed:
        title = "Running Shoes", description = "Move Speed", sprite = &spriteRunningShoes, decoration = IconMove;
        break;
    default:
        return;
    }
    SetLabel(titleText, GameText(title));
    SetLabel(descText, GameText(description));
    if (iconImage)
        iconImage->SetSprite(*sprite);
    // Shows this kind's decoration and hides the other two, so a change of kind leaves no earlier
    // one visible.
    for (GameObject* icon : {IconMove, IconBar, IconLight})
        SetShown(icon, icon == decoration);
    SetLabel(valueText, GameText("x{0}", record.RewardValue()));
}

void PowerUpButton::SetTipAlpha(float alpha) {
    if (!AdLoadingText)
        return;
    // Starts from the current colour so that a fade changes alpha alone and the text keeps its
    // red, green and blue.
    glm::vec4 colour = AdLoadingText->Color();
    colour.a = alpha;
    AdLoadingText->SetColor(colour);
}

void PowerUpButton::ShowADLoadingTip() {
    if (!AdLoadingText || !claimButton)
        return;
    TweenManager* tweens = GameEntry::Tweens();
    // Cut the running tip short first: its end switches the tip off, which must not hide the new one.
    if (m_AdLoadingTipSeq.IsActive())
        m_AdLoadingTipSeq.Kill(true);
    GameObject& tip = AdLoadingText->Owner();
    tip.SetActive(true);
    // The claim control's place in the tip's parent space, so the tip shows under it wherever the two sit.
    Transform& tipTransform = tip.GetTransform();
    const glm::vec3 claimWorld = claimButton->GetTransform().Position();
    const Transform* parent = tipTransform.Parent();
    const glm::vec3 c = parent ? parent->InverseTransformPoint(claimWorld) : claimWorld;
    // With the claim control at y 200 in that space, the tip starts at 150 and rises to 180.
    tipTransform.SetLocalPosition({c.x, c.y - TipDrop, 0.0f});
    // A finished fade leaves alpha at 0, so it must be restored or the next tip would be
    // invisible.
    SetTipAlpha(1.0f);
    if (!tweens)
        return;
    // The steps play one after another: 0.3 s of rising, 0.8 s of holding and 0.3 s of fading, 1.4
    // s in all.
    Sequence tipSeq = tweens->Sequence();
    tipSeq.Append(tweens
                      ->To<glm::vec3>([&tipTransform] { return tipTransform.LocalPosition(); },
                                      [&tipTransform](glm::vec3 p) { tipTransform.SetLocalPosition(p); },
                                      glm::vec3(c.x, c.y - TipDrop + TipRise, 0.0f), TipRiseDuration)
                      .SetEase(Ease::Linear));
    tipSeq.AppendInterval(TipHold);
    tipSeq.Append(tweens->To<float>([this] { return AdLoadingText->Color().a; },
                                    [this](float alpha) { SetTipAlpha(alpha); }, 0.0f, TipFadeDuration));
    tipSeq.OnComplete([this, &tip] {
        tip.SetActive(false);
        // Drops the finished sequence, so the next request finds nothing to cut short.
        m_AdLoadingTipSeq = {};
    });
    tipSeq.SetTarget(&tipTransform);
    m_AdLoadingTipSeq = tipSeq;
}

} // namespace hh::game
