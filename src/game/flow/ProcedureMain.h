#pragma once
#include <map>
#include <memory>
#include <optional>

#include "framework/EventSubscriptions.h"
#include "game/flow/GameBase.h"
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// Plays a level: opens the main form, runs the game mode and, when the mode raises GoNextLevel, moves to
/// ProcedureChangeScene with the other of the two level scenes. The main form it opened is closed when it leaves,
/// so each level opens exactly one fresh form. A main form or an entity that cannot be built from its asset stops
/// the program (exit code 3) naming the file: a level without its HUD or its pieces is not worth playing.
class ProcedureMain final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureMain"; }

    void OnInit(fw::ProcedureManager& owner) override;
    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;
    void OnLeave(fw::ProcedureManager& owner, bool isShutdown) override;
    void OnDestroy(fw::ProcedureManager& owner) override;

    /// The mode being played; null outside this procedure.
    GameBase* CurrentGame() const { return m_CurrentGame; }
    /// The mode registered under that value (it lives as long as the procedure), or null.
    GameBase* GetGame(GameMode mode) const;
    /// Registers the mode played for that value, replacing the one there; not while that one is being played.
    void SetGame(GameMode mode, std::unique_ptr<GameBase> game);

private:
    void StopOnBrokenAssets();

    std::map<GameMode, std::unique_ptr<GameBase>> m_Games;
    GameBase* m_CurrentGame = nullptr;
    /// Which level scene comes next: 0 → "Scene.Main2", 1 → "Scene.Main".
    int32_t m_SceneFlag = 0;
    /// Levels entered this run: every one after the first follows a finished level.
    int m_LevelsEntered = 0;
    /// The main form this entry opened (still loading or open).
    std::optional<int> m_MainFormSerialId;
    fw::EventSubscriptions m_Subscriptions;
};

} // namespace hh::game
