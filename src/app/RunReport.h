#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/BotPresses.h"
#include "engine/core/Result.h"

namespace hh::app {

/// Peak resident memory of this process in MiB.
double PeakRssMb();

/// The report's "bot" section: presses through the UI per button kind, and the taps no finger could have made.
nlohmann::json BotSection(const BotPresses& presses);

/// Writes the run report atomically (temp file, then rename) so a reader never sees half a report.
Status WriteReport(const std::filesystem::path& file, const nlohmann::json& report);

} // namespace hh::app
