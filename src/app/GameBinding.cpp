#include "app/GameBinding.h"

#include "app/BootProcedure.h"

namespace hh::app {

GameBinding MakeGameBinding(const BootContext&) {
    GameBinding binding;
    binding.makeProcedures = [] {
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<BootProcedure>());
        return procedures;
    };
    binding.entranceProcedure = typeid(BootProcedure);
    return binding;
}

} // namespace hh::app
