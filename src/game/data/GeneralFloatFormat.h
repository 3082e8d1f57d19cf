#pragma once
#include <string>

namespace hh::game {

/// A float the way the game prints numbers: the shortest form with up to 7 significant digits and no trailing
/// zeros ("1.1", "999.9", "1234567", "1.234568e+07"), always with "." as the decimal separator whatever the
/// device's locale. -0 prints as "0"; NaN and the infinities as "NaN", "Infinity" and "-Infinity".
std::string FormatGeneralFloat(float value);

} // namespace hh::game
