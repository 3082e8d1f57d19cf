#include "game/flow/ProcedureSplash.h"

#include "framework/Base.h"
#include "game/common/GameEntry.h"
#include "game/flow/ProcedureInitResources.h"
#include "game/flow/ProcedurePreload.h"

namespace hh::game {

void ProcedureSplash::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    const fw::Base* base = GameEntry::Base();
    if (base && base->EditorResourceMode()) {
        ChangeState<ProcedurePreload>(owner);
        return;
    }
    // Packaged resources are the only mode this game ships with.
    ChangeState<ProcedureInitResources>(owner);
}

} // namespace hh::game
