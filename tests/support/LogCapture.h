#pragma once
#include <string>

#include "support/TempDir.h"

namespace hh::test {

/// Sends the log to a file of its own while it lives (stderr shows warnings only), so a test can read what was
/// logged; the default logger comes back afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Everything logged so far.
    std::string Text() const;
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }

private:
    TempDir m_Dir;
};

} // namespace hh::test
