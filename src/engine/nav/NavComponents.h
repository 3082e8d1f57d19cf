#pragma once

namespace hh {

class ComponentRegistry;

/// "NavMeshAgent" and "NavMeshObstacle" for object templates and scenes.
void RegisterNavComponents(ComponentRegistry& registry);

} // namespace hh
