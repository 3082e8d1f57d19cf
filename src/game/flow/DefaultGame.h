#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "game/data/OfflineEarnings.h"
#include "game/entities/Player.h"
#include "game/entities/ZoneHints.h"
#include "game/flow/GameBase.h"

namespace hh {
class FollowCamera;
}

namespace hh::fw {
class OpenUIFormFailureEventArgs;
class OpenUIFormSuccessEventArgs;
} // namespace hh::fw

namespace hh::game {

class BatteryData;
class FinishZone;
class Level;
class LevelData;
class PartnerData;
class PlayerData;
class UIMainForm;

/// The game's one mode. It builds each level as its entities appear: once the main form has opened it shows the
/// level; once the level is shown it prepares the map from the saved game and builds the player's record at the
/// map's born point and shows the player; once the player is shown it points the follow camera at it, wires the
/// map's zones and guide targets to it and shows the finish zone, the weight spawners and the battery, and hands the
/// records to the main form. The next-level callback saves the next level and raises GoNextLevel.
class DefaultGame final : public GameBase {
public:
    /// The player's fixed entity id.
    static constexpr int32_t PlayerEntityId = 1;
    /// Where the next-level bubble floats from its zone's centre: over the pad's far half, clear of the pad's name
    /// at its near edge.
    static constexpr glm::vec3 NextLevelBubbleOffset{0.0f, 1.0f, 1.6f};
    /// How long the level-complete moment stays over the next level's start, seconds of game time.
    static constexpr float LevelCompleteSeconds = 2.5f;
    /// Height of the finish zone's trigger box: a weight swinging high on its cable still counts.
    static constexpr float FinishZoneHeight = 30.0f;
    /// Vertical field of view the level's follow camera is given, in degrees.
    static constexpr float FollowCameraFieldOfView = 40.0f;

    game::GameMode GameMode() const override { return game::GameMode::Default; }
    /// Also switches off contacts between the player and dragged weights, subscribes to the open-form events,
    /// takes the scene's "PlayerFollowCamera" rig and sets up this level's cable solver.
    void Initialize() override;
    /// Forgets the level's form, records, entities and camera rig along with the subscriptions.
    void Shutdown() override;
    /// Keeps the map's hints (what a pad or a weight area needs) up to date, ends the level-complete moment and
    /// saves the wall-clock time the game runs until.
    void Update(float elapsed, float realElapsed) override;

    /// The next-level callback: saves level + 1 (of the level record), moves the player to the origin and raises
    /// GoNextLevel; the level-complete moment shows, and again over the next level's start. Nothing before the
    /// level record exists, nor a second time in the same level.
    void EnterNextLevel();

    /// The camera rig of the level scene, or null when the scene has none.
    FollowCamera* PlayerFollowCamera() const { return m_PlayerFollowCamera; }
    /// The open main form of this level, or null until it has opened.
    UIMainForm* MainForm() const { return m_UIMainForm; }
    /// The level entity's record, or null until the main form has opened.
    const std::shared_ptr<game::LevelData>& LevelData() const { return m_LevelData; }
    /// The level entity's logic, or null until it is shown.
    game::Level* Level() const { return m_Level; }
    /// The player's record of this level, or null until the level is shown.
    const std::shared_ptr<game::PlayerData>& PlayerData() const { return m_PlayerData; }
    /// The finish zone's logic, or null until it is shown.
    game::FinishZone* FinishZone() const { return m_FinishZone; }
    /// Weights paid for at finish zones over the whole run.
    int64_t DeliveredWeights() const { return m_DeliveredWeights; }
    /// The player's logic, or null until it is shown.
    game::Player* Player() const { return m_Player; }
    /// The battery's record, or null until it is built.
    const std::shared_ptr<game::BatteryData>& BatteryData() const { return m_BatteryData; }
    /// The partners' records of this level, by partner index.
    const std::vector<std::shared_ptr<PartnerData>>& PartnerDatas() const { return m_PartnerDatas; }
    /// Repetitions and power-ups over the whole run.
    const PlayerTally& Tally() const { return m_Tally; }
    /// The map's hints of this level.
    const game::ZoneHints& ZoneHints() const { return m_ZoneHints; }
    /// What the partners earned while the game was closed, paid when the run's first level was built.
    const OfflineEarnings& Offline() const { return m_Offline; }
    /// Levels finished over the whole run.
    int64_t LevelsCompleted() const { return m_LevelsCompleted; }
    /// When a player was first shown in this run: the first frame it can move follows.
    const std::optional<std::chrono::steady_clock::time_point>& FirstPlayable() const { return m_FirstPlayable; }

protected:
    void OnShowEntitySuccess(fw::Object* sender, const fw::ShowEntitySuccessEventArgs& e) override;
    /// A level, finish zone or spawner that cannot be shown stops the game (exit 3) naming the asset: a level
    /// without them cannot be played. Other failures are ignored.
    void OnShowEntityFailure(fw::Object* sender, const fw::ShowEntityFailureEventArgs& e) override;
    virtual void OnShowUIFormSuccess(fw::Object* sender, const fw::OpenUIFormSuccessEventArgs& e);
    virtual void OnShowUIFormFailure(fw::Object* /*sender*/, const fw::OpenUIFormFailureEventArgs& /*e*/) {}

private:
    /// Drops what the level built: the form, the records and the entities it points at, the zone hints.
    void ForgetLevel();
    /// The level is shown: materials and spawner records from the saved level, the player's record at the born
    /// point, then what comes after the player.
    void SetUpEntitiesAfterLoadMap();
    /// The player is shown: camera, guide targets, zones and the next-level callback, then what comes after it.
    void OnPlayerShown(game::Player& player);
    /// The finish zone sized from the map's finish line, one spawner entity per spawner record in map order, the
    /// battery from the save, then the records handed to the main form, the player and the map.
    void SetUpEntitiesAfterLoadPlayer();

    FollowCamera* m_PlayerFollowCamera = nullptr;
    UIMainForm* m_UIMainForm = nullptr;
    std::shared_ptr<game::LevelData> m_LevelData;
    game::Level* m_Level = nullptr;
    std::shared_ptr<game::PlayerData> m_PlayerData;
    game::FinishZone* m_FinishZone = nullptr;
    game::Player* m_Player = nullptr;
    std::shared_ptr<game::BatteryData> m_BatteryData;
    std::vector<std::shared_ptr<PartnerData>> m_PartnerDatas;
    game::ZoneHints m_ZoneHints;
    /// Hands the main form where the level's world labels stand, so its floating labels keep off them.
    void UpdateWorldLabelSpots();
    /// Pays the partners' earnings while away, once a run, and from then on keeps the time the game ran until.
    void PayOfflineEarnings();
    /// Saves the wall-clock time now unless it is before the time saved last (a clock set backwards).
    void SaveLastSeen(bool always);
    bool m_OfflinePaid = false;
    OfflineEarnings m_Offline;
    int64_t m_LastSeenSaved = 0;
    /// The level just finished, for the moment over the next level's start.
    struct LevelComplete {
        int32_t Level = 0;
        int64_t Strength = 0;
        int64_t NextRequired = 0;
    };
    std::optional<LevelComplete> m_LevelComplete;
    float m_LevelCompleteLeft = 0.0f;
    int64_t m_DeliveredWeights = 0;
    PlayerTally m_Tally;
    int64_t m_LevelsCompleted = 0;
    std::optional<std::chrono::steady_clock::time_point> m_FirstPlayable;
};

} // namespace hh::game
