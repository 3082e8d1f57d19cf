#pragma once

namespace hh {

class ComponentRegistry;

/// "NavMeshAgent" for object templates and scenes.
void RegisterNavComponents(ComponentRegistry& registry);

} // namespace hh
