#include "game/entities/CharacterHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "game/data/PlayerData.h"

namespace hh::game {

void CharacterHUD::Start() { m_Title = Owner().GetComponentInChildren<WorldLabel>(true); }

void CharacterHUD::LateUpdate() {
    if (!m_PlayerData)
        return;
    if (m_Title)
        m_Title->SetText(m_PlayerData->Title());
    if (const SceneCamera* camera = SceneCamera::FindMain(GetWorld()))
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

} // namespace hh::game
