/*
 * Owns the game modes and drives the one being played. OnInit registers the modes once, OnEnter
 * picks and initialises one, OnUpdate runs it, and OnLeave shuts it down while keeping the object
 * for the next level. m_CurrentGame only points into m_Games, so it must be cleared before its
 * entry goes.
 */
#include "game/flow/ProcedureMain.h"

#include "engine/core/Assert.h"
#include "framework/config/ConfigManager.h"
#include "framework/ui/UIManager.h"
#include "game/flow/DefaultGame.h"
#include "game/common/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/ui/UIExtension.h"

namespace hh::game {

void ProcedureMain::OnInit(fw::ProcedureManager& owner) {
    ProcedureBase::OnInit(owner);
    SetGame(GameMode::Default, std::make_unique<DefaultGame>());
}

void ProcedureMain::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    if (fw::UIManager* ui = GameEntry::UI())
        m_MainFormSerialId = UIExtension::OpenUIForm(*ui, UIFormId::MainForm, fw::Borrow(*this));
    const auto mode = static_cast<GameMode>(
        owner.GetData<uint8_t>(ProcedureData::GameMode).value_or(static_cast<uint8_t>(GameMode::Default)));
    // A value with no registered mode gives null, and OnUpdate then does nothing.
    m_CurrentGame = GetGame(mode);
    if (m_CurrentGame)
        m_CurrentGame->Initialize();
}

void ProcedureMain::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (!m_CurrentGame)
        return;
    // Tested before GameOver, so a level that is already over can still move on.
    if (m_CurrentGame->GoNextLevel()) {
        // ProcedurePreload starts with "Scene.Main". The flag is 0 then, so the first change goes
        // to "Scene.Main2" and sets 1; the second goes back to "Scene.Main" and sets 0.
        const char* next = m_SceneFlag != 0 ? "Scene.Main" : "Scene.Main2";
        m_SceneFlag = m_SceneFlag != 0 ? 0 : 1;
        const fw::ConfigManager* config = GameEntry::Config();
        owner.SetData<int32_t>(ProcedureData::NextSceneId, config ? config->GetInt(next) : 0);
        owner.SetData<uint8_t>(ProcedureData::GameMode, static_cast<uint8_t>(GameMode::Default));
        ChangeState<ProcedureChangeScene>(owner);
        // OnLeave sets m_CurrentGame to null, so nothing below may run after the change of state.
        return;
    }
    if (m_CurrentGame->GameOver())
        return;
    m_CurrentGame->Update(elapsed, realElapsed);
}

void ProcedureMain::OnLeave(fw::ProcedureManager& owner, bool isShutdown) {
    if (m_CurrentGame) {
        m_CurrentGame->Shutdown();
        m_CurrentGame = nullptr;
    }
    // At shutdown the UI manager closes every form itself.
    fw::UIManager* ui = GameEntry::UI();
    // The form may have been closed by something else in the meantime, so its id is checked first.
    if (!isShutdown && ui && m_MainFormSerialId &&
        (ui->HasUIForm(*m_MainFormSerialId) || ui->IsLoadingUIForm(*m_MainFormSerialId)))
        ui->CloseUIForm(*m_MainFormSerialId);
    m_MainFormSerialId.reset();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedureMain::OnDestroy(fw::ProcedureManager& owner) {
    m_Games.clear();
    ProcedureBase::OnDestroy(owner);
}

GameBase* ProcedureMain::GetGame(GameMode mode) const {
    const auto it = m_Games.find(mode);
    return it == m_Games.end() ? nullptr : it->second.get();
}

void ProcedureMain::SetGame(GameMode mode, std::unique_ptr<GameBase> game) {
    // Assigning the entry destroys the old mode, which would leave m_CurrentGame dangling if that
    // mode were being played.
    HH_ASSERT(!m_CurrentGame || m_CurrentGame != GetGame(mode), "the game mode being played cannot be replaced");
    m_Games[mode] = std::move(game);
}

} // namespace hh::game
