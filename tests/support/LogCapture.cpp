/*
 * Points the log at a temporary directory and flushes before each read, so buffered lines are
 * included.
 */
#include "support/LogCapture.h"

#include "engine/core/Log.h"

namespace hh::test {

LogCapture::LogCapture() { Log::Init(m_Dir.Path(), true); }

LogCapture::~LogCapture() { Log::Shutdown(); }

std::string LogCapture::Text() const {
    Log::Flush();
    return ReadFile(m_Dir / "haulhero.log");
}

} // namespace hh::test
