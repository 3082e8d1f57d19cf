#pragma once
#include <optional>

#include "game/ui/RewardedAds.h"

namespace hh::game {

/// Rewarded ads without the publisher layer: ready or not as told, and an ad shown stays open until Close says how
/// it went (or closes at once with the outcome set by CloseAtOnce). One ad at a time, like a full-screen ad.
class RewardedAdsStandIn final : public RewardedAds {
public:
    bool IsRewardedAdReady() const override { return m_Ready && !m_Open; }
    bool ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver = {}) override;
    bool IsRewardedPending() const override { return m_Open; }

    void SetReady(bool ready) { m_Ready = ready; }
    /// Every later ad closes as soon as it is shown, earning the reward or not; nullopt keeps them open.
    void CloseAtOnce(std::optional<bool> rewarded) { m_CloseAtOnce = rewarded; }
    /// Closes the open ad: its callback runs once (unless its receiver is gone). False when none is open.
    bool Close(bool rewarded);

    bool IsOpen() const { return m_Open; }
    /// Ads shown so far.
    int ShownCount() const { return m_Shown; }

private:
    bool m_Ready = true;
    bool m_Open = false;
    std::optional<bool> m_CloseAtOnce;
    RewardedCallback m_Callback;
    std::weak_ptr<const void> m_Receiver;
    bool m_HasReceiver = false;
    int m_Shown = 0;
};

} // namespace hh::game
