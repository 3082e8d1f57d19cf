#pragma once
#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "app/Options.h"
#include "engine/core/Result.h"

namespace hh {
class World;
}

namespace hh::fw {
class FrameworkRoot;
}

namespace hh::services {
class ServicesContext;
} // namespace hh::services

namespace hh::app {

/// Where the run's publisher layer gets its settings from.
struct PublisherLayerContext {
    services::ServicesContext* services = nullptr; ///< current for the run; the root is built in it
    World* world = nullptr;
    fw::FrameworkRoot* framework = nullptr;
    std::filesystem::path assetRoot;
    std::filesystem::path dataDir;
    bool windowed = false;
    const Options* options = nullptr;
};

/// Boots the publisher layer's root once for this run with the settings the program knows.
Status StartPublisherLayer(const PublisherLayerContext& context);

/// Adds "ads" {banner, interstitial, rewarded} (ads shown this run) when the layer runs.
void AddPublisherLayerToReport(nlohmann::json& report);

} // namespace hh::app
