/*
 * Registers the two navigation components under the names that data uses for them; each callback
 * hands the JSON properties and load context to the component's own Configure and returns its
 * result, so property handling stays in those classes.
 */
#include "engine/nav/NavComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace hh {

void RegisterNavComponents(ComponentRegistry& registry) {
    registry.RegisterType<NavMeshAgent>("NavMeshAgent",
                                        [](NavMeshAgent& agent, const nlohmann::json& properties,
                                           const LoadContext& at) { return agent.Configure(properties, at); });
    registry.RegisterType<NavMeshObstacle>(
        "NavMeshObstacle", [](NavMeshObstacle& obstacle, const nlohmann::json& properties, const LoadContext& at) {
            return obstacle.Configure(properties, at);
        });
}

} // namespace hh
