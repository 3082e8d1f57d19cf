// The publisher configuration asset, then the mediation stand-in's section of it.
#include <cstdint>

#include "FuzzSupport.h"
#include "sdk/mediation/MediationSettings.h"
#include "services/core/QuorvelConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = hh::services::QuorvelConfig::Parse(hh::fuzz::AsText(data, size), "QuorvelConfigData.json");
    if (!config)
        return 0;
    (void)hh::sdk::MediationSettings::FromJson(config->mediationSdk, "QuorvelConfigData.json: mediationSdk");
    return 0;
}
