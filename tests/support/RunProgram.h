#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace hh::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output; ///< stdout and stderr together
};

/// Runs the built haulhero with the arguments; `environment` entries "NAME=value" are set, "NAME=" unsets NAME;
/// it runs in `workingDir` when one is given.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                      const std::filesystem::path& workingDir = {});

/// Runs a shell command line; its output is stdout and stderr together.
ProgramRun RunCommand(const std::string& commandLine);

} // namespace hh::test

namespace hh::test {

/// How long a run may take to end after SIGINT or SIGTERM: a second; sanitizer builds tear down (and scan for leaks)
/// several times slower, so they get three.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::chrono::milliseconds kSignalledStopBound{3000};
#else
inline constexpr std::chrono::milliseconds kSignalledStopBound{1000};
#endif

/// The built haulhero running beside the test, its output going to a file; killed when the object dies.
class StartedProgram {
public:
    StartedProgram(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile,
                   const std::vector<std::string>& environment = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    /// Waits until the output holds `text`; false after the timeout or when the program ended first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
    void Signal(int signal) const;
    /// The exit code (128 + signal when a signal ended it), or nothing when it still runs after the timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    std::string Output() const;

private:
    pid_t m_Pid = -1;
    std::filesystem::path m_OutputFile;
    std::optional<int> m_ExitCode;
};

} // namespace hh::test
