/*
 * Each frame this writes the record's title, or the locked badge, onto the label and turns the
 * object with the main camera. Start has to save the label's own colours first, because LateUpdate
 * overwrites them and restores them from that copy. Without a record LateUpdate leaves text and
 * rotation alone.
 */
#include "game/entities/CharacterHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "game/common/GameText.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"

namespace hh::game {

namespace {

constexpr glm::vec4 kLockedColour{1.0f, 0.82f, 0.25f, 1.0f};
constexpr glm::vec4 kLockedOutline{0.25f, 0.22f, 0.3f, 1.0f};

} // namespace

void CharacterHUD::Start() {
    m_Title = Owner().GetComponentInChildren<WorldLabel>(true);
    if (m_Title) {
        m_TitleColour = m_Title->Style().colour;
        m_TitleOutline = m_Title->Style().outlineColour;
    }
}

void CharacterHUD::LateUpdate() {
    if (!m_PlayerData)
        return;
    if (m_Title) {
        // A record that is not a PartnerData fails the cast and so never shows as locked.
        const auto* partner = dynamic_cast<const PartnerData*>(m_PlayerData.get());
        const bool locked = partner && !partner->IsUnlocked();
        m_Title->SetText(locked ? GameText("LOCKED") : GameText(m_PlayerData->Title()));
        m_Title->Style().colour = locked ? kLockedColour : m_TitleColour;
        m_Title->Style().outlineColour = locked ? kLockedOutline : m_TitleOutline;
    }
    if (const SceneCamera* camera = MainCamera())
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

const SceneCamera* CharacterHUD::MainCamera() {
    // Searching the whole world every frame for every character would cost more than the rest of its work.
    const uint64_t generation = RenderComponentTracker::Generation();
    // A null result is not held on to: the search runs again next frame even at the same
    // generation.
    if (!m_MainCamera || generation != m_CameraGeneration) {
        m_MainCamera = SceneCamera::FindMain(GetWorld());
        m_CameraGeneration = generation;
    }
    return m_MainCamera;
}

} // namespace hh::game
