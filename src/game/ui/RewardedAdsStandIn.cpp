/*
 * Keeps a single ad as state between ShowRewarded and Close, holding its callback and receiver
 * until the outcome is given.
 */
#include "game/ui/RewardedAdsStandIn.h"

namespace hh::game {

bool RewardedAdsStandIn::ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver) {
    if (!IsRewardedAdReady()) {
        if (callback)
            callback(false);
        return false;
    }
    ++m_Shown;
    m_Open = true;
    m_Callback = std::move(callback);
    // An empty weak pointer and one whose owner died look alike; remember which was given.
    const std::weak_ptr<const void> none;
    m_HasReceiver = receiver.owner_before(none) || none.owner_before(receiver);
    m_Receiver = std::move(receiver);
    if (m_CloseAtOnce)
        Close(*m_CloseAtOnce);
    return true;
}

bool RewardedAdsStandIn::Close(bool rewarded) {
    if (!m_Open)
        return false;
    // The ad is marked closed and its callback moved to a local before the call, so a callback
    // that shows another ad finds the slot free and its new state is not overwritten.
    m_Open = false;
    RewardedCallback callback = std::move(m_Callback);
    m_Callback = nullptr;
    const bool receiverGone = m_HasReceiver && m_Receiver.expired();
    m_Receiver.reset();
    if (callback && !receiverGone)
        callback(rewarded);
    return true;
}

} // namespace hh::game
