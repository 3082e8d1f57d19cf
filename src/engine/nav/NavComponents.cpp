#include "engine/nav/NavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace hh {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.RegisterType<NavMeshAgent>("NavMeshAgent",
                                        [](NavMeshAgent& agent, const nlohmann::json& properties,
                                           const LoadContext& at) { return agent.Configure(properties, at); });
}

} // namespace hh
