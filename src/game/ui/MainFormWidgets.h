#pragma once
#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ObjectTemplate.h"

namespace hh {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace hh

namespace hh::game {

/// The controls of the main form, linked by its template; any of them may be missing, and the form then leaves
/// that part of the screen alone.
struct MainFormWidgets {
    Text* m_LevelText = nullptr;
    /// The next-level progress; its parent is the bubble that follows the next-level zone and carries a label too.
    Text* m_NextLevelText = nullptr;
    RectTransform* m_PowerPanel = nullptr; ///< where power fly-ups land
    Text* PowerText = nullptr;
    RectTransform* m_StrengthPanel = nullptr; ///< where strength fly-ups land
    Text* StrengthText = nullptr;

    RectTransform* m_StrengthBar = nullptr; ///< the carry bar that slides in while weights are dragged
    Image* m_StrengthBarIn = nullptr;       ///< its fill
    Image* m_StrengthBarExpress = nullptr;  ///< its face
    std::array<std::string, 3> m_ExpressImages;  ///< face sprite per load band
    std::array<glm::vec4, 3> m_StrengthBarColors{glm::vec4(0.35f, 0.85f, 0.3f, 1.0f), glm::vec4(1.0f, 0.8f, 0.2f, 1.0f),
                                                 glm::vec4(0.95f, 0.3f, 0.25f, 1.0f)};

    GameObject* m_TrainButton = nullptr;         ///< the train button while power covers a repetition
    GameObject* m_TrainButtonDisabled = nullptr; ///< its not-enough-power variant
    RectTransform* m_TrainButtonCooldownMask = nullptr;
    GameObject* m_LeaveTrainButton = nullptr;
    GameObject* m_NextLevelButton = nullptr;

    GameObject* ReleaseButtonGroup = nullptr;
    /// One release button: a button with a child label "InfoText".
    std::optional<ObjectTemplate> ReleaseButtonTemplate;
    /// Fly-ups: a UI object with a label among its children.
    std::optional<ObjectTemplate> PowerEffectTemplate;
    std::optional<ObjectTemplate> StrengthEffectTemplate;
    /// Release buttons fill a column of the group from where the template puts the first, this far apart; a
    /// button that would run past the group's bottom starts the next column, ReleaseButtonColumnStep over.
    glm::vec2 ReleaseButtonStep{0.0f, -150.0f};
    glm::vec2 ReleaseButtonColumnStep{-290.0f, 0.0f};

    glm::vec4 m_LevelTextColorDefault{1.0f};
    glm::vec4 m_LevelTextColorOK{0.45f, 1.0f, 0.35f, 1.0f};

    GameObject* m_BatteryUpgradeButton = nullptr;
    GameObject* m_BatteryUpgradeButtonDisabled = nullptr;
    /// The too-heavy tip over a weight the player cannot pull.
    Text* HeavyTipText = nullptr;
    /// The note that the progress cannot be saved, shown while that lasts.
    Text* SaveProblemNote = nullptr;
    GameObject* m_NextLevelDialog = nullptr;

    /// The first minutes' hand hint: a hand pointing down at what to do next, with a caption above it.
    GameObject* GuideHint = nullptr;
    Text* GuideHintCaption = nullptr;

    /// The moment over the whole HUD (welcome back, level complete): a dimmed screen with a card of a title, a line,
    /// a big amount, a note and a button.
    GameObject* MomentPanel = nullptr;
    Text* MomentTitle = nullptr;
    Text* MomentBody = nullptr;
    Text* MomentAmount = nullptr;
    Text* MomentNote = nullptr;
    GameObject* MomentButton = nullptr;
};

} // namespace hh::game
