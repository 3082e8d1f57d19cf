/*
 * Connects the mediation SDK's ad events to the game. Awake starts the SDK when at least one ad
 * key is configured, and its initialised event sets up each format: listeners first, then the
 * first load. A full-screen request stores the caller's callback and a liveness token, the SDK
 * shows the ad, and the hidden event unfreezes the game, starts the next load and then runs the
 * callback. Update drives the interstitial delay and the small timer list behind reloads and
 * delayed shows. Revenue events go to the analytics manager and, as running totals per impression
 * kind, to the revenue reporter.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "sdk/mediation/MediationSdk.h"
#include "services/ads/AdRevenueReporter.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/MmpManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/i18n/I18nManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {
namespace {

/// Runs a game callback after a full-screen ad; whatever it throws is logged, never passed on into the SDK.
template <class Call>
void Guarded(const AdsManager& ads, const char* what, Call call) {
    // Callbacks run inside SDK event handlers or inside the Show call itself, so an exception
    // escaping here would unwind through code that still has its own work to finish.
    try {
        call();
    } catch (const std::exception& e) {
        ads.DebugLogError(std::string(what) + e.what());
    } catch (...) {
        ads.DebugLogError(std::string(what) + "an exception that is not a std::exception");
    }
}

} // namespace

// Both pictures start hidden whatever state the scene saved them in, because later code shows them
// only for an accepted request or a visible banner. A picture that is already assigned is kept;
// otherwise it is looked up by name among the children, and it may stay null.
void AdsManager::Awake() {
    QuorvelManager* root = Root();
    root->adsManager = this;
    if (!iBanner)
        if (GameObject* banner = Owner().FindInChildren("BannerBackdrop"))
            iBanner = banner->GetComponent<Image>();
    if (!iInterstitial)
        if (GameObject* overlay = Owner().FindInChildren("InterstitialOverlay"))
            iInterstitial = overlay->GetComponent<Image>();
    SetVisible(iBanner, false);
    SetVisible(iInterstitial, false);
    const QuorvelConfig& config = root->Config();
    // With SkipFirstInterCall set, the flag starts false and the first interstitial request is
    // refused even if an ad is loaded. That refusal sets the flag in ShowInterstitial, so the next
    // request is judged on readiness and delay alone.
    _canDisplayInterstitial = !config.SkipFirstInterCall;
    // One non-empty key is enough to start the SDK. Each format checks its own key again during
    // its setup, so a missing key disables just that format.
    if (!GetInterstitialKey().empty() || !GetRewardedKey().empty() || !GetBannerKey().empty())
        InitMediation();
    else
        QuorvelConfig::LogWarning("[Ads] not init");
}

void AdsManager::InitMediation() {
    QuorvelManager* root = Root();
    sdk::MediationSdk& sdk = root->Mediation();
    // The listener has to be in place before InitializeSdk below, because the whole ad setup hangs
    // off this one event.
    sdk.OnSdkInitializedEvent.AddListener([this](const sdk::SdkConfiguration& c) { OnSdkInitializedEvent(c); });
    sdk.SetUserId(root->DeviceUniqueIdentifier());
    // The stand-in's captions are texts of the layer's own catalogue, keyed by their English words.
    sdk.SetTextTranslator([](const std::string& text) {
        // The manager is looked up at each translation instead of being captured, so a text asked
        // for before the i18n manager exists, or after the root is gone, comes back unchanged.
        const QuorvelManager* current = QuorvelManager::instance();
        return current && current->i18nManager ? current->i18nManager->GetString(text) : text;
    });
    const bool verbose = HasLogCategory(root->Config().activeLogs, QuorvelLogCategories::MediationSdk);
    sdk.SetVerboseLogging(verbose);
    // The parameter switches logs off, so its value is the inverse of the verbose flag.
    sdk.SetExtraParameter("disable_all_logs", verbose ? "false" : "true");
    sdk.InitializeSdk();
}

// The configuration is stored before anything else, because the revenue handlers take the country
// code from it and DisplayGDPR takes the region.
void AdsManager::OnSdkInitializedEvent(const sdk::SdkConfiguration& configuration) {
    _sdkConfiguration = configuration;
    if (MmpManager* mmp = Root()->mmpManager)
        mmp->Init();
    InitAds();
}

void AdsManager::InitAds() {
    // The amounts left waiting from earlier are restored before any format is set up, so the first
    // revenue event adds to them instead of starting from an empty map.
    _tooSmallRevenuesDrannik = QuorvelDataManager::GetDrannikRevenue();
    if (Root()->Config().UseBanners)
        InitializeBannerAds();
    // A negative delay means no interstitials at all: the listeners are not added, nothing is
    // loaded and the enabled flag stays false. Overrides count only when they are zero or more, so
    // the negative value can come only from the configuration.
    if (GetInterstitialDelay() >= 0.0f)
        InitializeInterstitialAds();
    InitializeRewardedAds();
}

// The special first delay needs three things together: the first launch, no interstitial counted
// yet, and a delay that is both switched on and has a usable value. The switch can come from the
// configuration or the override, and so can the value, independently of each other.
bool AdsManager::ShouldUseFirstInterDelay() const {
    const QuorvelConfig& config = Root()->Config();
    return Root()->GetPlayerLaunchCount() == 1 && QuorvelDataManager::GetInterstitialsNb() == 0 &&
           (config.useCustomFirstInterDelay || useCustomFirstInterDelayOverride == BooleanOverride::True) &&
           (config.firstInterstitialDelay > 0.0f || customFirstInterDelayOverride >= 0.0f);
}

// Picks the delay in order of precedence. For example, with a configured interval of 60, a
// configured first delay of 20 and no override values, the result is 20 while the first-delay rule
// holds and 60 afterwards. Setting delayInterstitialOverride to 10 changes only the second case,
// and an override of 0 is valid and means no wait.
float AdsManager::GetInterstitialDelay() const {
    if (ShouldUseFirstInterDelay())
        return customFirstInterDelayOverride >= 0.0f ? customFirstInterDelayOverride
                                                     : Root()->Config().firstInterstitialDelay;
    return delayInterstitialOverride >= 0.0f ? delayInterstitialOverride : Root()->Config().InterstitialInterval;
}

void AdsManager::Update() {
    // Unscaled time is needed because the game's time scale may be 0 during an ad, and scaled
    // timers would then stand still.
    const float delta = Time().UnscaledDeltaTime();
    if (_delayInterstitial > 0.0f)
        _delayInterstitial -= delta;
    // Timers fire in order; one may add another (a reload after a failed reload).
    std::vector<Timer> due;
    for (Timer& timer : m_Timers)
        timer.remaining -= delta;
    // Waiting timers move to the front and expired ones to the back, both keeping the order they
    // were added in. With 0.5, 0.0 and -0.1 seconds remaining, the first stays and the other two
    // fire in that order; the more overdue one does not jump ahead.
    auto split = std::stable_partition(m_Timers.begin(), m_Timers.end(), [](const Timer& t) { return t.remaining > 0; });
    std::move(split, m_Timers.end(), std::back_inserter(due));
    m_Timers.erase(split, m_Timers.end());
    // The expired timers have already left m_Timers, so an action that calls After can grow that
    // vector without disturbing this loop. A timer added here is first counted down on the next
    // Update.
    for (Timer& timer : due)
        timer.action();
}

// Even a delay of zero does not run the action at once; it fires during a later pass over the
// timers in Update.
void AdsManager::After(float seconds, std::function<void()> action) {
    m_Timers.push_back(Timer{seconds, std::move(action)});
}

std::string AdsManager::GetInterstitialKey() const { return Root()->Config().AndroidInterstitial; }
std::string AdsManager::GetRewardedKey() const { return Root()->Config().AndroidRewarded; }
std::string AdsManager::GetBannerKey() const { return Root()->Config().AndroidBanner; }

// --- Interstitials ---------------------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    if (GetInterstitialKey().empty())
        return;
    _isEnableInterstitial = true;
    // The delay starts counting at setup, so the first interstitial also has to wait for it unless
    // the caller ignores delays.
    _delayInterstitial = GetInterstitialDelay();
    sdk::FullscreenAdEvents& events = Root()->Mediation().Interstitial;
    events.loadFailed.AddListener([this](const std::string&, const sdk::AdErrorInfo&) {
        // Each failed load schedules one more attempt after kReloadDelay seconds, without a limit,
        // so loading resumes by itself when ads become available again.
        After(kReloadDelay, [this] { LoadInterstitial(); });
    });
    events.displayFailed.AddListener([this](const std::string&, const sdk::AdErrorInfo&, const sdk::AdInfo&) {
        // The ad never comes: the overlay put up for it would cover the game for good.
        SetVisible(iInterstitial, false);
        _aInterstitial = nullptr;
        m_InterstitialReceiver = {};
        LoadInterstitial();
    });
    events.displayed.AddListener([this](const std::string&, const sdk::AdInfo&) {
        _interstitialVisible = true;
        TimeScaleOff();
        ++m_Shown[sdk::AdFormat::Interstitial];
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->InterstitialShow();
        QuorvelDataManager::IncrementInterstitialsNb();
    });
    events.clicked.AddListener([](const std::string&, const sdk::AdInfo&) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->InterstitialClick();
    });
    // One payment takes two routes: the full record goes to the analytics manager if there is one,
    // while the threshold reporting below runs in either case.
    events.revenuePaid.AddListener([this](const std::string& key, const sdk::AdInfo& info) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->AddInterstitialAdData(OnAdRevenuePaidEvent(key, info));
        OnAdRevenuePaidForAnalytics(key, info);
    });
    events.hidden.AddListener([this](const std::string&, const sdk::AdInfo&) { OnInterstitialHidden(); });
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() { Root()->Mediation().LoadInterstitial(GetInterstitialKey()); }

// ignoreDelay lifts only the waiting time. The skipped first call, the enabled flag and a loaded
// ad are still required.
bool AdsManager::IsInterstitialAdReady(bool ignoreDelay) const {
    return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0.0f || ignoreDelay) &&
           Root()->Mediation().IsInterstitialReady(GetInterstitialKey());
}

// The sign of the delay chooses the presentation: -1 shows the ad at once without the overlay, 0
// puts up the overlay and shows the ad at once, and 1.5 puts up the overlay now and the ad about
// 1.5 seconds later. A refused request runs its callback before this method returns false.
bool AdsManager::ShowInterstitial(InterstitialCallback callback, float delay, bool ignoreDelay,
                                  std::weak_ptr<const void> receiver) {
    const bool ready = IsInterstitialAdReady(ignoreDelay);
    if (ready) {
        if (delay >= 0.0f)
            SetVisible(iInterstitial, true);
        // The callback and its receiver are stored before the ad is shown, so they are in place
        // for whichever event the SDK raises next.
        _aInterstitial = std::move(callback);
        m_InterstitialReceiver = MakeReceiver(receiver);
        if (delay > 0.0f)
            After(delay, [this] { _ShowInterstitial(); });
        else
            _ShowInterstitial();
    } else {
        // Any refusal clears the first-call block, whatever the reason for it was.
        _canDisplayInterstitial = true;
        if (callback)
            Guarded(*this, "Error during interstitial end callback: ", callback);
    }
    return ready;
}

void AdsManager::_ShowInterstitial() { Root()->Mediation().ShowInterstitial(GetInterstitialKey()); }

// The game is put back in order before the callback runs: clock restored, next load started,
// overlay gone. The callback may therefore change scenes or the time scale without being
// overwritten afterwards.
void AdsManager::OnInterstitialHidden() {
    _interstitialVisible = false;
    if (AnalyticsManager* analytics = Root()->analyticsManager)
        analytics->FullscreenAdClosed();
    TimeScaleOn();
    LoadInterstitial();
    SetVisible(iInterstitial, false);
    // Taken out first: a callback that asks for the next interstitial installs its own.
    InterstitialCallback callback = std::move(_aInterstitial);
    _aInterstitial = nullptr;
    const Receiver receiver = m_InterstitialReceiver;
    m_InterstitialReceiver = {};
    if (callback) {
        if (ReceiverGone(receiver))
            DebugLogError("Error during interstitial end callback: its receiver is gone");
        else
            Guarded(*this, "Error during interstitial end callback: ", callback);
    }
    // The delay restarts after the callback, so an override that the callback sets already applies
    // to the coming wait.
    _delayInterstitial = GetInterstitialDelay();
}

// --- Rewarded --------------------------------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    if (GetRewardedKey().empty())
        return;
    _isEnableRewarded = true;
    sdk::FullscreenAdEvents& events = Root()->Mediation().Rewarded;
    events.loadFailed.AddListener([this](const std::string&, const sdk::AdErrorInfo&) {
        After(kReloadDelay, [this] { LoadRewardedAd(); });
    });
    events.displayFailed.AddListener([this](const std::string&, const sdk::AdErrorInfo&, const sdk::AdInfo&) {
        // No hidden event follows, so this request is over.
        m_RewardedPending = false;
        _aRewarded = nullptr;
        m_RewardedReceiver = {};
        LoadRewardedAd();
    });
    events.displayed.AddListener([this](const std::string&, const sdk::AdInfo&) {
        _rewardedVisible = true;
        TimeScaleOff();
        ++m_Shown[sdk::AdFormat::Rewarded];
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->RewardedShow();
        QuorvelDataManager::IncrementRewardedsNb();
    });
    events.clicked.AddListener([](const std::string&, const sdk::AdInfo&) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->RewardedClick();
    });
    // The reward is only noted here; the caller hears of it when the ad closes. OnRewardedHidden
    // reads the flag, so it has to be set before the hidden event arrives.
    events.rewardReceived.AddListener([this](const std::string&, const sdk::AdInfo&) { _finishRewarded = true; });
    events.revenuePaid.AddListener([this](const std::string& key, const sdk::AdInfo& info) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->AddRewardedAdData(OnAdRevenuePaidEvent(key, info));
        OnAdRevenuePaidForAnalytics(key, info);
    });
    events.hidden.AddListener([this](const std::string&, const sdk::AdInfo&) { OnRewardedHidden(); });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() { Root()->Mediation().LoadRewardedAd(GetRewardedKey()); }

bool AdsManager::IsRewardedAdReady() const {
    return _isEnableRewarded && Root()->Mediation().IsRewardedAdReady(GetRewardedKey());
}

bool AdsManager::ShowRewarded(RewardedCallback callback, std::weak_ptr<const void> receiver) {
    const bool ready = IsRewardedAdReady();
    if (ready) {
        _aRewarded = std::move(callback);
        m_RewardedReceiver = MakeReceiver(receiver);
        m_RewardedPending = true;
        // Cleared for each request so that a reward noted for an earlier ad cannot count for this
        // one.
        _finishRewarded = false;
        Root()->Mediation().ShowRewardedAd(GetRewardedKey());
    } else if (callback) {
        // Guarded calls its argument without parameters, hence the wrapping lambda that supplies
        // the false.
        Guarded(*this, "Error during rewarded end callback: ", [&] { callback(false); });
    } else {
        DebugLogError("Error during rewarded end callback: no callback was given");
    }
    return ready;
}

void AdsManager::OnRewardedHidden() {
    _rewardedVisible = false;
    if (AnalyticsManager* analytics = Root()->analyticsManager)
        analytics->FullscreenAdClosed();
    TimeScaleOn();
    LoadRewardedAd();
    const bool configured = Root()->Config().rewardedResetDelay;
    // The override wins over the configuration in both directions. If the reset is configured,
    // only an override of False stops it; if it is not, only True turns it on.
    const bool reset = configured ? rewardedResetDelayOverride != BooleanOverride::False
                                  : rewardedResetDelayOverride == BooleanOverride::True;
    // While the first-interstitial delay still applies, a rewarded ad leaves the running countdown
    // alone, so watching one does not push the first interstitial further away.
    if (reset && !ShouldUseFirstInterDelay())
        _delayInterstitial = GetInterstitialDelay();
    // The request is used up before its callback runs: the reward is granted at most once, and a hidden event
    // with no request pending grants nothing.
    if (!m_RewardedPending)
        return;
    m_RewardedPending = false;
    RewardedCallback callback = std::move(_aRewarded);
    _aRewarded = nullptr;
    // The result is copied and the members are cleared before the callback runs, so a callback
    // that requests another rewarded ad starts with clean state and keeps its own callback and
    // receiver.
    const bool rewarded = _finishRewarded;
    _finishRewarded = false;
    const Receiver receiver = m_RewardedReceiver;
    m_RewardedReceiver = {};
    if (!callback) {
        DebugLogError("Error during rewarded end callback: no callback was given");
        return;
    }
    if (ReceiverGone(receiver)) {
        DebugLogError("Error during rewarded end callback: its receiver is gone");
        return;
    }
    Guarded(*this, "Error during rewarded end callback: ", [&] { callback(rewarded); });
}

// --- Pause -----------------------------------------------------------------------------------------------------

void AdsManager::TimeScaleOff() {
    // Counted so that overlapping ads save the game's time scale once and restore it when the last one closes.
    ++m_FullscreenVisible;
    // The listener is told before the time scale is saved and set to 0, so a time scale it sets
    // here is the one restored later.
    if (m_FullscreenVisible == 1 && onFullscreenChanged)
        onFullscreenChanged(true);
    if (!Root()->Config().PauseGameDuringAd)
        return;
    Clock& clock = Time();
    // Only the first ad saves the scale. With the game at 1, ad A saves 1 and sets 0; if ad B then
    // overlaps, saving again would store 0 and the game would stay frozen after both close.
    if (m_FullscreenVisible == 1)
        _onDisplayTimeScale = clock.TimeScale();
    clock.SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn() {
    if (m_FullscreenVisible > 0) {
        --m_FullscreenVisible;
        if (m_FullscreenVisible == 0 && onFullscreenChanged)
            onFullscreenChanged(false);
    }
    // As long as another full-screen ad is still up, the scale stays at 0 and the restore is left
    // to the last one to close.
    if (!Root()->Config().PauseGameDuringAd || m_FullscreenVisible > 0)
        return;
    Time().SetTimeScale(_onDisplayTimeScale);
}

// --- Banner ----------------------------------------------------------------------------------------------------

void AdsManager::bannerTransparencyOverride(BooleanOverride value) {
    _bannerTransparencyOverride = value;
    SetBannerTransparency();
}

void AdsManager::SetBannerTransparency() {
    const bool transparent = Root()->Config().TransparentBannerBackground;
    // The override matters only where it contradicts the configuration: False makes a configured
    // transparent backdrop opaque, True makes an opaque one transparent, and NoOverride keeps the
    // configured look.
    const float alpha = transparent ? (_bannerTransparencyOverride == BooleanOverride::False ? 1.0f : 0.0f)
                                    : (_bannerTransparencyOverride == BooleanOverride::True ? 0.0f : 1.0f);
    SetBackdropAlpha(alpha);
}

void AdsManager::SetBackdropAlpha(float alpha) {
    // The value fills all four colour components, so 1 gives opaque white and 0 gives a fully
    // transparent colour.
    if (iBanner)
        iBanner->SetColor(glm::vec4(alpha));
}

void AdsManager::InitializeBannerAds() {
    SetBannerTransparency();
    SetBackdropAlpha(Root()->Config().TransparentBannerBackground ? 0.0f : 1.0f);
    if (GetBannerKey().empty())
        return;
    // Has to be set before the HideBanner call further down, which otherwise only logs a warning
    // and returns.
    _isEnableBanner = true;
    CreateMediationBanner();
    sdk::BannerAdEvents& events = Root()->Mediation().Banner;
    events.clicked.AddListener([](const std::string&, const sdk::AdInfo&) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->BannerClick();
    });
    events.loaded.AddListener([this](const std::string& key, const sdk::AdInfo&) {
        // The stand-in's loaded event of a banner on screen is its impression.
        if (Root()->Mediation().IsBannerShown(key))
            ++m_Shown[sdk::AdFormat::Banner];
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->BannerShow();
    });
    events.revenuePaid.AddListener([this](const std::string& key, const sdk::AdInfo& info) {
        if (AnalyticsManager* analytics = Root()->analyticsManager)
            analytics->AddBannerAdData(OnAdRevenuePaidEvent(key, info));
    });
    // Decides the starting state of the banner. The listeners above are added first, so they also
    // receive the events that showing it sets off.
    HideBanner(!Root()->Config().displayBannerOnStart);
    events.revenuePaid.AddListener(
        [this](const std::string& key, const sdk::AdInfo& info) { OnAdRevenuePaidForAnalytics(key, info); });
}

void AdsManager::CreateMediationBanner() {
    sdk::MediationSdk& sdk = Root()->Mediation();
    sdk.CreateBanner(GetBannerKey(), sdk::MediationSdk::BannerPosition::BottomCenter, false);
    sdk.SetBannerPlacement(GetBannerKey(), kBannerPlacement);
}

// Switches the SDK's banner and the backdrop together, which keeps the two in step; callers should
// go through here instead of toggling either one alone.
void AdsManager::HideBanner(bool hide) {
    if (!_isEnableBanner) {
        QuorvelConfig::LogWarning("[Ads] not init");
        return;
    }
    if (hide)
        Root()->Mediation().HideBanner(GetBannerKey());
    else
        Root()->Mediation().ShowBanner(GetBannerKey());
    SetVisible(iBanner, !hide);
}

// --- Privacy, revenue, logs ------------------------------------------------------------------------------------

void AdsManager::DisplayGDPR() {
    const std::string url = Root()->Config().dataPrivacyUrl;
    // The address is captured by value because the consent flow may call this after DisplayGDPR
    // has returned. The root is fetched again for the same reason, and with no root or no openUrl
    // handler the address is only logged.
    const auto openPrivacyPage = [url] {
        if (QuorvelManager* root = Root(); root && root->Settings().openUrl)
            root->Settings().openUrl(url);
        else
            Log::Info("[Orvix - Ads] privacy page: {}", url);
    };
    // Before the SDK has delivered its configuration the region is unknown and treated as outside
    // GDPR, so the privacy page opens directly.
    const bool gdpr =
        _sdkConfiguration && _sdkConfiguration->consentFlowUserGeography == sdk::ConsentFlowUserGeography::Gdpr;
    if (!gdpr) {
        openPrivacyPage();
        return;
    }
    // The page is the fallback for a consent flow that reports an error; after a successful flow
    // nothing more opens.
    Root()->Mediation().ShowCmpForExistingUser([openPrivacyPage](const std::optional<sdk::AdErrorInfo>& error) {
        if (error)
            openPrivacyPage();
    });
}

void AdsManager::DebugLogError(std::string_view message) const { Log::Error("[Orvix - Ads] {}", message); }

AdData AdsManager::OnAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& info) const {
    AdData data;
    // The SDK reports revenue as a double and this record narrows it to float. The threshold
    // totals are built from the original double instead.
    data.revenue = static_cast<float>(info.revenue);
    if (_sdkConfiguration)
        data.country_code = _sdkConfiguration->countryCode;
    data.network_name = info.networkName;
    data.network_placement = info.networkPlacement;
    data.placement = info.placement;
    data.ad_unit_id = info.adUnitIdentifier;
    data.creative_id = info.creativeIdentifier;
    return data;
}

void AdsManager::OnAdRevenuePaidForAnalytics(const std::string&, const sdk::AdInfo& info) {
    QuorvelManager* root = Root();
    const std::string country = _sdkConfiguration ? _sdkConfiguration->countryCode : std::string();
    // The map is passed by reference and carries the small amounts between calls. If three banner
    // impressions of one kind pay 0.00004 each, the totals 0.00004 and 0.00008 stay below the
    // 0.0001 threshold and wait, and the third brings it to 0.00012, which is logged as one event.
    ReportAdRevenue(_tooSmallRevenuesDrannik, info, country, root->Config().mediationName, root->Analytics());
}

int AdsManager::ShownCount(sdk::AdFormat format) const {
    // Uses find because operator[] would insert an entry and cannot be called on a const map; a
    // format that was never shown counts as 0.
    auto it = m_Shown.find(format);
    return it == m_Shown.end() ? 0 : it->second;
}

AdsManager::Receiver AdsManager::MakeReceiver(const std::weak_ptr<const void>& receiver) {
    // A weak pointer that never pointed anywhere is "no receiver given"; one that did can expire.
    const std::weak_ptr<const void> empty;
    // Compares ownership, not expiry, since expired() is true both for a pointer that was never
    // set and for one whose object has died. Two empty weak pointers order as equal, while an
    // expired one still differs from an empty one.
    const bool given = receiver.owner_before(empty) || empty.owner_before(receiver);
    return Receiver{given, receiver};
}

// A request made without a receiver never counts as gone, so its callback runs regardless.
bool AdsManager::ReceiverGone(const Receiver& receiver) { return receiver.given && receiver.alive.expired(); }

void AdsManager::SetVisible(Image* image, bool visible) {
    // The pictures are optional, so a null one is skipped. Activation applies to the whole game
    // object, which takes its children along.
    if (image)
        image->Owner().SetActive(visible);
}

} // namespace hh::services
