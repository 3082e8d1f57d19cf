#include <gtest/gtest.h>

#include "engine/platform/DataDir.h"

namespace hh {
namespace {

TEST(DefaultDataDir, FollowsTheXdgRules) {
    struct Case {
        const char* home;
        const char* xdg;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ana", "/data/xdg", "/data/xdg/app"},
        {"/home/ana", nullptr, "/home/ana/.local/share/app"},
        {"/home/ana", "", "/home/ana/.local/share/app"},
        {"/home/ana", "relative/dir", "/home/ana/.local/share/app"},
        {nullptr, "/data/xdg", "/data/xdg/app"},
    };
    for (const Case& c : cases) {
        Result<std::filesystem::path> dir = DefaultDataDir(c.home, c.xdg, "app");
        ASSERT_TRUE(dir.Ok()) << dir.ErrorMessage();
        EXPECT_EQ(dir->string(), c.expected) << (c.home ? c.home : "null") << " / " << (c.xdg ? c.xdg : "null");
    }
}

TEST(DefaultDataDir, NeitherVariableIsAnError) {
    Result<std::filesystem::path> dir = DefaultDataDir(nullptr, "", "app");
    ASSERT_FALSE(dir.Ok());
    EXPECT_NE(dir.ErrorMessage().find("HOME"), std::string::npos);
}

} // namespace
} // namespace hh
