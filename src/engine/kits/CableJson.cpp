/*
 * Registers the cable component types under their JSON names, each paired with the Configure
 * method that reads its properties.
 */
#include "engine/kits/CableJson.h"

#include "engine/kits/Cable.h"
#include "engine/kits/CableBody.h"
#include "engine/kits/CableSolver.h"

namespace hh {

void RegisterCables(ComponentRegistry& registry) {
    registry.RegisterType<CableSolver>("CableSolver", &CableSolver::Configure);
    registry.RegisterType<Cable>("Cable", &Cable::Configure);
    registry.RegisterType<CableBody>("CableBody", &CableBody::Configure);
}

} // namespace hh
