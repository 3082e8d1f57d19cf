#pragma once
#include <functional>
#include <memory>

namespace hh::game {

/// What the reward buttons need of the ads manager: whether a rewarded ad can be shown now, and showing one whose
/// callback later says whether the reward was earned. The publisher layer's manager has this shape; wrap it in
/// RewardedAdsOf to hand it to the forms.
class RewardedAds {
public:
    /// Runs once when the ad closes: true only when the reward was earned.
    using RewardedCallback = std::function<void(bool rewarded)>;

    virtual ~RewardedAds() = default;
    virtual bool IsRewardedAdReady() const = 0;
    /// Shows a rewarded ad when one is ready; when none is, the callback runs at once with false. A `receiver` that
    /// is gone when the ad closes makes the manager skip the callback.
    virtual bool ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver = {}) = 0;
    /// An ad was shown and has neither closed nor failed to display: its callback is still to come. A display
    /// failure ends the request without a callback, so this is how a caller learns the ad is not coming.
    virtual bool IsRewardedPending() const = 0;
};

/// Any manager with the two calls of RewardedAds, seen through that interface; the manager must outlive it.
template <class Manager>
class RewardedAdsOf final : public RewardedAds {
public:
    explicit RewardedAdsOf(Manager& manager) : m_Manager(manager) {}
    bool IsRewardedAdReady() const override { return m_Manager.IsRewardedAdReady(); }
    bool ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver = {}) override {
        return m_Manager.ShowRewarded(std::move(callback), std::move(receiver));
    }
    bool IsRewardedPending() const override { return m_Manager.IsRewardedPending(); }

private:
    Manager& m_Manager;
};

} // namespace hh::game
