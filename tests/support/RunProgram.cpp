/*
 * Runs the test binary or a shell command in a child process and collects its output and exit
 * code. RunProgram and RunCommand block and read through a pipe. StartedProgram leaves the child
 * running with its output in a file, which WaitForOutput and WaitForExit poll. A child can be
 * reaped only once, so whichever of them sees the exit first stores it in m_ExitCode, and the
 * other methods look there before touching the pid.
 */
#include "support/RunProgram.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hh::test {

namespace {

/// In the child: sets and unsets the variables, changes dir and runs the program; never returns.
[[noreturn]] void ExecProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                              const std::filesystem::path& workingDir) {
    // "A=b=c" sets A to "b=c"; both "A" and "A=" unset it.
    for (const std::string& entry : environment) {
        const size_t equals = entry.find('=');
        const std::string name = entry.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) {
        std::perror("chdir");
        // _exit skips the exit handlers and stream buffers copied from the test process, which
        // would otherwise run or be written twice. 127 is the shell's code for a command that
        // could not be run.
        _exit(127);
    }
    std::vector<char*> argv;
    std::string binary = HH_TEST_BINARY;
    argv.push_back(binary.data());
    // execv wants mutable pointers, so the strings are copied. The vector is complete before any
    // pointer is taken and lives until the call.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    std::perror("execv");
    _exit(127);
}

// A death by signal follows the shell's convention: SIGKILL (9) gives 137.
int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      const std::filesystem::path& workingDir) {
    ProgramRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        ExecProgram(arguments, environment, workingDir);
    }
    // While the parent holds a write end, the read below never reaches end of file.
    close(pipeFds[1]);
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    // Drained before waiting: a child with more output than the pipe holds would block on writing
    // and never exit.
    while ((got = read(pipeFds[0], buffer.data(), buffer.size())) > 0)
        run.output.append(buffer.data(), static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = ExitCodeOf(status);
    return run;
}

ProgramRun RunCommand(const std::string& commandLine) {
    ProgramRun run;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), got);
    // pclose returns a wait status, not an exit code, so it is decoded the same way.
    run.exitCode = ExitCodeOf(pclose(pipe));
    return run;
}

StartedProgram::StartedProgram(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile,
                               const std::vector<std::string>& environment)
    : m_OutputFile(outputFile) {
    m_Pid = fork();
    if (m_Pid == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one open file and so one offset; neither overwrites the other.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        close(out);
        ExecProgram(arguments, environment, {});
    }
}

StartedProgram::~StartedProgram() {
    // Once reaped, the pid may belong to another process, so it is signalled only while no exit is
    // recorded.
    if (m_Pid > 0 && !m_ExitCode) {
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
    }
}

bool StartedProgram::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (Output().find(text) != std::string::npos)
            return true;
        int status = 0;
        if (!m_ExitCode && waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            m_ExitCode = ExitCodeOf(status);
        if (m_ExitCode)
            return Output().find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void StartedProgram::Signal(int signal) const {
    if (m_Pid > 0 && !m_ExitCode)
        kill(m_Pid, signal);
}

// The exit is checked before the deadline, so a zero timeout still polls once. On timeout the
// result is empty and the program keeps running.
std::optional<int> StartedProgram::WaitForExit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!m_ExitCode) {
        int status = 0;
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid)
            m_ExitCode = ExitCodeOf(status);
        else if (std::chrono::steady_clock::now() >= until)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return m_ExitCode;
}

// Reads the whole file afresh on each call; a file that cannot be opened gives an empty string.
std::string StartedProgram::Output() const {
    std::ifstream in(m_OutputFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace hh::test
