#pragma once
#include <string_view>

#include "framework/Object.h"

namespace hh::fw {

class ProcedureManager;

/// A state of the game's procedure state machine. Procedures are created once with the machine and live until it
/// is destroyed, so their fields survive every change of state.
class ProcedureBase : public Object {
public:
    /// The name shown in the run report ("ProcedureMain").
    virtual std::string_view Name() const = 0;

    /// Once, when the machine is created.
    virtual void OnInit(ProcedureManager& owner) { (void)owner; }
    virtual void OnEnter(ProcedureManager& owner) { (void)owner; }
    /// Every frame while this is the current procedure.
    virtual void OnUpdate(ProcedureManager& owner, float elapsed, float realElapsed) {
        (void)owner;
        (void)elapsed;
        (void)realElapsed;
    }
    /// `isShutdown` is true when the machine is being destroyed rather than changing state.
    virtual void OnLeave(ProcedureManager& owner, bool isShutdown) {
        (void)owner;
        (void)isShutdown;
    }
    /// Once, when the machine is destroyed.
    virtual void OnDestroy(ProcedureManager& owner) { (void)owner; }

protected:
    /// Leaves this procedure and enters T at once.
    template <class T>
    void ChangeState(ProcedureManager& owner);
};

} // namespace hh::fw
