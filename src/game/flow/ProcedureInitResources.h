#pragma once
#include <memory>

#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// Initialises the packaged resources and moves on to ProcedurePreload once the resource manager says they are
/// ready. A missing asset root stops the program with the resource manager's message.
class ProcedureInitResources final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureInitResources"; }

    void OnEnter(fw::ProcedureManager& owner) override;
    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;

private:
    // The resource manager's callback holds it weakly: it may run after this procedure is gone.
    std::shared_ptr<bool> m_InitResourcesComplete = std::make_shared<bool>(false);
};

} // namespace hh::game
