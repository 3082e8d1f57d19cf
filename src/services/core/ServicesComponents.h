#pragma once

namespace hh {
class ComponentRegistry;
}

namespace hh::services {

/// Registers every component type of the publisher layer, so its templates can name them.
void RegisterServicesComponents(ComponentRegistry& registry);

} // namespace hh::services
