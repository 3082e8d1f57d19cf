#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Result.h"
#include "services/core/ServicesSettings.h"

namespace hh {
class ComponentRegistry;
class World;
} // namespace hh

namespace hh::services {

class ServicesContext;

/// Creates the publisher layer's root once per run from the "QuorvelManager" template among the resources.
class QuorvelBootstrapper {
public:
    /// Name of the root template among the resources.
    static constexpr std::string_view kRootTemplate = "QuorvelManager";
    /// Folder of the configuration profiles among the resources.
    static constexpr std::string_view kProfileFolder = "QuorvelConfigProfiles";

    /// Registers the layer's component types so its templates can name them.
    static void RegisterComponents(ComponentRegistry& registry);
    /// Builds the context's root with its services when it has none yet; otherwise does nothing. The context must
    /// be current: the services reach their root through it. A bad configuration, template or preferences store
    /// fails naming the file and what is wrong, and leaves no root behind.
    static Status ExecuteQuorvelManager(ServicesContext& context, World& world, const ServicesSettings& settings);
};

} // namespace hh::services
