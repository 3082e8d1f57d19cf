/*
 * Exercises an append-only file of JSON lines and checks the bytes left on disk. Opening a file
 * whose last line is torn leads to one newline before the next event, while a whole or missing
 * file gets nothing extra, and a device that refuses writes is reported a single time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sdk/analytics/JsonLinesFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace hh::sdk {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search resumes behind the match, so matches don't overlap. part must not be empty, or
    // the position would never move.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(JsonLinesFile, EndsATornLastLineBeforeTheNextEvent) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "analytics.jsonl";
    // The text stops inside a JSON string without a newline, so the first Append must end that
    // line or the two records would fuse. The second must not add an empty line.
    test::WriteFile(file, "{\"event\":\"a\"}\n{\"event\":\"b\",\"val");
    JsonLinesFile lines(file);
    lines.Append({{"event", "c"}});
    lines.Append({{"event", "d"}});
    EXPECT_EQ(test::ReadFile(file), "{\"event\":\"a\"}\n{\"event\":\"b\",\"val\n{\"event\":\"c\"}\n{\"event\":\"d\"}\n");
}

TEST(JsonLinesFile, AppendsToAWholeOrMissingFileAsItIs) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "attribution.jsonl";
    JsonLinesFile lines(file);
    lines.Append({{"event", "a"}});
    JsonLinesFile nextSession(file);
    nextSession.Append({{"event", "b"}});
    EXPECT_EQ(test::ReadFile(file), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
}

TEST(JsonLinesFile, AFullDiskIsDetectedAtTheFlushAndLoggedOnce) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    test::LogCapture log;
    JsonLinesFile lines("/dev/full");
    for (int i = 0; i < 3; ++i)
        lines.Append({{"event", "a"}, {"index", i}});
    EXPECT_EQ(Count(log.Text(), "/dev/full: cannot append events"), 1u) << log.Text();
}

} // namespace
} // namespace hh::sdk
