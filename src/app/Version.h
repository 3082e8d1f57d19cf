#pragma once

namespace hh::app {

/// The program's version, from the project's CMake version.
const char* Version();

} // namespace hh::app
