// The main form's counters, fly-ups and too-heavy tip, and placing world positions on the form.
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CameraWorldToScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameEntry.h"
#include "game/common/GameText.h"
#include "game/data/CommonComponent.h"
#include "game/data/PlayerData.h"
#include "game/ui/MainFormLabels.h"
#include "game/ui/UIMainForm.h"

namespace hh::game {
namespace {

// Turns gains and refusals into short animations over the form, and keeps the power and strength
// labels in step with the saved record. A gain clones a template under the form, places it by
// projecting its world position, lets it pop and travel to a panel, then destroys it and refreshes
// the matching counter. Live effects sit in one list together with their sequences, and an entry
// leaves it when its effect is destroyed. The too-heavy tip instead reuses a single label, so a
// new tip replaces the running one. The numbers shown come from the player's record, not from the
// values flown.
constexpr float kPowerFlyUpMaxDelay = 0.3f;
constexpr float kFlyUpPopDuration = 0.3f;
constexpr float kFlyUpTravelDuration = 1.0f;
constexpr glm::vec3 kFlyUpArrivalScale{0.3f, 0.3f, 1.0f};
constexpr float kTipRise = 30.0f;
constexpr float kTipRiseDuration = 0.3f;
constexpr float kTipHold = 0.8f;
constexpr float kTipFadeDuration = 0.3f;

// Captures the transform by reference, so the object must outlive the tween.
Tween ScaleTo(TweenManager& tweens, Transform& transform, glm::vec3 scale, float duration) {
    return tweens.To<glm::vec3>([&transform] { return transform.LocalScale(); },
                                [&transform](glm::vec3 at) { transform.SetLocalScale(at); }, scale, duration)
        .SetEase(Ease::InSine);
}

} // namespace

// An installed projection wins over the scene's main camera. Without one, both a main camera and a
// canvas are needed, otherwise there is no result.
std::optional<glm::vec2> UIMainForm::WorldToUiScreen(const glm::vec3& worldPosition) const {
    if (m_WorldToScreen)
        return m_WorldToScreen(worldPosition);
    const SceneCamera* camera = SceneCamera::FindMain(Owner().GetWorld());
    const Canvas* canvas = Canvas::NearestOf(Owner());
    if (!camera || !canvas)
        return std::nullopt;
    const glm::vec2 screen = canvas->ScreenSize();
    return ProjectToUiScreen(camera->ToCamera(glm::ivec2(screen)), screen, worldPosition);
}

// Projects through WorldToUiScreen, so an installed projection applies here as well. The result is
// local to the form and fits a direct child's local position.
std::optional<glm::vec2> UIMainForm::PlaceOnForm(const glm::vec3& worldPosition) const {
    const RectTransform* reference = RectTransform::Of(Owner());
    if (!reference)
        return std::nullopt;
    return WorldPointToLocalPointInRectangle(*reference, worldPosition,
                                             [this](const glm::vec3& world) { return WorldToUiScreen(world); });
}

void UIMainForm::UpdatePowerUI() {
    // Stored before the label is looked at, so ShownPower() follows the record even when there is
    // nothing to write to.
    m_ShownPower = SavedPower(PlayerData.get());
    CommonComponent* common = GameEntry::Common();
    Text* label = m_Widgets.PowerText;
    if (!common || !label) {
        // With a label but no common component there is no roll: the number is written at once.
        if (label)
            label->SetText(CommonComponent::FormatGameNumberString(m_ShownPower));
        return;
    }
    Tween roll = common->ScoreRolling([label](const std::string& text) { label->SetText(text); }, m_ShownPower);
    // A roll that did not start (same value) leaves the running one alone.
    if (roll.IsActive())
        m_PowerRoll = roll;
}

void UIMainForm::UpdateStrengthUI() {
    if (m_Widgets.StrengthText)
        m_Widgets.StrengthText->SetText(fmt::format("{}", SavedStrength(PlayerData.get())));
}

// The caller owns the returned effect's fate: it is not yet in m_FlyUps, and LaunchFlyUp must take
// it from here.
GameObject* UIMainForm::CreateFlyUp(const std::optional<ObjectTemplate>& effectTemplate,
                                    const glm::vec3& worldPosition) {
    if (!effectTemplate)
        return nullptr;
    Result<GameObject*> made = effectTemplate->Instantiate(Owner().GetWorld(), &Owner());
    if (!made) {
        Log::Error("main form: fly-up: {}", made.ErrorMessage());
        return nullptr;
    }
    GameObject& effect = **made;
    const std::optional<glm::vec2> place = PlaceOnForm(worldPosition);
    if (!place) {
        // Off screen (behind the camera, no camera): nothing to fly.
        Owner().GetWorld().Destroy(effect);
        return nullptr;
    }
    effect.GetTransform().SetLocalPosition({place->x, place->y, 0.0f});
    // Starts at zero width and height, so nothing is seen during the launch delay; the pop then
    // grows it to full size.
    effect.GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    return &effect;
}

void UIMainForm::LaunchFlyUp(GameObject& effect, float delay, const RectTransform* target, bool power) {
    TweenManager* tweens = GameEntry::Tweens();
    // The counter is refreshed on arrival, from the record. If two gains are already saved when
    // the first token lands, the counter heads for the total of both.
    auto arrive = [this, &effect, power] {
        DestroyFlyUp(effect);
        if (power)
            UpdatePowerUI();
        else
            UpdateStrengthUI();
    };
    // Without tweens the gain arrives at once: the effect goes and the counter is still updated.
    if (!tweens) {
        arrive();
        return;
    }
    Transform& transform = effect.GetTransform();
    // Read once, in world space because the panel and the effect need not share a parent; a panel
    // that moves later is not followed. Without a target the effect pops and shrinks where it
    // stands.
    const glm::vec3 destination = target ? target->GetTransform().Position() : transform.Position();
    Sequence flight = tweens->Sequence();
    flight.SetDelay(delay);
    flight.Append(ScaleTo(*tweens, transform, glm::vec3(1.0f), kFlyUpPopDuration));
    flight.Append(tweens->To<glm::vec3>([&transform] { return transform.Position(); },
                                        [&transform](glm::vec3 at) { transform.SetPosition(at); }, destination,
                                        kFlyUpTravelDuration)
                      .SetEase(Ease::InSine));
    // Join runs the shrink alongside the travel; appended, it would start only after the arrival.
    // A power token delayed by the full 0.3 s thus lands after 0.3 + 0.3 + 1.0 = 1.6 s.
    flight.Join(ScaleTo(*tweens, transform, kFlyUpArrivalScale, kFlyUpTravelDuration));
    flight.OnComplete(arrive);
    m_FlyUps.emplace_back(&effect, flight);
}

void UIMainForm::DestroyFlyUp(GameObject& effect) {
    auto it = std::find_if(m_FlyUps.begin(), m_FlyUps.end(), [&effect](const auto& entry) { return entry.first == &effect; });
    // An effect that arrived without tweens was never listed, so a missing entry is normal and the
    // object is destroyed all the same.
    if (it != m_FlyUps.end())
        m_FlyUps.erase(it);
    Owner().GetWorld().Destroy(effect);
}

void UIMainForm::ShowGetPowerUI(const glm::vec3& worldPosition, int64_t value) {
    // Counts requests, so one whose effect cannot be made or placed counts too.
    ++m_PowerFlyUps;
    GameObject* effect = CreateFlyUp(m_Widgets.PowerEffectTemplate, worldPosition);
    if (!effect)
        return;
    // For a value of 0 or less the label keeps the template's own text.
    if (Text* label = value > 0 ? FirstLabel(*effect) : nullptr)
        label->SetText(CommonComponent::FormatGameNumberString(value));
    // Several tokens at once set off one after another.
    const float delay = Owner().GetWorld().GetRandom().Range(0.0f, kPowerFlyUpMaxDelay);
    LaunchFlyUp(*effect, delay, m_Widgets.m_PowerPanel, true);
}

void UIMainForm::ShowGetStrengthUI(const glm::vec3& worldPosition, int value, float delay) {
    ++m_StrengthFlyUps;
    GameObject* effect = CreateFlyUp(m_Widgets.StrengthEffectTemplate, worldPosition);
    if (!effect)
        return;
    if (Text* label = FirstLabel(*effect))
        label->SetText(fmt::format("+{}", value));
    LaunchFlyUp(*effect, delay, m_Widgets.m_StrengthPanel, false);
}

void UIMainForm::ShowTooHeavyTip(const glm::vec3& worldPosition, TooHeavyReason reason) {
    ++m_TooHeavyTips;
    Text* tip = m_Widgets.HeavyTipText;
    if (!tip)
        return;
    tip->SetText(GameText(reason == TooHeavyReason::Full ? "Full — deliver at the finish" : "Too heavy!"));
    GameObject& object = tip->Owner();
    object.SetActive(true);
    const std::optional<glm::vec2> place = PlaceOnForm(worldPosition);
    if (!place)
        return;
    // Completing the running tip hides it; the new one shows again at once.
    m_HeavyTipSeq.Kill(true);
    object.SetActive(true);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition({place->x, place->y, 0.0f});
    TweenManager* tweens = GameEntry::Tweens();
    if (!tweens)
        return;
    auto alpha = [tip] { return tip->Color().a; };
    auto setAlpha = [tip](float a) {
        glm::vec4 colour = tip->Color();
        colour.a = a;
        tip->SetColor(colour);
    };
    m_HeavyTipSeq = tweens->Sequence();
    // Zero duration: restores full opacity first, since the previous tip's fade left the shared
    // label at alpha 0.
    m_HeavyTipSeq.Append(tweens->To<float>(alpha, setAlpha, 1.0f, 0.0f));
    // Rises 30 units from the projected point: a tip placed at y 100 stops at 130. With the hold
    // and the fade it lasts 0.3 + 0.8 + 0.3 = 1.4 s.
    m_HeavyTipSeq.Append(tweens->To<glm::vec3>([&transform] { return transform.LocalPosition(); },
                                               [&transform](glm::vec3 at) { transform.SetLocalPosition(at); },
                                               glm::vec3(place->x, place->y + kTipRise, 0.0f), kTipRiseDuration)
                             .SetEase(Ease::Linear));
    m_HeavyTipSeq.AppendInterval(kTipHold);
    m_HeavyTipSeq.Append(tweens->To<float>(alpha, setAlpha, 0.0f, kTipFadeDuration));
    m_HeavyTipSeq.OnComplete([&object] { object.SetActive(false); });
}

} // namespace hh::game
