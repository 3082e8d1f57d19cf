#pragma once
#include <string>
#include <vector>

namespace hh::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

/// Runs the built haulhero with the arguments; `environment` entries "NAME=value" are set, "NAME=" unsets NAME.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

} // namespace hh::test
