#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace hh::app {

/// Peak resident memory of this process in MiB.
double PeakRssMb();

/// Writes the run report atomically (temp file, then rename) so a reader never sees half a report.
Status WriteReport(const std::filesystem::path& file, const nlohmann::json& report);

} // namespace hh::app
