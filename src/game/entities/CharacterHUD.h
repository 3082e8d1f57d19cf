#pragma once
#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace hh {
class SceneCamera;
class WorldLabel;
} // namespace hh

namespace hh::game {

class PlayerData;

/// The title over a character's head ("Noob" up to "Superman"), kept up to date with its record and turned like
/// the scene's main camera so it always reads the right way. Over a partner not unlocked yet it is a "LOCKED" badge.
class CharacterHUD final : public Behaviour {
public:
    /// The record whose title is shown; set by the character. Null shows what the label holds.
    const std::shared_ptr<const game::PlayerData>& PlayerData() const { return m_PlayerData; }
    void SetPlayerData(std::shared_ptr<const game::PlayerData> data) { m_PlayerData = std::move(data); }
    /// The 3D label among its object's children (itself included), or null before the first frame.
    WorldLabel* Title() const { return m_Title; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// The scene's main camera, looked up again only when render components came or went.
    const SceneCamera* MainCamera();

    WorldLabel* m_Title = nullptr;
    /// The label's own colours, for when the badge goes.
    glm::vec4 m_TitleColour{1.0f};
    glm::vec4 m_TitleOutline{0.0f};
    const SceneCamera* m_MainCamera = nullptr;
    uint64_t m_CameraGeneration = 0;
    std::shared_ptr<const game::PlayerData> m_PlayerData;
};

} // namespace hh::game
