/*
 * Finds the DefaultGame through the root's ProcedureMain, either in any procedure state or only
 * while that procedure is current.
 */
#include "game/flow/PlayingGame.h"

#include "framework/FrameworkRoot.h"
#include "game/flow/DefaultGame.h"
#include "game/flow/ProcedureMain.h"

namespace hh::game {

DefaultGame* DefaultGameOf(fw::FrameworkRoot& root) {
    auto* main = root.Procedure().GetProcedure<ProcedureMain>();
    return main ? dynamic_cast<DefaultGame*>(main->GetGame(GameMode::Default)) : nullptr;
}

DefaultGame* PlayingGame(fw::FrameworkRoot& root) {
    if (root.Procedure().CurrentProcedureName() != "ProcedureMain")
        return nullptr;
    // No current mode, or one of another class, comes out of the cast as null.
    return dynamic_cast<DefaultGame*>(root.Procedure().GetProcedure<ProcedureMain>()->CurrentGame());
}

} // namespace hh::game
