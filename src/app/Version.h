#pragma once

namespace hh::app {

/// The program's version, from the project's CMake version.
const char* Version();
/// The commit the program was built from ("-dirty" when the tree had changes), or "unknown" outside git.
const char* BuildCommit();

} // namespace hh::app
