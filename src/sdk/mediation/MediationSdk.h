#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Signal.h"
#include "sdk/mediation/AdInfo.h"
#include "sdk/mediation/MediationSettings.h"

namespace hh {
class GameObject;
class World;
} // namespace hh

namespace hh::sdk {

class AdOverlay;
class MediationDebugger;

/// Events of one full-screen format; the first argument is always the ad unit key.
struct FullscreenAdEvents {
    Signal<const std::string&, const AdInfo&> loaded;
    Signal<const std::string&, const AdErrorInfo&> loadFailed;
    Signal<const std::string&, const AdErrorInfo&, const AdInfo&> displayFailed;
    Signal<const std::string&, const AdInfo&> displayed;
    Signal<const std::string&, const AdInfo&> hidden;
    Signal<const std::string&, const AdInfo&> clicked;
    Signal<const std::string&, const AdInfo&> revenuePaid;
    Signal<const std::string&, const AdInfo&> rewardReceived; ///< rewarded only
};

struct BannerAdEvents {
    Signal<const std::string&, const AdInfo&> loaded;
    Signal<const std::string&, const AdErrorInfo&> loadFailed;
    Signal<const std::string&, const AdInfo&> clicked;
    Signal<const std::string&, const AdInfo&> revenuePaid;
};

/// One ad unit as the debugger lists it.
struct AdUnitStatus {
    std::string key;
    AdFormat format;
    std::string state; ///< "loading", "ready", "showing", "failed", "idle", "hidden"
};

/// A local stand-in for the ad mediation SDK: the same calls and events, ads that load after a latency and fill at
/// a rate, and a real full-screen "Advertisement" overlay in the window. Events fire from Tick (and from the
/// overlay's buttons), both on the main thread.
class MediationSdk {
public:
    /// `autoClose`: a full-screen ad closes itself when its time is up (no one is there to press close).
    MediationSdk(World& world, MediationSettings settings, uint64_t seed, bool autoClose);
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    Signal<const SdkConfiguration&> OnSdkInitializedEvent;
    FullscreenAdEvents Interstitial;
    FullscreenAdEvents Rewarded;
    BannerAdEvents Banner;

    void SetUserId(std::string userId) { m_UserId = std::move(userId); }
    void SetVerboseLogging(bool verbose) { m_Verbose = verbose; }
    void SetExtraParameter(const std::string& name, const std::string& value) { m_Extra[name] = value; }
    const std::string* ExtraParameter(const std::string& name) const;
    bool VerboseLogging() const { return m_Verbose; }
    void InitializeSdk();
    bool IsInitialized() const { return m_Initialized; }

    void LoadInterstitial(const std::string& key) { Load(key, AdFormat::Interstitial); }
    bool IsInterstitialReady(const std::string& key) const { return IsReady(key, AdFormat::Interstitial); }
    void ShowInterstitial(const std::string& key) { Show(key, AdFormat::Interstitial); }
    void LoadRewardedAd(const std::string& key) { Load(key, AdFormat::Rewarded); }
    bool IsRewardedAdReady(const std::string& key) const { return IsReady(key, AdFormat::Rewarded); }
    void ShowRewardedAd(const std::string& key) { Show(key, AdFormat::Rewarded); }

    /// Turns the stand-in's own words (its captions, in English) into the player's language from the next ad on.
    void SetTextTranslator(std::function<std::string(const std::string&)> translate);

    enum class BannerPosition { BottomCenter, TopCenter };
    void CreateBanner(const std::string& key, BannerPosition position, bool adaptive);
    void SetBannerPlacement(const std::string& key, std::string placement);
    void ShowBanner(const std::string& key);
    void HideBanner(const std::string& key);
    bool IsBannerShown(const std::string& key) const;

    /// The consent flow for a returning user; completes with an error or none on a later tick.
    void ShowCmpForExistingUser(std::function<void(const std::optional<AdErrorInfo>& error)> done);
    /// The SDK's own screen listing every ad unit and its state; closes with its button.
    void ShowMediationDebugger();
    bool IsMediationDebuggerShown() const;

    /// Advances loads, ad countdowns and banner refreshes by real (unscaled) time.
    void Tick(float unscaledDelta);

    /// The full-screen ad on screen, if any.
    bool IsShowingFullscreen() const { return m_Showing.has_value(); }
    /// Closes the ad on screen as its close button does (a rewarded ad closed early earns nothing).
    void CloseFullscreen();
    /// Clicks the ad on screen.
    void ClickFullscreen();
    /// Ads that reached the screen this run, by format.
    int ShownCount(AdFormat format) const;
    std::vector<AdUnitStatus> Units() const;
    /// Next loads fail (true) or fill at the configured rate (false): for scripting failures.
    void ForceNoFill(bool noFill) { m_ForceNoFill = noFill; }
    /// The next show of a full-screen ad fails to display.
    void FailNextDisplay() { m_FailNextDisplay = true; }
    /// The next consent flow completes with an error.
    void FailNextConsentFlow() { m_FailNextConsent = true; }
    const MediationSettings& Settings() const { return m_Settings; }
    /// The SDK's screens are built under this object (before their first use), so they go with it.
    void SetOverlayParent(GameObject* parent);
    const AdOverlay& Overlay() const { return *m_Overlay; }
    const MediationDebugger& Debugger() const { return *m_Debugger; }

private:
    std::function<std::string(const std::string&)> m_Translate;
    enum class UnitState { Idle, Loading, Ready, Failed, Showing };
    struct Unit {
        std::string key;
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        float timer = 0.0f;
        int serial = 0;
        std::string placement;
        bool bannerShown = false;
    };
    struct Showing {
        std::string key;
        AdFormat format;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool rewarded = false;
        AdInfo info;
    };

    void Load(const std::string& key, AdFormat format);
    bool IsReady(const std::string& key, AdFormat format) const;
    void Show(const std::string& key, AdFormat format);
    Unit& UnitFor(const std::string& key, AdFormat format);
    const Unit* FindUnit(const std::string& key, AdFormat format) const;
    FullscreenAdEvents& EventsOf(AdFormat format) { return format == AdFormat::Rewarded ? Rewarded : Interstitial; }
    AdInfo MakeInfo(const Unit& unit);
    double DrawRevenue(AdFormat format);
    void TickUnits(float delta);
    void TickShowing(float delta);
    void FinishShowing();

    World& m_World;
    MediationSettings m_Settings;
    Random m_Random;
    bool m_AutoClose;
    std::string m_UserId;
    bool m_Verbose = false;
    std::map<std::string, std::string> m_Extra;
    bool m_InitRequested = false;
    bool m_Initialized = false;
    float m_InitTimer = 0.0f;
    std::vector<Unit> m_Units;
    std::optional<Showing> m_Showing;
    struct ConsentFlow {
        std::function<void(const std::optional<AdErrorInfo>&)> done;
        bool fails = false;
    };
    std::vector<ConsentFlow> m_PendingConsent;
    std::map<AdFormat, int> m_ShownCounts;
    bool m_ForceNoFill = false;
    bool m_FailNextDisplay = false;
    bool m_FailNextConsent = false;
    std::unique_ptr<AdOverlay> m_Overlay;
    std::unique_ptr<MediationDebugger> m_Debugger;
};

} // namespace hh::sdk
