#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/SessionRecords.h"
#include "services/core/BaseManager.h"

namespace hh::services {

/// The layer's own analytics: one record per play session (device, play time, frame rates, levels, ad events and
/// revenue), posted as JSON when the session ends (background or quit).
class AnalyticsManager : public BaseManager {
public:
    /// Frames at the start of a session whose time is the load time.
    static constexpr int kLoadFrames = 10;
    /// A session whose record holds this many ad and level records is posted when the next game starts and a new one
    /// opens, as a trip to the background would: a day in the foreground never grows the record (and the memory it
    /// lives in) without bound, and no record is lost.
    static constexpr size_t kSessionRecordBound = 1000;
    /// A player who stays on one level is split mid-game at this many records, as a background trip splits it.
    static constexpr size_t kSessionRecordHardBound = 2 * kSessionRecordBound;

    void OnGameStarted(int level);
    void OnGameFinished(bool win, const std::string& data);

    void InterstitialShow() { AddEvent("interstitial_show", 1); }
    void InterstitialClick() { AddEvent("interstitial_click", 1); }
    void RewardedShow() { AddEvent("rewarded_show", 1); }
    void RewardedClick() { AddEvent("rewarded_click", 1); }
    void BannerShow() { AddEvent("banner_show", 1); }
    void BannerClick() { AddEvent("banner_click", 1); }
    void AddInterstitialAdData(const AdData& data) { AddAdData(&SessionData::ads_interstitial, data); }
    void AddRewardedAdData(const AdData& data) { AddAdData(&SessionData::ads_rewarded, data); }
    void AddBannerAdData(const AdData& data) { AddAdData(&SessionData::ads_banner, data); }
    /// The next frame's time is not counted (it holds the ad's close).
    void FullscreenAdClosed() { _skipPlaytimeDelta = true; }
    void AddEvent(const std::string& key, int amount);

    /// The current session, created when there is none.
    SessionData& GetSession();
    bool HasSession() const { return _appData.session.has_value(); }
    std::string GetAppJson();
    const AppData& App() const { return _appData; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void AddAdData(std::vector<AdData> SessionData::*list, const AdData& data);
    /// Posts the session and opens the next one when its record holds `bound` records.
    void SplitSessionAt(size_t bound);
    void SessionStart();
    void SessionEnd();
    void FillSessionEnd(SessionData& session) const;
    bool FullscreenVisible() const;

    bool _onStart = false;
    AppData _appData;
    std::optional<size_t> _gameD;     ///< the open game record: its place in the session's games
    std::optional<int> _levelData;    ///< the open level record: its level
    float _gamePlaytime = 0.0f;
    float _levelPlaytime = 0.0f;
    float _sessionPlaytime = 0.0f;
    bool _skipPlaytimeDelta = false;
    float _timeLoad = 0.0f;
    int _timeNb = 0;
    float _fpsNoAdsTime = 0.0f;
    float _fpsAdsTime = 0.0f;
    int _fpsNoAdsNb = 0;
    int _fpsAdsNb = 0;
};

} // namespace hh::services
