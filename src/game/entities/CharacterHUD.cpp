#include "game/entities/CharacterHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "game/common/GameText.h"
#include "game/data/PlayerData.h"

namespace hh::game {

void CharacterHUD::Start() { m_Title = Owner().GetComponentInChildren<WorldLabel>(true); }

void CharacterHUD::LateUpdate() {
    if (!m_PlayerData)
        return;
    if (m_Title)
        m_Title->SetText(GameText(m_PlayerData->Title()));
    if (const SceneCamera* camera = MainCamera())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

const SceneCamera* CharacterHUD::MainCamera() {
    // Searching the whole world every frame for every character would cost more than the rest of its work.
    const uint64_t generation = RenderComponentTracker::Generation();
    if (!m_MainCamera || generation != m_CameraGeneration) {
        m_MainCamera = SceneCamera::FindMain(GetWorld());
        m_CameraGeneration = generation;
    }
    return m_MainCamera;
}

} // namespace hh::game
