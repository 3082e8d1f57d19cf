#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"
#include "game/common/Entity.h"
#include "game/data/BatteryData.h"

namespace hh {
class Transform;
class WorldLabel;
} // namespace hh

namespace hh::game {

/// The battery on the level map: hidden while its level is 0, it floats a caption with the stored Power and the
/// capacity over itself, and draws in the Power tokens partners send it. Its record is shared with the player, the
/// partners and the main form, who write it; the battery only shows it.
class Battery final : public Entity {
public:
    /// Caption colour while there is room.
    static constexpr glm::vec4 TextColorNormal{1.0f, 0.8862745f, 0.2352941f, 1.0f};
    /// Caption colour once full.
    static constexpr glm::vec4 TextColorFull{0.484942f, 1.0f, 0.2122642f, 1.0f};
    /// Seconds a caption roll takes.
    static constexpr float RollDuration = 0.4f;
    /// A token's hop beside where it appeared, then its flight into the battery, in seconds.
    static constexpr float TokenHopDuration = 0.8f;
    static constexpr float TokenFlightDuration = 1.2f;
    /// The longest random pause between a token's hop and its flight.
    static constexpr float TokenMaxPause = 0.3f;

    /// The shown record, or null before the first show.
    const std::shared_ptr<BatteryData>& GetBatteryData() const { return m_BatteryData; }
    /// The caption as it reads now; empty without a caption label.
    std::string Caption() const;

    /// The quadratic Bezier point (1 − t)²·start + 2t(1 − t)·center + t²·end.
    static glm::vec3 GetBezierPoint(float t, const glm::vec3& start, const glm::vec3& center, const glm::vec3& end);

protected:
    void OnInit(const fw::UserData& userData) override;
    void OnShow(const fw::UserData& userData) override;
    void OnHide(bool isShutdown, const fw::UserData& userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;
    /// A Power token (a child with an owner record) hops beside where it appeared, then flies into the battery
    /// and is hidden.
    void OnAttached(fw::EntityLogic& childEntity, Transform& parentTransform, const fw::UserData& userData) override;
    /// A token hidden before its flight ends takes its flight with it.
    void OnDetached(fw::EntityLogic& childEntity, const fw::UserData& userData) override;

private:
    /// Shown exactly while the level is above 0; the bubble faces the way the camera looks.
    void UpdateStatus();
    /// The whole caption: "stored/capacity", with a "FULL!!!" line once full.
    void UpdateTitle();
    /// Rolls the caption's number to the stored power; the capacity part is written as it is.
    void UpdateTitleScrollAnimate();
    void SetCaption(const std::string& text);

    std::shared_ptr<BatteryData> m_BatteryData;
    Transform* m_BubbleTransform = nullptr;
    WorldLabel* m_Title = nullptr;
    /// The bubble's backing, grown per caption line; optional in the template.
    Transform* m_Plate = nullptr;
    glm::vec3 m_PlateScale{1.0f};
    float m_OldScore = 0.0f;
    /// The dictionary the caption was written from, so a new language rewrites it.
    uint64_t m_LanguageGeneration = 0;
    int64_t m_LastStoredPower = 0;
    int64_t m_LastMaxCapacity = 0;
    Tween m_ScoreRoll;
};

} // namespace hh::game
