#include "game/data/GeneralFloatFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace hh::game {

std::string FormatGeneralFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f)
        return "0";
    // fmt ignores the C locale unless asked ('L'), so the separator is always '.'.
    return fmt::format("{:.7g}", value);
}

} // namespace hh::game
