#pragma once
#include <string>

namespace hh::app {

/// The device's locale ("fr_FR.UTF-8"): the first of LC_ALL, LC_MESSAGES and LANG that is set, as the C library
/// reads them; "" when none is.
std::string DeviceLocale();

} // namespace hh::app
