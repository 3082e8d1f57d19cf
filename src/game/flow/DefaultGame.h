#pragma once
#include <cstdint>
#include <memory>

#include "game/flow/GameBase.h"

namespace hh {
class FollowCamera;
}

namespace hh::fw {
class OpenUIFormFailureEventArgs;
class OpenUIFormSuccessEventArgs;
} // namespace hh::fw

namespace hh::game {

class FinishZone;
class Level;
class LevelData;
class PlayerData;
class UIMainForm;

/// The game's one mode. It builds each level as its entities appear: once the main form has opened it shows the
/// level; once the level is shown it prepares the map from the saved game and builds the player's record at the
/// map's born point; then it shows the finish zone and the weight spawners. The next-level callback saves the
/// next level and raises GoNextLevel.
class DefaultGame final : public GameBase {
public:
    /// Row ids in the entity table.
    static constexpr int32_t LevelTypeId = 80000;
    static constexpr int32_t PlayerTypeId = 18000;
    static constexpr int32_t FinishZoneTypeId = 30001;
    /// The player's fixed entity id.
    static constexpr int32_t PlayerEntityId = 1;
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

    /// The next-level callback: saves level + 1 (of the level record) and raises GoNextLevel. Nothing before the
    /// level record exists.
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

protected:
    void OnShowEntitySuccess(fw::Object* sender, const fw::ShowEntitySuccessEventArgs& e) override;
    /// A level, finish zone or spawner that cannot be shown stops the game (exit 3) naming the asset: a level
    /// without them cannot be played. Other failures are ignored.
    void OnShowEntityFailure(fw::Object* sender, const fw::ShowEntityFailureEventArgs& e) override;
    virtual void OnShowUIFormSuccess(fw::Object* sender, const fw::OpenUIFormSuccessEventArgs& e);
    virtual void OnShowUIFormFailure(fw::Object* /*sender*/, const fw::OpenUIFormFailureEventArgs& /*e*/) {}

private:
    /// The level is shown: materials and spawner records from the saved level, the player's record at the born
    /// point, then what comes after the player.
    void SetUpEntitiesAfterLoadMap();
    /// The finish zone sized from the map's finish line, then one spawner entity per spawner record, in map order.
    void SetUpEntitiesAfterLoadPlayer();

    FollowCamera* m_PlayerFollowCamera = nullptr;
    UIMainForm* m_UIMainForm = nullptr;
    std::shared_ptr<game::LevelData> m_LevelData;
    game::Level* m_Level = nullptr;
    std::shared_ptr<game::PlayerData> m_PlayerData;
    game::FinishZone* m_FinishZone = nullptr;
    int64_t m_DeliveredWeights = 0;
};

} // namespace hh::game
