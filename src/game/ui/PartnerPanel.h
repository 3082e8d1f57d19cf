#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"

namespace hh {
class Button;
class GameObject;
class RawImage;
class Text;
} // namespace hh

namespace hh::game {

class PartnerData;

/// One partner's card in the partner form: its level and power speed, and the unlock button (locked) or the upgrade
/// button (unlocked), each in an enabled and a not-affordable variant. It only shows state; its buttons are bound
/// by the partner form.
class PartnerPanel : public Behaviour {
public:
    /// The partner shown; none until the partner form hands it one.
    std::shared_ptr<game::PartnerData> PartnerData;

    Text* m_LevelText = nullptr;
    Text* m_GenSpeedText = nullptr;
    Text* m_UnlockText = nullptr;
    Text* m_NeedPowerText = nullptr;
    Text* m_NeedPowerDisableText = nullptr;
    Text* m_NeedStrengthDisableText = nullptr;
    GameObject* m_Mask = nullptr;
    GameObject* m_GenSpeedPanel = nullptr;
    GameObject* m_UpgradeButton = nullptr;
    GameObject* m_UpgradeDisabledButton = nullptr;
    GameObject* m_UnlockButton = nullptr;
    GameObject* m_UnlockDisabledButton = nullptr;
    RawImage* m_PartnerPreview = nullptr;
    GameObject* m_ADButton = nullptr;

    /// Refreshes the card from the record against the player's Power and Strength; nothing without a record.
    void UpdateUI(int64_t power, int64_t strength);

protected:
    /// UpdateUI with the saved (or live) Power and Strength, every fixed step while the panel is active.
    void FixedUpdate() override;
};

} // namespace hh::game
