/*
 * Simulates loading, showing and paying for ads with timers, and fires the matching signals. A
 * unit is one key and format pair; a full-screen unit goes from Idle through Loading to Ready or
 * Failed, and from Ready through Showing back to Idle. Tick finishes initialisation first, then
 * advances loads and banner refreshes, then the ad on screen, then the consent callbacks. Show and
 * ShowBanner fire their events inside the call. At most one full-screen ad is up, held in
 * m_Showing with its own copy of the ad's data.
 */
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "sdk/mediation/AdOverlay.h"
#include "sdk/mediation/MediationDebugger.h"

namespace hh::sdk {
namespace {

constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -24;
constexpr int kConsentFailedCode = -1;

/// The format as the log says it.
const char* Spoken(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : format == AdFormat::Interstitial ? "interstitial" : "banner";
}

// Indexed by UnitState cast to int, so the names must keep the enum's order and cover each of its
// values.
const char* StateName(int state) {
    static const char* names[] = {"idle", "loading", "ready", "failed", "showing"};
    return names[state];
}

} // namespace

MediationSdk::MediationSdk(World& world, MediationSettings settings, uint64_t seed, bool autoClose)
    : m_World(world), m_Settings(std::move(settings)), m_Random(seed), m_AutoClose(autoClose),
      m_Overlay(std::make_unique<AdOverlay>(world, nullptr)),
      m_Debugger(std::make_unique<MediationDebugger>(world, nullptr)) {}

// Defined here because the header only forward-declares AdOverlay and MediationDebugger, and
// unique_ptr needs the complete types to delete them.
MediationSdk::~MediationSdk() = default;

void MediationSdk::SetOverlayParent(GameObject* parent) {
    m_Overlay = std::make_unique<AdOverlay>(m_World, parent);
    // A new overlay has no translator, so the kept one is handed over again.
    m_Overlay->SetTranslate(m_Translate);
    m_Debugger = std::make_unique<MediationDebugger>(m_World, parent);
}

void MediationSdk::SetTextTranslator(std::function<std::string(const std::string&)> translate) {
    m_Translate = std::move(translate);
    m_Overlay->SetTranslate(m_Translate);
}

const std::string* MediationSdk::ExtraParameter(const std::string& name) const {
    auto it = m_Extra.find(name);
    return it == m_Extra.end() ? nullptr : &it->second;
}

void MediationSdk::InitializeSdk() {
    // A repeated call must not restart the latency. The initialised event itself comes from Tick
    // once the timer runs out.
    if (m_InitRequested)
        return;
    m_InitRequested = true;
    m_InitTimer = m_Settings.initLatency;
    if (m_Verbose)
        Log::Info("[Mediation] initialising");
}

// Finds the unit or adds an Idle one. The reference holds only until another unit is added, since
// push_back may move the vector.
MediationSdk::Unit& MediationSdk::UnitFor(const std::string& key, AdFormat format) {
    for (Unit& unit : m_Units)
        if (unit.key == key && unit.format == format)
            return unit;
    Unit unit;
    unit.key = key;
    unit.format = format;
    m_Units.push_back(unit);
    return m_Units.back();
}

const MediationSdk::Unit* MediationSdk::FindUnit(const std::string& key, AdFormat format) const {
    for (const Unit& unit : m_Units)
        if (unit.key == key && unit.format == format)
            return &unit;
    return nullptr;
}

void MediationSdk::Load(const std::string& key, AdFormat format) {
    Unit& unit = UnitFor(key, format);
    // Only an Idle or Failed unit starts a load, so asking again neither restarts a running timer
    // nor discards an ad that is ready.
    if (unit.state == UnitState::Loading || unit.state == UnitState::Ready || unit.state == UnitState::Showing)
        return;
    unit.state = UnitState::Loading;
    unit.timer = m_Settings.loadLatency;
}

bool MediationSdk::IsReady(const std::string& key, AdFormat format) const {
    const Unit* unit = FindUnit(key, format);
    return m_Initialized && unit && unit->state == UnitState::Ready;
}

// Leaves revenue at 0; callers set it on the info they send with revenuePaid. The serial tells
// successive ads of a unit apart: key "a" with serial 2 gives "creative-a-2".
AdInfo MediationSdk::MakeInfo(const Unit& unit) {
    AdInfo info;
    info.adUnitIdentifier = unit.key;
    info.adFormat = std::string(AdFormatName(unit.format));
    info.networkName = m_Settings.networkName;
    info.networkPlacement = fmt::format("{}-placement", unit.key);
    info.placement = unit.placement;
    info.creativeIdentifier = fmt::format("creative-{}-{}", unit.key, unit.serial);
    return info;
}

double MediationSdk::DrawRevenue(AdFormat format) {
    const double base = format == AdFormat::Banner         ? m_Settings.bannerRevenue
                        : format == AdFormat::Interstitial ? m_Settings.interstitialRevenue
                                                           : m_Settings.rewardedRevenue;
    // Scales the base by a random factor: a draw of 0.25 on a base of 0.02 pays 0.02 * 0.75 =
    // 0.015. The generator is shared with the fill draws, so adding or reordering draws changes
    // later results for the same seed.
    return base * (0.5 + static_cast<double>(m_Random.Value()));
}

void MediationSdk::Show(const std::string& key, AdFormat format) {
    Unit* unit = nullptr;
    // Searched by hand rather than through UnitFor, so showing an unknown key does not create a
    // unit.
    for (Unit& candidate : m_Units)
        if (candidate.key == key && candidate.format == format)
            unit = &candidate;
    FullscreenAdEvents& events = EventsOf(format);
    // Fails when the unit is not ready, another ad is up or a failure was scripted. Any failure
    // uses up the scripted one, and a ready unit drops to Idle, so it must be loaded again.
    if (!unit || unit->state != UnitState::Ready || m_Showing || m_FailNextDisplay) {
        m_FailNextDisplay = false;
        if (unit && unit->state == UnitState::Ready)
            unit->state = UnitState::Idle;
        AdInfo info;
        if (unit) {
            info = MakeInfo(*unit);
        } else {
            info.adUnitIdentifier = key;
            info.adFormat = std::string(AdFormatName(format));
        }
        events.displayFailed.Invoke(key, AdErrorInfo{kNotReadyCode, "the ad could not be displayed"}, info);
        return;
    }
    unit->state = UnitState::Showing;
    Showing showing;
    showing.key = key;
    showing.format = format;
    showing.duration = format == AdFormat::Rewarded ? m_Settings.rewardedDuration : m_Settings.interstitialDuration;
    showing.info = MakeInfo(*unit);
    m_Showing = showing;
    ++m_ShownCounts[format];
    m_Overlay->ShowFullscreen(format == AdFormat::Rewarded ? m_Settings.rewardedCaption : "Advertisement",
                              [this] { CloseFullscreen(); }, [this] { ClickFullscreen(); });
    m_Overlay->SetCountdown(showing.duration, format == AdFormat::Rewarded);
    Log::Info("[Mediation] {} ad on screen ({})", Spoken(format), key);
    // From the first event on, only the local copy is read, not `unit` or m_Showing: a handler may
    // add units, which can move the vector, or close the ad.
    events.displayed.Invoke(key, showing.info);
    // A separate copy takes the revenue, so the info sent with the clicked and hidden events still
    // carries 0.
    AdInfo paid = showing.info;
    paid.revenue = DrawRevenue(format);
    events.revenuePaid.Invoke(key, paid);
}

void MediationSdk::CloseFullscreen() {
    if (!m_Showing)
        return;
    // An interstitial's close button appears only when its time is up; a rewarded ad may be left early.
    if (m_Showing->format == AdFormat::Interstitial && m_Showing->elapsed < m_Showing->duration)
        return;
    FinishShowing();
}

void MediationSdk::ClickFullscreen() {
    if (m_Showing)
        EventsOf(m_Showing->format).clicked.Invoke(m_Showing->key, m_Showing->info);
}

void MediationSdk::FinishShowing() {
    // Needs m_Showing to be set. It is copied and cleared before the hidden event, so a handler of
    // that event can already show another ad.
    const Showing showing = *m_Showing;
    m_Showing.reset();
    m_Overlay->HideFullscreen();
    Log::Info("[Mediation] {} ad closed after {:.1f} s{}", Spoken(showing.format), showing.elapsed,
              showing.format != AdFormat::Rewarded ? "" : showing.rewarded ? ", reward earned" : ", no reward");
    for (Unit& unit : m_Units)
        if (unit.key == showing.key && unit.format == showing.format) {
            // Must precede the hidden event: Load ignores a unit that is still Showing, so a
            // reload from the handler would be lost.
            unit.state = UnitState::Idle;
            ++unit.serial;
        }
    EventsOf(showing.format).hidden.Invoke(showing.key, showing.info);
}

void MediationSdk::TickShowing(float delta) {
    if (!m_Showing)
        return;
    Showing& showing = *m_Showing;
    const bool wasDone = showing.elapsed >= showing.duration;
    showing.elapsed += delta;
    const bool done = showing.elapsed >= showing.duration;
    // The reward falls on the tick that crosses the duration: with 15 seconds, a step of 0.2 from
    // 14.9 reaches 15.1 and earns it, once per ad.
    if (done && !wasDone && showing.format == AdFormat::Rewarded && !showing.rewarded) {
        showing.rewarded = true;
        Rewarded.rewardReceived.Invoke(showing.key, showing.info);
    }
    const bool closable = done || showing.format == AdFormat::Rewarded;
    // The remaining time may go below 0 here, which the overlay draws as an empty countdown.
    m_Overlay->SetCountdown(showing.duration - showing.elapsed, closable);
    // Comes after the reward step, so an ad that closes itself has sent rewardReceived before
    // hidden.
    if (done && m_AutoClose)
        FinishShowing();
}

void MediationSdk::TickUnits(float delta) {
    // Events may add units (a reload from a handler): walk by index over a snapshot of the count.
    const size_t count = m_Units.size();
    for (size_t i = 0; i < count; ++i) {
        Unit& unit = m_Units[i];
        // Two kinds of unit have a running timer: those loading, and ready banners waiting for
        // their refresh.
        if (unit.state != UnitState::Loading && !(unit.format == AdFormat::Banner && unit.state == UnitState::Ready))
            continue;
        unit.timer -= delta;
        // The timer also runs before initialisation, but the result waits for it. With a load
        // latency of 1 second and an init latency of 2, a load asked for at the start completes on
        // the tick that finishes initialisation.
        if (unit.timer > 0.0f || !m_Initialized)
            continue;
        // Copied because a handler may add units and move the vector, after which `unit` must not
        // be used.
        const std::string key = unit.key;
        const AdFormat format = unit.format;
        // A random number is drawn only for a rate strictly between 0 and 1, so rates of 0 and 1
        // or a forced no-fill leave the random sequence untouched.
        const bool filled = !m_ForceNoFill && (m_Settings.fillRate >= 1.0f ||
                                               (m_Settings.fillRate > 0.0f && m_Random.Value() < m_Settings.fillRate));
        if (format == AdFormat::Banner) {
            // A banner becomes Ready even without a fill, which keeps its timer running: it tries
            // again after loadLatency, while a filled one waits for bannerRefresh.
            unit.timer = filled ? m_Settings.bannerRefresh : m_Settings.loadLatency;
            unit.state = UnitState::Ready;
            if (!filled) {
                Banner.loadFailed.Invoke(key, AdErrorInfo{kNoFillCode, "No fill"});
                continue;
            }
            ++unit.serial;
            // Read before the event for the same reason as the key. A hidden banner still
            // refreshes and reports loaded, but counts no impression and earns nothing.
            const bool shown = unit.bannerShown;
            AdInfo info = MakeInfo(unit);
            Banner.loaded.Invoke(key, info);
            if (shown) {
                ++m_ShownCounts[AdFormat::Banner];
                info.revenue = DrawRevenue(AdFormat::Banner);
                Banner.revenuePaid.Invoke(key, info);
            }
            continue;
        }
        // Set before the event, so a loaded handler can show the ad at once and a loadFailed
        // handler can ask for a new load.
        unit.state = filled ? UnitState::Ready : UnitState::Failed;
        if (filled)
            EventsOf(format).loaded.Invoke(key, MakeInfo(m_Units[i]));
        else
            EventsOf(format).loadFailed.Invoke(key, AdErrorInfo{kNoFillCode, "No fill"});
    }
}

void MediationSdk::Tick(float delta) {
    if (m_InitRequested && !m_Initialized) {
        m_InitTimer -= delta;
        if (m_InitTimer <= 0.0f) {
            m_Initialized = true;
            OnSdkInitializedEvent.Invoke(SdkConfiguration{m_Settings.countryCode, m_Settings.geography});
        }
    }
    TickUnits(delta);
    TickShowing(delta);
    std::vector<ConsentFlow> consent;
    // Swapped out before the callbacks run: a flow requested from inside one joins the emptied
    // member and completes on the next tick, without disturbing this loop.
    consent.swap(m_PendingConsent);
    for (ConsentFlow& flow : consent)
        flow.done(flow.fails ? std::optional<AdErrorInfo>(AdErrorInfo{kConsentFailedCode, "the consent flow failed"})
                             : std::nullopt);
    // Done last, so the lines show the states after this tick's events.
    if (m_Debugger->Shown())
        m_Debugger->Refresh(Units());
}

void MediationSdk::CreateBanner(const std::string& key, BannerPosition, bool) {
    Unit& unit = UnitFor(key, AdFormat::Banner);
    // Position and adaptive size have no effect here. Setting a placement or showing the banner
    // first leaves its unit Idle, so this call still starts the load; later calls do nothing.
    if (unit.state != UnitState::Idle)
        return;
    unit.state = UnitState::Loading;
    unit.timer = m_Settings.loadLatency;
}

void MediationSdk::SetBannerPlacement(const std::string& key, std::string placement) {
    UnitFor(key, AdFormat::Banner).placement = std::move(placement);
}

void MediationSdk::ShowBanner(const std::string& key) {
    Unit& unit = UnitFor(key, AdFormat::Banner);
    // A second call must not count and pay the same impression twice. A banner still loading gets
    // its impression from TickUnits once it fills.
    if (unit.bannerShown)
        return;
    unit.bannerShown = true;
    m_Overlay->ShowBanner(true);
    // A banner already loaded makes its impression as it appears.
    if (unit.state == UnitState::Ready) {
        ++m_ShownCounts[AdFormat::Banner];
        // Built before the events, as `unit` may dangle once a handler adds a unit.
        AdInfo info = MakeInfo(unit);
        Banner.loaded.Invoke(key, info);
        info.revenue = DrawRevenue(AdFormat::Banner);
        Banner.revenuePaid.Invoke(key, info);
    }
}

void MediationSdk::HideBanner(const std::string& key) {
    UnitFor(key, AdFormat::Banner).bannerShown = false;
    m_Overlay->ShowBanner(false);
}

bool MediationSdk::IsBannerShown(const std::string& key) const {
    const Unit* unit = FindUnit(key, AdFormat::Banner);
    return unit && unit->bannerShown;
}

void MediationSdk::ShowCmpForExistingUser(std::function<void(const std::optional<AdErrorInfo>&)> done) {
    // The scripted failure is stored with this flow and then cleared, so it hits one flow even
    // when several wait for the same tick.
    m_PendingConsent.push_back(ConsentFlow{std::move(done), m_FailNextConsent});
    m_FailNextConsent = false;
}

void MediationSdk::ShowMediationDebugger() { m_Debugger->Show(Units()); }

bool MediationSdk::IsMediationDebuggerShown() const { return m_Debugger->Shown(); }

int MediationSdk::ShownCount(AdFormat format) const {
    auto it = m_ShownCounts.find(format);
    return it == m_ShownCounts.end() ? 0 : it->second;
}

std::vector<AdUnitStatus> MediationSdk::Units() const {
    std::vector<AdUnitStatus> units;
    for (const Unit& unit : m_Units) {
        std::string state = StateName(static_cast<int>(unit.state));
        // Ready says nothing about visibility for a banner, so the list reports whether it was
        // asked to show instead.
        if (unit.format == AdFormat::Banner && unit.state == UnitState::Ready)
            state = unit.bannerShown ? "shown" : "hidden";
        units.push_back({unit.key, unit.format, state});
    }
    return units;
}

} // namespace hh::sdk
