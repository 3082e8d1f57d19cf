#pragma once
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hh::tools {

/// A program started beside the tool, its output going to a file; killed (SIGKILL) if it still runs when this dies.
class Child {
public:
    Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          const std::filesystem::path& output);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_Pid > 0; }
    pid_t Pid() const { return m_Pid; }
    /// Sends SIGKILL to this child's own pid and reaps it.
    void Kill();
    /// The exit code once it ended (128 + signal for a signal), nothing while it runs.
    std::optional<int> Poll();
    /// Waits for the end; the exit code as Poll gives it.
    int Wait();

private:
    pid_t m_Pid = -1;
    std::optional<int> m_Exit;
};

/// A fresh directory under the temp dir, named after the tool.
std::filesystem::path MakeTempDir(const std::string& tool);

} // namespace hh::tools
