/*
 * Makes the three cable component types buildable by name from JSON; a new component is
 * default-constructed, then handed its properties through Configure.
 */
#include "engine/cable/CableJson.h"

#include "engine/cable/Cable.h"
#include "engine/cable/CableBody.h"
#include "engine/cable/CableSolver.h"

namespace hh {

void RegisterCables(ComponentRegistry& registry) {
    registry.RegisterType<CableSolver>("CableSolver", &CableSolver::Configure);
    registry.RegisterType<Cable>("Cable", &Cable::Configure);
    registry.RegisterType<CableBody>("CableBody", &CableBody::Configure);
}

} // namespace hh
