/*
 * Runs a game mode for each level and decides when the next scene is loaded. The mode objects are
 * made in OnInit and live until OnDestroy; OnEnter picks one through the owner's variables and
 * initialises it, OnUpdate drives it, and OnLeave shuts it down. m_CurrentGame only points into
 * m_Games and is cleared on leaving.
 */
#include "game/flow/ProcedureMain.h"

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "framework/config/ConfigManager.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/UIManager.h"
#include "game/common/GameEntry.h"
#include "game/common/GameSound.h"
#include "game/data/DRScene.h"
#include "game/data/DataRowLookup.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/ui/UIExtension.h"
#include "services/ads/AdsManager.h"
#include "services/core/QuorvelManager.h"

namespace hh::game {

void ProcedureMain::OnInit(fw::ProcedureManager& owner) {
    ProcedureBase::OnInit(owner);
    // The same object serves level after level, so its Initialize and Shutdown have to work in
    // repeated pairs.
    SetGame(GameMode::Default, std::make_unique<DefaultGame>());
}

void ProcedureMain::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    // The procedure travels as the form's user data, by which the failure handler in
    // StopOnBrokenAssets recognises its own form.
    if (fw::UIManager* ui = GameEntry::UI())
        m_MainFormSerialId = UIExtension::OpenUIForm(*ui, UIFormId::MainForm, fw::Borrow(*this));
    // An unset variable means Default. A mode that was never set gives null, and OnUpdate then
    // does nothing.
    const auto mode = static_cast<GameMode>(
        owner.GetData<uint8_t>(ProcedureData::GameMode).value_or(static_cast<uint8_t>(GameMode::Default)));
    m_CurrentGame = GetGame(mode);
    if (m_CurrentGame)
        m_CurrentGame->Initialize();
    const int32_t sceneId = owner.GetData<int32_t>(ProcedureData::NextSceneId).value_or(0);
    if (const DRScene* scene = FindDataRow<DRScene>(sceneId))
        GameSound::PlayMusic(scene->AssetName());
    if (services::QuorvelManager* publisher = services::QuorvelManager::instance(); publisher && publisher->adsManager)
        publisher->adsManager->onFullscreenChanged = &GameSound::OnFullscreenCard;
    // The scene change stopped every sound: the fanfare of the level just finished plays as the next one opens.
    if (m_LevelsEntered++ > 0)
        GameSound::PlayLevelComplete();
    // After the mode's own handlers, so a failure it words itself keeps its words; loads complete on later frames.
    StopOnBrokenAssets();
}

void ProcedureMain::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (!m_CurrentGame)
        return;
    // Asked before GameOver, because a finished mode must still be able to move on; the other way
    // round, its early return would hide the request.
    if (m_CurrentGame->GoNextLevel()) {
        // The flag alternates two scenes: at 0 it picks "Scene.Main2" and becomes 1, and the next
        // time it picks "Scene.Main" and returns to 0.
        const char* next = m_SceneFlag != 0 ? "Scene.Main" : "Scene.Main2";
        m_SceneFlag = m_SceneFlag != 0 ? 0 : 1;
        const fw::ConfigManager* config = GameEntry::Config();
        owner.SetData<int32_t>(ProcedureData::NextSceneId, config ? config->GetInt(next) : 0);
        owner.SetData<uint8_t>(ProcedureData::GameMode, static_cast<uint8_t>(GameMode::Default));
        // The owner's variables are written first because the next procedure reads its scene from
        // them. OnLeave clears m_CurrentGame, so the update must end here.
        ChangeState<ProcedureChangeScene>(owner);
        return;
    }
    if (m_CurrentGame->GameOver())
        return;
    m_CurrentGame->Update(elapsed, realElapsed);
}

void ProcedureMain::StopOnBrokenAssets() {
    // Drops earlier handlers so that a repeated call cannot subscribe them twice.
    m_Subscriptions.UnsubscribeAll();
    fw::EventPool* events = GameEntry::Event();
    if (!events)
        return;
    m_Subscriptions.Subscribe<fw::OpenUIFormFailureEventArgs>(*events, [this](fw::Object*, const auto& e) {
        if (e.UserData().get() == this)
            GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot go on: the main form cannot be opened: {}",
                                                         e.ErrorMessage()));
    });
    // Unlike the form handler, this one has no filter: a failure to show an entity ends the
    // program whoever asked for it.
    m_Subscriptions.Subscribe<fw::ShowEntityFailureEventArgs>(*events, [](fw::Object*, const auto& e) {
        GameEntry::Quit(BadDataExitCode, fmt::format("the game cannot go on: entity {} ('{}') cannot be shown: {}",
                                                     e.EntityId(), e.EntityAssetName(), e.ErrorMessage()));
    });
}

void ProcedureMain::OnLeave(fw::ProcedureManager& owner, bool isShutdown) {
    // Done before the mode shuts down, so a failure reported during the teardown no longer quits
    // the game.
    m_Subscriptions.UnsubscribeAll();
    if (m_CurrentGame) {
        m_CurrentGame->Shutdown();
        m_CurrentGame = nullptr;
    }
    // At shutdown the UI manager closes every form itself.
    fw::UIManager* ui = GameEntry::UI();
    // The form may still be loading when the level ends, so that state is closed too; an id in
    // neither state is already gone.
    if (!isShutdown && ui && m_MainFormSerialId &&
        (ui->HasUIForm(*m_MainFormSerialId) || ui->IsLoadingUIForm(*m_MainFormSerialId)))
        ui->CloseUIForm(*m_MainFormSerialId);
    m_MainFormSerialId.reset();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureMain::OnDestroy(fw::ProcedureManager& owner) {
    // Destroys the modes, so m_CurrentGame must already have been cleared by OnLeave.
    m_Games.clear();
    ProcedureBase::OnDestroy(owner);
}

GameBase* ProcedureMain::GetGame(GameMode mode) const {
    const auto it = m_Games.find(mode);
    return it == m_Games.end() ? nullptr : it->second.get();
}

void ProcedureMain::SetGame(GameMode mode, std::unique_ptr<GameBase> game) {
    // Replacing the entry destroys the old mode, which would leave m_CurrentGame dangling if it
    // were the one in play.
    HH_ASSERT(!m_CurrentGame || m_CurrentGame != GetGame(mode), "the game mode being played cannot be replaced");
    m_Games[mode] = std::move(game);
}

} // namespace hh::game
