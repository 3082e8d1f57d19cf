/*
 * Runs a program as a child process with its output sent to a file, and keeps the exit code once
 * known. Poll and Wait both reap the process and store the code in m_Exit; a process can be reaped
 * only once, so later calls answer from there. The destructor kills a child that is still running.
 */
#include "Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace hh::tools {
namespace {

// Follows the shell convention: a child ended by SIGKILL, 9, gives 137.
int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

} // namespace

Child::Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::filesystem::path& output) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_Pid = fork();
    if (m_Pid != 0)
        return;
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
    }
    std::vector<char*> raw;
    for (std::string& argument : argv)
        raw.push_back(argument.data());
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
}

Child::~Child() {
    if (Started() && !Poll())
        Kill();
}

void Child::Kill() {
    if (!Started() || m_Exit)
        return;
    kill(m_Pid, SIGKILL);
    // Reaps the killed process, which would otherwise stay a zombie.
    Wait();
}

std::optional<int> Child::Poll() {
    if (m_Exit || !Started())
        return m_Exit;
    int status = 0;
    if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
        m_Exit = ExitCodeOf(status);
    return m_Exit;
}

int Child::Wait() {
    if (!m_Exit && Started()) {
        int status = 0;
        if (waitpid(m_Pid, &status, 0) == m_Pid)
            m_Exit = ExitCodeOf(status);
    }
    return m_Exit.value_or(-1);
}

std::filesystem::path MakeTempDir(const std::string& tool) {
    std::string pattern = (std::filesystem::temp_directory_path() / (tool + "-XXXXXX")).string();
    // Replaces the X's in place, so pattern then names the new folder; an empty path tells the
    // caller it failed.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace hh::tools
