#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace hh::game {

/// What the build says about itself (JSON whose keys are the field names).
struct BuildInfo {
    std::string GameVersion;
    int32_t InternalGameVersion = 0;
    std::string CheckVersionUrl;
    std::string WindowsAppUrl;
    std::string MacOSAppUrl;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
};

/// Reads the JSON object; a missing key keeps its default and other keys are ignored. A value of the wrong type,
/// or text that is not a JSON object, fails naming the file and the key (or line and column).
Result<BuildInfo> ParseBuildInfo(std::string_view text, std::string_view fileName);

} // namespace hh::game
