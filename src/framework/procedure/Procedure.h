#pragma once
#include <string_view>

#include "framework/Object.h"

namespace hh::fw {

class ProcedureManager;

/// A state of the game's procedure state machine. Procedures are created once with the machine and live until it
/// is destroyed, so their fields survive every change of state.
class Procedure : public Object {
public:
    /// The name shown in the run report ("ProcedureMain").
    virtual std::string_view Name() const = 0;

    /// Once, when the machine is created.
    virtual void OnInit(ProcedureManager&) {}
    virtual void OnEnter(ProcedureManager&) {}
    /// Every frame while this is the current procedure.
    virtual void OnUpdate(ProcedureManager&, float /*elapsed*/, float /*realElapsed*/) {}
    /// `isShutdown` is true when the machine is being destroyed rather than changing state.
    virtual void OnLeave(ProcedureManager&, bool /*isShutdown*/) {}
    /// Once, when the machine is destroyed.
    virtual void OnDestroy(ProcedureManager&) {}

protected:
    /// Leaves this procedure and enters T at once.
    template <class T>
    void ChangeState(ProcedureManager& owner);
};

} // namespace hh::fw
