/*
 * Starts an X server as a child process and runs shell commands against its display. The
 * constructor picks a number, forks, and polls with RunWithDisplay until a client connects or the
 * child exits. The destructor stops the child through the stored pid.
 */
#include "support/Xvfb.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace hh::test {

Xvfb::Xvfb() {
    // Pick a display number nobody holds (no lock file), starting high to stay clear of real servers.
    for (int number = 90 + static_cast<int>(getpid() % 50); number < 400; ++number) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        m_Display = ":" + std::to_string(number);
        break;
    }
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execlp("Xvfb", "Xvfb", m_Display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr);
        // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    m_Pid = child;
    // Ready once a client can connect.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (RunWithDisplay(m_Display, "xdpyinfo >/dev/null 2>&1") == 0)
            return;
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. Once it is reaped the pid may be
        // reused, so m_Pid is cleared to keep the destructor from signalling it.
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Error = "Xvfb exited at start (is the xvfb package installed?)";
            m_Pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    m_Error = "Xvfb did not accept connections within 5 s";
}

Xvfb::~Xvfb() {
    if (m_Pid > 0) {
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
}

int RunWithDisplay(const std::string& display, const std::string& command, std::string* output) {
    const std::string full = "DISPLAY=" + display + " " + command;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe)
        return -1;
    std::array<char, 512> buffer{};
    // Reads to the end even without an output string, so the command cannot block on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        if (output)
            output->append(buffer.data());
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace hh::test
