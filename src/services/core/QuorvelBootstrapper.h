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

struct QuorvelRootParts;

/// Creates the publisher layer's root once per run from the "QuorvelManager" template among the resources.
class QuorvelBootstrapper {
public:
    /// Name of the root template among the resources.
    static constexpr std::string_view kRootTemplate = "QuorvelManager";
    /// Folder of the configuration profiles among the resources.
    static constexpr std::string_view kProfileFolder = "QuorvelConfigProfiles";

    /// Registers the layer's component types so its templates can name them.
    static void RegisterComponents(ComponentRegistry& registry);
    /// Builds the root with its services when there is none yet; otherwise does nothing. A bad configuration,
    /// template or preferences store fails naming the file and what is wrong, and leaves no root behind.
    static Status ExecuteQuorvelManager(World& world, const ServicesSettings& settings);

private:
    friend class QuorvelManager;
    /// The parts the root being created takes in its creation step.
    static std::unique_ptr<QuorvelRootParts> TakePending();
    static std::unique_ptr<QuorvelRootParts> s_Pending;
};

} // namespace hh::services
