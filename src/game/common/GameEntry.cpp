/*
 * Looks up the current context anew on each call, so a pointer kept from an earlier call may
 * belong to a context that is no longer current.
 */
#include "game/common/GameEntry.h"

#include "engine/core/Log.h"
#include "framework/FrameworkRoot.h"
#include "game/common/GameContext.h"

namespace hh::game {

const GameEntry::Components& GameEntry::Current() {
    // Static because a reference to it is returned; its null pointers spare the getters a check of
    // their own.
    static const Components none;
    const GameContext* context = GameContext::Current();
    return context ? context->entry : none;
}

fw::ProcedureManager* GameEntry::Procedure() {
    fw::FrameworkRoot* framework = Framework();
    return framework ? &framework->Procedure() : nullptr;
}

void GameEntry::Quit(int exitCode, std::string reason) {
    if (fw::FrameworkRoot* framework = Framework())
        framework->RequestQuit(exitCode, std::move(reason));
    else if (exitCode != 0)
        Log::Error("{}", reason);
}

} // namespace hh::game
