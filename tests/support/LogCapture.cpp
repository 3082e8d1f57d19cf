/*
 * Points the log at a temp folder and flushes it before each read, so Text() includes lines still
 * buffered.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace hh::test {

LogCapture::LogCapture() {
    if (const Status opened = Log::Init(m_Dir.Path()); !opened)
        ADD_FAILURE() << opened.ErrorMessage();
}

LogCapture::~LogCapture() { Log::Shutdown(); }

std::string LogCapture::Text() const {
    Log::Flush();
    return ReadFile(m_Dir / "haulhero.log");
}

} // namespace hh::test
