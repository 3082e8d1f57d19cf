/*
 * Puts the shared battery record on screen and flies Power tokens into the battery. OnShow takes
 * the record and writes the whole caption; from then on OnUpdate compares the record with the
 * values last seen and either rolls the number or rewrites the text. Both ways end in SetCaption,
 * which also sizes the backing plate. Attaching a token starts a tween sequence that ends by
 * hiding the token. The roll captures this object and a flight captures the token's transform, so
 * a hide outside shutdown kills the one and a detach the other.
 */
#include "game/entities/Battery.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "framework/localization/LocalizationManager.h"
#include "game/common/GameText.h"
#include "framework/entity/EntityManager.h"
#include "game/common/GameEntry.h"
#include "game/common/GameSound.h"
#include "game/data/CommonComponent.h"

namespace hh::game {
namespace {

/// The record of a Power token: a game entity shown with an owner.
const DefaultEntityData* TokenRecord(const fw::EntityLogic& child) {
    // Null covers a child that is no game entity as well as one whose record is missing or of
    // another type; OnAttached gives such a child no flight.
    const auto* entity = dynamic_cast<const Entity*>(&child);
    return entity ? dynamic_cast<const DefaultEntityData*>(entity->GetEntityData().get()) : nullptr;
}

} // namespace

glm::vec3 Battery::GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center, const glm::vec3& end) {
    const float u = 1.0f - t;
    return u * u * start + 2.0f * t * u * center + t * t * end;
}

std::string Battery::Caption() const { return m_Title ? m_Title->Text() : std::string(); }

void Battery::OnInit(const fw::UserData& userData) {
    Entity::OnInit(userData);
    // The template's size of the backing is its one-line size; shows grow it from there.
    GameObject* plate = Owner().Find("Canvas/Bubble/Plate");
    m_Plate = plate ? &plate->GetTransform() : nullptr;
    if (m_Plate)
        m_PlateScale = m_Plate->LocalScale();
}

void Battery::OnShow(const fw::UserData& userData) {
    Entity::OnShow(userData);
    m_BatteryData = std::dynamic_pointer_cast<BatteryData>(userData);
    GameObject* bubble = Owner().Find("Canvas/Bubble");
    m_BubbleTransform = bubble ? &bubble->GetTransform() : nullptr;
    m_Title = bubble ? bubble->GetComponentInChildren<WorldLabel>(true) : nullptr;
    m_OldScore = 0.0f;
    if (!m_BatteryData)
        return;
    // Taking the current values as already seen keeps the next update from rolling a number that
    // UpdateTitle writes in full here.
    m_LastStoredPower = m_BatteryData->StoredPower();
    m_LastMaxCapacity = m_BatteryData->MaxCapacity();
    UpdateTitle();
}

void Battery::OnHide(bool isShutdown, const fw::UserData& userData) {
    // At shutdown the tween manager may be gone already (it goes before the world holding the entities).
    if (!isShutdown)
        m_ScoreRoll.Kill();
    Entity::OnHide(isShutdown, userData);
}

void Battery::OnUpdate(float elapsed, float realElapsed) {
    Entity::OnUpdate(elapsed, realElapsed);
    if (!m_BatteryData)
        return;
    UpdateStatus();
    if (m_Title)
        m_Title->Style().colour = m_BatteryData->IsFull() ? TextColorFull : TextColorNormal;
    if (m_BatteryData->StoredPower() != m_LastStoredPower) {
        UpdateTitleScrollAnimate();
        m_LastStoredPower = m_BatteryData->StoredPower();
    }
    const fw::LocalizationManager* localization = GameEntry::Localization();
    const uint64_t language = localization ? localization->Generation() : 0;
    // Without a localization manager the generation reads 0, which is also the starting value of
    // m_LanguageGeneration, so the language then causes no rewrite.
    if (m_BatteryData->MaxCapacity() != m_LastMaxCapacity || language != m_LanguageGeneration) {
        UpdateTitle();
        m_LastMaxCapacity = m_BatteryData->MaxCapacity();
        m_LanguageGeneration = language;
    }
}

void Battery::UpdateStatus() {
    // The update hook runs while the object is inactive, so the battery appears with its first upgrade.
    SetVisible(m_BatteryData->Enable());
    const SceneCamera* camera = SceneCamera::FindMain(Owner().GetWorld());
    if (!camera)
        return;
    // The camera's rotation is copied instead of turning the bubble towards the camera's position,
    // so the caption stays parallel to the screen wherever the battery stands.
    const glm::quat facing = camera->Owner().GetTransform().Rotation();
    if (m_BubbleTransform)
        m_BubbleTransform->SetRotation(facing);
    // The label sits somewhere under the bubble and can turn along with it, so its own rotation is
    // set after the bubble's.
    if (m_Title)
        m_Title->Owner().GetTransform().SetRotation(facing);
}

void Battery::UpdateTitle() {
    std::string caption = CommonComponent::FormatGameNumberString(m_BatteryData->StoredPower()) + "/" +
                          CommonComponent::FormatGameNumberString(m_BatteryData->MaxCapacity());
    if (m_BatteryData->IsFull())
        caption += "\n" + GameText("FULL!!!");
    SetCaption(caption);
}

