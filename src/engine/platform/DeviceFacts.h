#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Result.h"

namespace hh {

/// What the platform tells about the machine.
struct DeviceFacts {
    std::string model;         ///< e.g. "x86_64 Linux machine"
    std::string osVersion;     ///< e.g. "Linux 6.1.0"
    int memoryMb = 0;
    int processorCount = 0;
    int processorFrequencyMhz = 0;
    std::string processorType; ///< the CPU's model name

    static DeviceFacts Query();
};

/// A random identifier for this installation, kept in "<data-dir>/device-id" (created on first use).
Result<std::string> DeviceUniqueIdentifier(const std::filesystem::path& dataDir);

} // namespace hh
