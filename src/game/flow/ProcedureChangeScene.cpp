/*
 * Swaps one level scene for another. OnEnter clears what is playing, shown and loaded, looks up
 * the next scene's row and starts the load, tagged with this procedure. The event handlers only
 * record the result or quit, and OnUpdate makes the move once the flag is set. OnLeave drops the
 * subscriptions.
 */
#include "game/flow/ProcedureChangeScene.h"

#include <fmt/format.h>

#include "framework/Base.h"
#include "framework/entity/EntityManager.h"
#include "framework/scene/SceneEvents.h"
#include "framework/scene/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "game/data/DRScene.h"
#include "game/data/DataRowLookup.h"
#include "game/common/AssetUtility.h"
#include "game/common/Constant.h"
#include "game/common/GameEntry.h"
#include "game/flow/ProcedureMain.h"

namespace hh::game {

void ProcedureChangeScene::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    // The same procedure object serves each level change, so a flag left true by the last one
    // would start ProcedureMain before the new scene is there.
    m_IsChangeSceneComplete = false;
    fw::EventPool* events = GameEntry::Event();
    fw::SceneManager* scenes = GameEntry::Scene();
    if (!events || !scenes)
        return;
    // Subscribing comes before LoadScene, so that a result raised during the call is not missed.
    m_Subscriptions.UnsubscribeAll();
    m_Subscriptions.Subscribe<fw::LoadSceneSuccessEventArgs>(*events, [this](fw::Object*, const auto& e) {
        // Scene events reach all subscribers; the user data tells this procedure's load from
        // others.
        if (e.userData.get() == this)
            m_IsChangeSceneComplete = true;
    });
    m_Subscriptions.Subscribe<fw::LoadSceneFailureEventArgs>(*events, [this](fw::Object*, const auto& e) {
        if (e.userData.get() == this)
            GameEntry::Quit(BadDataExitCode, fmt::format("the level scene cannot be loaded: {}", e.errorMessage));
    });

    if (fw::SoundManager* sound = GameEntry::Sound()) {
        sound->StopAllLoadingSounds();
        sound->StopAllLoadedSounds();
    }
    if (fw::EntityManager* entities = GameEntry::Entity()) {
        entities->HideAllLoadingEntities();
        entities->HideAllLoadedEntities();
    }
    for (const std::string& loaded : scenes->GetLoadedSceneAssetNames())
        scenes->UnloadScene(loaded);
    if (fw::Base* base = GameEntry::Base())
        base->ResetNormalGameSpeed();

    // An unset variable becomes id 0 and goes through the same lookup; if the table has no row 0,
    // the message names scene id 0.
    const int32_t sceneId = owner.GetData<int32_t>(ProcedureData::NextSceneId).value_or(0);
    const DRScene* row = FindDataRow<DRScene>(sceneId);
    if (!row) {
        GameEntry::Quit(BadDataExitCode, fmt::format("the level scene cannot be loaded: scene id {} has no row in "
                                                      "the scene table",
                                                      sceneId));
        return;
    }
    scenes->LoadScene(AssetUtility::GetSceneAsset(row->AssetName()), Constant::AssetPriority::SceneAsset,
                      fw::Borrow(*this));
}

void ProcedureChangeScene::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    // The state changes here and not in the event handler, because leaving removes the very
    // subscriptions that handler belongs to.
    if (m_IsChangeSceneComplete)
        ChangeState<ProcedureMain>(owner);
}

void ProcedureChangeScene::OnLeave(fw::ProcedureManager& owner, bool isShutdown) {
    m_Subscriptions.UnsubscribeAll();
    ProcedureBase::OnLeave(owner, isShutdown);
}

} // namespace hh::game
