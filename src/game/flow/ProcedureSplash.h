#pragma once
#include "game/flow/ProcedureBase.h"

namespace hh::game {

/// Shows no splash: on its first frame it moves on to loading. Resources always ship inside the package, so there
/// is no version check on the way.
class ProcedureSplash final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureSplash"; }

    void OnUpdate(fw::ProcedureManager& owner, float elapsed, float realElapsed) override;
};

} // namespace hh::game
