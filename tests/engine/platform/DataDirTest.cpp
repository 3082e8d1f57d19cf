/*
 * Pins down where the app's data directory lies and what happens when it cannot be used.
 * DefaultDataDir gets the home and XDG values as arguments, so its cases run without touching the
 * process environment, while PrepareDataDir works on the real file system. Both hand failure back
 * as a value, and the tests search its message for the parts that explain the cause.
 */
#include <gtest/gtest.h>

#include "engine/platform/DataDir.h"
#include "support/TempDir.h"

namespace hh {
namespace {

TEST(DefaultDataDir, FollowsTheXdgRules) {
    struct Case {
        const char* home;
        const char* xdg;
        const char* expected;
    };
    // The XDG value counts when it is an absolute path; null, empty and relative values fall back
    // to .local/share under home. With a usable XDG value home may be null.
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

TEST(PrepareDataDir, CreatesTheDirWithItsParentsAndLeavesNothingBehind) {
    test::TempDir temp;
    const std::filesystem::path dir = temp / "a/b/haulhero";
    ASSERT_TRUE(PrepareDataDir(dir));
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "the probe file is removed";
    EXPECT_TRUE(PrepareDataDir(dir)) << "an existing dir is fine";
}

TEST(PrepareDataDir, AnUnusableDirIsAnErrorNamingTheDirAndTheReason) {
    test::TempDir temp;
    test::WriteFile(temp / "file", "not a dir");
    struct Case {
        std::filesystem::path dir;
        const char* reason;
    };
    // The second dir has a plain file as its parent, so creating it fails with the system's own
    // text for ENOTDIR.
    const Case cases[] = {
        {temp / "file", "is a file, not a directory"},
        {temp / "file/haulhero", "cannot be created: Not a directory"},
        {"/sys/haulhero-test", "cannot be created"},  // forbidden even to root
        {"/proc/self/haulhero", "cannot be created"}, // a place that takes no new entries
    };
    for (const Case& c : cases) {
        const Status prepared = PrepareDataDir(c.dir);
        ASSERT_FALSE(prepared) << c.dir;
        EXPECT_NE(prepared.ErrorMessage().find(c.dir.string()), std::string::npos) << prepared.ErrorMessage();
        EXPECT_NE(prepared.ErrorMessage().find(c.reason), std::string::npos) << prepared.ErrorMessage();
    }
    // The failed attempts must not have replaced or truncated the file that stood in the way.
    EXPECT_EQ(test::ReadFile(temp / "file"), "not a dir");
}

TEST(PrepareDataDir, AnOwnFileThatIsNotAFileIsAnErrorNamingIt) {
    test::TempDir dir;
    const std::string_view files[] = {"save.db", "device-id"};
    ASSERT_TRUE(PrepareDataDir(dir.Path(), files)) << "files that are not there yet are fine";
    test::WriteFile(dir / "save.db", "");
    ASSERT_TRUE(PrepareDataDir(dir.Path(), files)) << "and so are files";
    // A directory now holds the name of an expected file, so the call that passed twice above has
    // to fail.
    std::filesystem::create_directory(dir / "device-id");
    const Status prepared = PrepareDataDir(dir.Path(), files);
    ASSERT_FALSE(prepared);
    EXPECT_NE(prepared.ErrorMessage().find((dir / "device-id").string() + " is a directory"), std::string::npos)
        << prepared.ErrorMessage();
}

} // namespace
} // namespace hh
