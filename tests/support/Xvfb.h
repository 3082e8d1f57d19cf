#pragma once
#include <string>

#include <sys/types.h>

namespace hh::test {

/// A private X server for window tests: started on a free display number, killed with the object.
class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Running() const { return m_Pid > 0; }
    /// ":N", for DISPLAY.
    const std::string& Display() const { return m_Display; }
    const std::string& Error() const { return m_Error; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
    std::string m_Error;
};

/// Runs a shell command with DISPLAY set; returns its exit code and fills `output` with what it printed.
int RunWithDisplay(const std::string& display, const std::string& command, std::string* output = nullptr);

} // namespace hh::test
