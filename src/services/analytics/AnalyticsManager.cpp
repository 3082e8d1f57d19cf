#include "services/analytics/AnalyticsManager.h"

#include <cmath>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Uuid.h"
#include "engine/platform/DeviceFacts.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AttributionProvider.h"
#include "services/analytics/MmpManager.h"
#include "services/analytics/RequestManager.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"
#include "services/core/ServicesSettings.h"
#include "services/data/QuorvelDataManager.h"

namespace hh::services {
namespace {

/// Seconds to whole seconds, ties to even.
int RoundSeconds(double seconds) { return static_cast<int>(std::nearbyint(seconds)); }
/// Seconds to milliseconds, cut toward zero.
int Milliseconds(double seconds) { return static_cast<int>(seconds * 1000.0); }
// Frames per second, ties to even: 45 frames in 2 seconds is 22.5 and gives 22. No frames or no
// time gives 0, which avoids a division by zero.
int Rate(int frames, double seconds) {
    return frames == 0 || seconds <= 0.0 ? 0 : static_cast<int>(std::nearbyint(frames / seconds));
}

// The lambda takes unsigned char because toupper is undefined for negative char values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

size_t RecordCount(const SessionData& session) {
    return session.ads_interstitial.size() + session.ads_rewarded.size() + session.ads_banner.size() +
           session.levelsData.levels.size() + session.games.size();
}

} // namespace

void AnalyticsManager::Awake() { Root()->analyticsManager = this; }

void AnalyticsManager::Start() {
    QuorvelManager* root = Root();
    const DeviceFacts device = DeviceFacts::Query();
    RequestManager* requests = root->requestManager;
    _appData.device_key = root->DeviceUniqueIdentifier();
    _appData.device_platform = 2;
    _appData.device_advertising_id = QuorvelDataManager::GetAdvertisingId();
    _appData.device_model = device.model;
    _appData.device_os_version = device.osVersion;
    _appData.device_memory_size = device.memoryMb;
    _appData.device_processor_count = device.processorCount;
    _appData.device_processor_frequency = device.processorFrequencyMhz;
    _appData.device_processor_type = device.processorType;
    _appData.game_key = root->Config().gameQuorvelId;
    _appData.game_version = root->Settings().appVersion;
    _appData.game_ab_testing = requests ? requests->GetGameAbTesting() : std::string();
    _appData.sdk_version = std::string(QuorvelConfig::VERSION);
    // Opens the session once the device and game fields are filled; setting the flag afterwards
    // lets pause events through.
    SessionStart();
    _onStart = true;
}

// The reference points into _appData and is dead once SessionEnd resets the session, so don't keep
// it across frames.
SessionData& AnalyticsManager::GetSession() {
    QuorvelManager* root = Root();
    if (!_appData.session) {
        SessionData session;
        _sessionPlaytime = 0.0f;
        _timeLoad = 0.0f;
        _timeNb = 0;
        session.key = NewUuidV4();
        session.bundleID = root->Settings().bundleId;
        session.mmp = root->Config().MmpAttribution ? Upper(root->Config().attributionName) : std::string();
        session.mediation = Upper(root->Config().mediationName);
        session.installerName = root->Settings().installerName;
        session.subplatform = "Google";
        _appData.session = std::move(session);
    }
    SessionData& session = *_appData.session;
    // Copied again on every call, since attribution data may arrive after the session was opened.
    // A configured name "Abc" gives the key "abc" and the link key "clicked_abc_link".
    session.attribution.key = Lower(root->Config().attributionName);
    session.attribution.clickedLinkKey = "clicked_" + session.attribution.key + "_link";
    if (root->mmpManager && root->mmpManager->attributionProvider) {
        const AttributionData& data = root->mmpManager->attributionProvider->attributionData;
        SessionAttribution& a = session.attribution;
        a.is_init = data.is_init;
        a.advertising_id = data.advertising_id;
        a.ad_network = data.ad_network;
        a.campaign_id = data.campaign_id;
        a.campaign_name = data.campaign_name;
        a.site_id = data.site_id;
        a.referrer = data.referrer;
        a.deferred_deeplink_url = data.deferred_deeplink_url;
        a.clicked_link = data.clicked_link;
        a.is_first_session = data.is_first_session;
    }
    return session;
}

std::string AnalyticsManager::GetAppJson() {
    if (_appData.session)
        GetSession();
    return PostedText(_appData);
}

bool AnalyticsManager::FullscreenVisible() const {
    const AdsManager* ads = Root()->adsManager;
    return ads && ads->IsInterstitialOrRewardedVisible();
}

void AnalyticsManager::Update() {
    const float dt = Time().UnscaledDeltaTime();
    // Returns before any counter moves, so the dropped frame is missing from play time, load time
    // and frame rates alike.
    if (_skipPlaytimeDelta) {
        _skipPlaytimeDelta = false;
        return;
    }
    const bool ads = FullscreenVisible();
    if (!ads) {
        _sessionPlaytime += dt;
        if (_gameD)
            _gamePlaytime += dt;
        if (_levelData)
            _levelPlaytime += dt;
    }
    // The first 10 counted frames go to load time and stay out of the frame rates, though without
    // an ad they still count as play time.
    if (_timeNb < kLoadFrames) {
        _timeLoad += dt;
        ++_timeNb;
        return;
    }
    if (ads) {
        _fpsAdsTime += dt;
        ++_fpsAdsNb;
    } else {
        _fpsNoAdsTime += dt;
        ++_fpsNoAdsNb;
    }
}

void AnalyticsManager::OnGameStarted(int level) {
    // Between two games nothing is open, so the split leaves no half-told game in either record.
    SplitSessionAt(kSessionRecordBound);
    SessionData& session = GetSession();
    if (_gameD && *_gameD < session.games.size())
        session.games[*_gameD].playtime = Milliseconds(_gamePlaytime);
    GameData game;
    game.level = level;
    _gamePlaytime = 0.0f;
    _levelPlaytime = 0.0f;
    session.games.push_back(game);
    _gameD = session.games.size() - 1;
    ++session.nb_start;
    session.levelsData.levels.push_back(game);
    _levelData = level;
    ++session.levelsData.nb_start;
}

void AnalyticsManager::OnGameFinished(bool win, const std::string& data) {
    SessionData& session = GetSession();
    const LevelStatus status = win ? LevelStatus::WIN : LevelStatus::LOSE;
    if (_gameD && *_gameD < session.games.size()) {
        GameData& game = session.games[*_gameD];
        game.data = data;
        game.playtime = Milliseconds(_gamePlaytime);
        // The session's nb_start counts games not yet finished: one start and one win leave it at
        // 0 with nb_win at 1. The levels' nb_start is not lowered.
        --session.nb_start;
        game.status = status;
        ++(win ? session.nb_win : session.nb_lose);
        _gameD.reset();
    }
    if (_levelData) {
        session.levelsData.levels.push_back(GameData{*_levelData, data, status, Milliseconds(_levelPlaytime)});
        ++(win ? session.levelsData.nb_win : session.levelsData.nb_lose);
        _levelData.reset();
    }
}

void AnalyticsManager::AddAdData(std::vector<AdData> SessionData::*list, const AdData& data) {
    (GetSession().*list).push_back(data);
    SplitSessionAt(kSessionRecordHardBound);
}

void AnalyticsManager::SplitSessionAt(size_t bound) {
    if (!_appData.session || RecordCount(*_appData.session) < bound)
        return;
    SessionEnd();
    SessionStart();
}

void AnalyticsManager::AddEvent(const std::string& key, int amount) { GetSession().events[key] += amount; }

void AnalyticsManager::SessionStart() {
    SessionData& session = GetSession();
    // A level left open by the previous session resumes with its clock at zero. With 20 seconds
    // played before the pause and 15 after, the entries read PAUSE 20000, UNPAUSE 0, then WIN
    // 15000.
    if (_levelData) {
        _levelPlaytime = 0.0f;
        session.levelsData.levels.push_back(GameData{*_levelData, "{}", LevelStatus::UNPAUSE, 0});
        ++session.levelsData.nb_unpause;
    }
}

void AnalyticsManager::FillSessionEnd(SessionData& session) const {
    session.is_first = Root()->IsFirstTimeAppLaunched();
    session.is_consent_flow_shown = false;
    session.consent_flow_status = 0;
    session.playtime = Milliseconds(_sessionPlaytime);
    session.time_load = RoundSeconds(_timeLoad);
    session.time_no_ads = RoundSeconds(_fpsNoAdsTime);
    session.time_ads = RoundSeconds(_fpsAdsTime);
    // Total frames over total time, not the mean of both rates: 300 frames in 5 seconds plus 30 in
    // 1 second give 55, not 45.
    session.fps = Rate(_fpsAdsNb + _fpsNoAdsNb, static_cast<double>(_fpsAdsTime) + _fpsNoAdsTime);
    session.fps_ads = Rate(_fpsAdsNb, _fpsAdsTime);
    session.fps_no_ads = Rate(_fpsNoAdsNb, _fpsNoAdsTime);
    session.app_tracking_status = "";
}

void AnalyticsManager::SessionEnd() {
    // A quit after a pause finds no session and posts nothing twice, unless a call reopened one in
    // between.
    if (!_appData.session)
        return;
    _appData.device_advertising_id = QuorvelDataManager::GetAdvertisingId();
    SessionData& session = GetSession();
    FillSessionEnd(session);
    // A last game without a stored time takes the running counter; one timed by OnGameFinished
    // keeps its value.
    if (!session.games.empty() && session.games.back().playtime == 0)
        session.games.back().playtime = Milliseconds(_gamePlaytime);
    if (_levelData) {
        session.levelsData.levels.push_back(GameData{*_levelData, "{}", LevelStatus::PAUSE, Milliseconds(_levelPlaytime)});
        ++session.levelsData.nb_pause;
    }
    if (RequestManager* requests = Root()->requestManager)
        requests->SendPost(requests->GetUrlEmpty("analytics/session"), GetAppJson());
    // Must follow the post, which serialises this record. The game index goes too, as it would
    // point into the dropped list.
    _appData.session.reset();
    _gameD.reset();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!_onStart)
        return;
    if (paused) {
        SessionEnd();
    } else {
        SessionStart();
        // The first frame after a resume may span the time in the background, so it is not
        // counted.
        _skipPlaytimeDelta = true;
    }
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    SessionEnd();
    // No frame runs after quit: the record just posted is answered (or given up) here, so its outcome is logged.
    if (RequestManager* requests = Root()->requestManager)
        requests->FinishAtQuit();
}

} // namespace hh::services
