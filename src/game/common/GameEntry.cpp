/*
 * Holds the installed component pointers and passes procedure lookups and quit requests to the
 * framework root.
 */
#include "game/common/GameEntry.h"

#include "engine/core/Log.h"
#include "framework/FrameworkRoot.h"

namespace hh::game {

GameEntry::Components GameEntry::s_Components;

fw::ProcedureManager* GameEntry::Procedure() {
    return s_Components.framework ? &s_Components.framework->Procedure() : nullptr;
}

// Without a root, exit code 0 does nothing and drops the reason.
void GameEntry::Quit(int exitCode, std::string reason) {
    if (s_Components.framework)
        s_Components.framework->RequestQuit(exitCode, std::move(reason));
    else if (exitCode != 0)
        Log::Error("{}", reason);
}

} // namespace hh::game
