#pragma once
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

class LevelData;
class UIMainForm;

/// The game's one mode. Once the main form has opened it builds the level's record from the saved level and shows
/// the level on the form; the level's entities are shown from that record as their logics join the game. The
/// next-level callback saves the next level and raises GoNextLevel.
class DefaultGame final : public GameBase {
public:
    /// Row id of the level entity in the entity table.
    static constexpr int32_t LevelTypeId = 80000;
    /// Vertical field of view the level's follow camera is given, in degrees.
    static constexpr float FollowCameraFieldOfView = 40.0f;

    game::GameMode GameMode() const override { return game::GameMode::Default; }
    /// Also subscribes to the open-form events and takes the scene's "PlayerFollowCamera" rig.
    void Initialize() override;
    /// Forgets the level's form, record and camera rig along with the subscriptions.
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

protected:
    virtual void OnShowUIFormSuccess(fw::Object* sender, const fw::OpenUIFormSuccessEventArgs& e);
    virtual void OnShowUIFormFailure(fw::Object* /*sender*/, const fw::OpenUIFormFailureEventArgs& /*e*/) {}

private:
    FollowCamera* m_PlayerFollowCamera = nullptr;
    UIMainForm* m_UIMainForm = nullptr;
    std::shared_ptr<game::LevelData> m_LevelData;
};

} // namespace hh::game
