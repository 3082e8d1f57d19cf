#pragma once
#include "framework/procedure/Procedure.h"

namespace hh::app {

/// The program's own entry procedure, used when no game is linked: it only keeps the machine running.
class BootProcedure : public fw::Procedure {
public:
    std::string_view Name() const override { return "BootProcedure"; }
};

} // namespace hh::app