void Battery::UpdateTitleScrollAnimate() {
    TweenManager* tweens = GameEntry::Tweens();
    const std::string suffix = "/" + CommonComponent::FormatGameNumberString(m_BatteryData->MaxCapacity());
    const GameNumberData number = CommonComponent::FormatGameNumber(m_BatteryData->StoredPower());
    HH_ASSERT(tweens, "the battery's caption roll needs the tween manager installed in GameEntry");
    // A new roll replaces a running one, so the caption always ends on the newest value.
    m_ScoreRoll.Kill();
    // The getter needs its own copy, because m_OldScore moves to the new target below while the
    // roll is still running.
    const float from = m_OldScore;
    m_ScoreRoll = tweens
                      ->To<float>([from] { return from; },
                                  [this, unit = number.Unit, suffix](float value) {
                                      SetCaption(CommonComponent::FormatRollText(value, unit) + suffix);
                                  },
                                  number.Number, RollDuration)
                      .SetTarget(&CachedTransform());
    // Set at once and not when the roll ends: a roll that replaces this one starts from this
    // target, not from the number on screen at that moment.
    m_OldScore = number.Number;
}

void Battery::SetCaption(const std::string& text) {
    if (m_Title)
        m_Title->SetText(text);
    if (m_Plate) {
        // "120/120" counts as one line; with the "FULL!!!" line added there is one line break, so
        // lines is 2 and the plate is twice its template height. Scaling from m_PlateScale keeps
        // repeated calls from adding up.
        const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
        m_Plate->SetLocalScale({m_PlateScale.x, m_PlateScale.y * lines, m_PlateScale.z});
    }
}

void Battery::OnAttached(fw::EntityLogic& childEntity, Transform& parentTransform, const fw::UserData& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
    const DefaultEntityData* token = TokenRecord(childEntity);
    if (!token)
        return;
    TweenManager* tweens = GameEntry::Tweens();
    HH_ASSERT(tweens, "a Power token's flight needs the tween manager installed in GameEntry");
    Transform& child = childEntity.CachedTransform();
    Random& random = Rng();
    const glm::vec3 c = child.Position();
    // The hop starts and ends at height 1, whatever height the token appeared at; only x and z
    // come from its position.
    const glm::vec3 start(c.x, 1.0f, c.z);
    const float angle = glm::radians(static_cast<float>(random.Range(0, 360)));
    // Turns the +z axis about the vertical: 0 degrees gives (0, 0, 1) and 90 degrees gives (1, 0,
    // 0). With r = 2, a token at x = 4, z = 2 then lands at x = 6, z = 2.
    const glm::vec3 dir = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
    const float r = random.Range(1.0f, 3.0f);
    const glm::vec3 end(c.x + dir.x * r, 1.0f, c.z + dir.z * r);
    // The curve is drawn towards this point but does not reach it: halfway its height is 0.25 · 1
    // + 0.5 · 3.7 + 0.25 · 1 = 2.35, the top of the hop.
    const glm::vec3 center((start.x + end.x) / 2.0f, 3.7f, (start.z + end.z) / 2.0f);
    // Read once, so the flight heads for where the battery stands when the token is attached.
    const glm::vec3 home = CachedTransform().Position();
    const int tokenId = token->Id();

    Sequence flight = tweens->Sequence();
    // The steps run one after another: 0.8 s of hop, a pause of up to 0.3 s, then 1.2 s of flight,
    // so a token is hidden 2.0 to 2.3 s after it was attached.
    flight.Append(tweens
                      ->To<float>([] { return 0.0f; },
                                  [&child, start, center, end](float t) {
                                      child.SetPosition(GetBezierPoint(t, start, center, end));
                                  },
                                  1.0f, TokenHopDuration)
                      .SetEase(Ease::Linear));
    flight.AppendInterval(random.Range(0.0f, TokenMaxPause));
    flight.Append(tweens
                      ->To<glm::vec3>([&child] { return child.Position(); },
                                      [&child](const glm::vec3& p) { child.SetPosition(p); }, home,
                                      TokenFlightDuration)
                      .SetEase(Ease::InQuart));
    // Captures the id and not the token, and asks the manager first, so a token that is already
    // gone is not hidden again.
    flight.AppendCallback([tokenId] {
        GameSound::Play(GameSound::PartnerReward); // the token lands in the battery
        if (fw::EntityManager* entities = GameEntry::Entity(); entities && entities->HasEntity(tokenId))
            entities->HideEntity(tokenId);
    });
    // Tagged with the token's transform: the flight dies with the token, however it goes.
    flight.SetTarget(&child);
}

void Battery::OnDetached(fw::EntityLogic& childEntity, const fw::UserData& userData) {
    Entity::OnDetached(childEntity, userData);
    // Finds the flight by the transform OnAttached tagged it with. Left running, its setters would
    // go on moving the transform of a token that no longer belongs here.
    if (TweenManager* tweens = GameEntry::Tweens())
        tweens->KillTweensOf(&childEntity.CachedTransform());
}

} // namespace hh::game
