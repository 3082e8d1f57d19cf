#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/mediation/AdInfo.h"
#include "services/ads/BooleanOverride.h"
#include "services/core/BaseManager.h"

namespace hh {
class Image;
}

namespace hh::services {

struct AdData;

/// The one way to show ads: a bottom banner, interstitials with their delay rules and rewarded ads with their
/// result callback, through the mediation SDK. The game is frozen (time scale 0) while a full-screen ad is up.
class AdsManager : public BaseManager {
public:
    using RewardedCallback = std::function<void(bool rewarded)>;
    using InterstitialCallback = std::function<void()>;
    /// Placement of the banner at the SDK.
    static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";
    /// Seconds before a failed load is tried again.
    static constexpr float kReloadDelay = 2.0f;

    /// The overlay shown from an accepted interstitial request until that interstitial closes.
    Image* iInterstitial = nullptr;
    /// The backdrop behind the banner, visible exactly while the banner is shown.
    Image* iBanner = nullptr;

    /// Told when the first full-screen ad appears (true) and when the last one goes (false): the game lowers its
    /// music and plays the card's sounds. May be empty.
    std::function<void(bool visible)> onFullscreenChanged;

    /// Replaces the configured interval when >= 0.
    float delayInterstitialOverride = -1.0f;
    BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
    BooleanOverride useCustomFirstInterDelayOverride = BooleanOverride::NoOverride;
    float customFirstInterDelayOverride = -1.0f;
    BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
    void bannerTransparencyOverride(BooleanOverride value);

    /// Seconds before another interstitial may be shown.
    float delayInterstitial() const { return _delayInterstitial; }

    bool IsRewardedAdReady() const;
    bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
    /// Shows a rewarded ad when one is ready; the callback then runs once when it closes, with true only when the
    /// reward was earned. When none is ready it runs at once with false. `receiver`, when given, must still be
    /// alive when the ad closes or the callback is skipped (and logged).
    bool ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver = {});
    /// A rewarded ad was shown and has neither closed nor failed to display: its callback is still to come.
    bool IsRewardedPending() const { return m_RewardedPending; }
    /// Asks for an interstitial: shown after `delay` seconds (overlay at once when delay >= 0), or refused. The
    /// callback runs when it closes, or at once when refused.
    bool ShowInterstitial(InterstitialCallback callback, float delay = -1.0f, bool ignoreDelay = false,
                          std::weak_ptr<const void> receiver = {});
    bool IsInterstitialAdReady(bool ignoreDelay) const;
    void HideBanner(bool hide);
    bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
    void ResetInterstitialDelay() { _delayInterstitial = GetInterstitialDelay(); }
    float GetInterstitialDelay() const;
    bool ShouldUseFirstInterDelay() const;
    /// Privacy and consent: the consent flow in the GDPR region, else the privacy page.
    void DisplayGDPR();
    std::string GetAppTrackingStatus() const { return ""; }
    void DebugLogError(std::string_view message) const;
    /// Every revenue-paid event: reported as an ad impression once its kind's revenue reaches the threshold.
    void OnAdRevenuePaidForAnalytics(const std::string& adUnitKey, const sdk::AdInfo& info);

    std::string GetInterstitialKey() const;
    std::string GetRewardedKey() const;
    std::string GetBannerKey() const;

    /// Ads that reached the screen this run (banner: impressions).
    int ShownCount(sdk::AdFormat format) const;
    bool IsBannerEnabled() const { return _isEnableBanner; }
    bool IsInterstitialEnabled() const { return _isEnableInterstitial; }
    bool IsRewardedEnabled() const { return _isEnableRewarded; }
    /// The revenue below the reporting threshold, by impression kind.
    const std::map<std::string, double>& PendingRevenue() const { return _tooSmallRevenuesDrannik; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Timer {
        float remaining;
        std::function<void()> action;
    };
    struct Receiver {
        bool given = false;
        std::weak_ptr<const void> alive;
    };

    void InitMediation();
    void OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration);
    void InitAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void CreateMediationBanner();
    void SetBannerTransparency();
    void SetBackdropAlpha(float alpha);
    void LoadInterstitial();
    void LoadRewardedAd();
    void _ShowInterstitial();
    void OnInterstitialHidden();
    void OnRewardedHidden();
    void TimeScaleOff();
    void TimeScaleOn();
    AdData OnAdRevenuePaidEvent(const std::string& adUnitKey, const sdk::AdInfo& info) const;
    void After(float seconds, std::function<void()> action);
    static Receiver MakeReceiver(const std::weak_ptr<const void>& receiver);
    static bool ReceiverGone(const Receiver& receiver);
    void SetVisible(Image* image, bool visible);

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    RewardedCallback _aRewarded;
    Receiver m_RewardedReceiver;
    bool m_RewardedPending = false;
    InterstitialCallback _aInterstitial;
    Receiver m_InterstitialReceiver;
    bool _finishRewarded = false;
    float _delayInterstitial = 0.0f;
    BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _canDisplayInterstitial = true;
    std::optional<sdk::SdkConfiguration> _sdkConfiguration;
    float _onDisplayTimeScale = 0.0f;
    int m_FullscreenVisible = 0; ///< full-screen ads on screen; the time scale is saved by the first, restored by the last
    std::map<std::string, double> _tooSmallRevenuesDrannik;
    std::vector<Timer> m_Timers;
    std::map<sdk::AdFormat, int> m_Shown;
};

} // namespace hh::services
