/*
 * Starts the resource manager's initialisation and polls a shared flag each frame until its
 * callback has set it.
 */
#include "game/flow/ProcedureInitResources.h"

#include "framework/ResourceManager.h"
#include "game/common/GameEntry.h"
#include "game/flow/ProcedurePreload.h"

namespace hh::game {

void ProcedureInitResources::OnEnter(fw::ProcedureManager& owner) {
    ProcedureBase::OnEnter(owner);
    *m_InitResourcesComplete = false;
    fw::ResourceManager* resources = GameEntry::Resource();
    if (!resources)
        return;
    // The callback captures the flag and not the procedure, so it touches no member. After an
    // error it quits and leaves the flag false, which keeps OnUpdate from moving on.
    resources->InitResources([complete = std::weak_ptr<bool>(m_InitResourcesComplete)](bool ok,
                                                                                      const std::string& error) {
        if (!ok) {
            GameEntry::Quit(BadDataExitCode, error);
            return;
        }
        if (auto flag = complete.lock())
            *flag = true;
    });
}

void ProcedureInitResources::OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) {
    ProcedureBase::OnUpdate(owner, elapsed, realElapsed);
    if (*m_InitResourcesComplete)
        ChangeState<ProcedurePreload>(owner);
}

} // namespace hh::game
