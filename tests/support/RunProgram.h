#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace hh::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

/// Runs the built haulhero with the arguments; `environment` entries "NAME=value" are set, "NAME=" unsets NAME;
/// it runs in `workingDir` when one is given.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                      const std::filesystem::path& workingDir = {});

} // namespace hh::test
