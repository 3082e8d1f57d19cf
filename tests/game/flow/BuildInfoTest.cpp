/*
 * Checks that ParseBuildInfo fills fields by JSON key, ignores unknown keys and reports bad input
 * with the file name and position.
 */
#include "game/flow/BuildInfo.h"

#include <gtest/gtest.h>

namespace hh::game {
namespace {

TEST(BuildInfo, ReadsItsFieldsByNameAndKeepsDefaultsForMissingOnes) {
    auto info = ParseBuildInfo(R"({"GameVersion": "1.2.3", "InternalGameVersion": 42, "AndroidAppUrl": "https://a",
                                   "SomethingElse": true})",
                               "BuildInfo.json");
    ASSERT_TRUE(info) << info.ErrorMessage();
    EXPECT_EQ(info->GameVersion, "1.2.3");
    EXPECT_EQ(info->InternalGameVersion, 42);
    EXPECT_EQ(info->AndroidAppUrl, "https://a");
    EXPECT_EQ(info->IOSAppUrl, "");
}

TEST(BuildInfo, BadTextIsAnErrorNamingTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {R"({"GameVersion": 3})", "BuildInfo.json: /GameVersion"},
        {R"({"InternalGameVersion": "7"})", "BuildInfo.json: /InternalGameVersion"},
        {R"({"InternalGameVersion": 3000000000})", "BuildInfo.json: /InternalGameVersion"},
        {R"(["GameVersion"])", "BuildInfo.json: /"},
        {"{\n  \"GameVersion\": \"1\",,\n}", "BuildInfo.json:2:22"},
    };
    for (const Case& c : cases) {
        auto info = ParseBuildInfo(c.text, "BuildInfo.json");
        ASSERT_FALSE(info) << c.text;
        EXPECT_NE(info.ErrorMessage().find(c.where), std::string::npos) << info.ErrorMessage();
    }
}

} // namespace
} // namespace hh::game
