/*
 * Loads tab-separated config text through a ConfigManager and checks values, error texts and
 * timing. A test writes the file, calls ReadData and then runs Frame, after which a success or
 * failure event carries the asset name and the caller's user data. Loading is all or nothing, so
 * one bad row or taken name adds no values. The typed getters give the caller's default when a
 * name is missing or its text does not parse.
 */
#include "framework/config/ConfigManager.h"

#include <gtest/gtest.h>

#include "support/FrameworkModuleRig.h"
#include "framework/config/ConfigEvents.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

constexpr const char* kAsset = "Assets/GameMain/Configs/DefaultConfig.txt";

struct ConfigFixture : hh::test::FrameworkModuleRig<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs> {
    ConfigManager config{resources, events};

    void WriteConfig(const std::string& text) { hh::test::WriteFile(dir / "GameMain/Configs/DefaultConfig.txt", text); }
};

TEST_F(ConfigFixture, LoadsOnALaterFrameAndReadsTypedValues) {
    // A row has four columns: marker, name, note and value. The two lines marked # are skipped, so
    // eight lines give the 6 entries counted below. The text mixes CRLF line ends, quoted columns
    // and an empty note on purpose.
    WriteConfig("#\tConfig\r\n"
                "#\tName\tNote\tValue\r\n"
                "\tScene.Main\tfirst level\t2\r\n"
                "\t\"Scene.Main2\"\t\t\"3\"\r\n"
                "\tSound.Enabled\t\tTRUE\r\n"
                "\tSpeed\t\t1.25\r\n"
                "\tTitle\tquoted inside\tsay \"hi\" twice\r\n"
                "\tBroken\t\tlots\r\n");
    config.ReadData(kAsset, 100, Borrow(requester));
    events.Dispatch();
    EXPECT_EQ(successes.Count(), 0u) << "nothing arrives inside ReadData";

    Frame();
    // The streamed message is evaluated only when the assertion fails, so Events()[0] is not
    // touched while the list is empty.
    ASSERT_EQ(failures.Count(), 0u) << failures.Events()[0].errorMessage;
    ASSERT_EQ(successes.Count(), 1u);
    EXPECT_EQ(successes.Events()[0].assetName, kAsset);
    EXPECT_EQ(successes.Events()[0].userData.get(), &requester);

    EXPECT_EQ(config.Count(), 6u);
    EXPECT_EQ(config.GetInt("Scene.Main"), 2);
    EXPECT_EQ(config.GetInt("Scene.Main2"), 3) << "surrounding quotes are trimmed";
    EXPECT_TRUE(config.GetBool("Sound.Enabled"));
    EXPECT_FLOAT_EQ(config.GetFloat("Speed"), 1.25f);
    EXPECT_EQ(config.GetString("Title"), "say \"hi\" twice") << "only surrounding quotes go";
    EXPECT_EQ(config.GetInt("Broken", 9), 9) << "an unparsable value gives the default";
    EXPECT_EQ(config.GetInt("Missing", -4), -4);
    EXPECT_EQ(config.GetString("Missing", "none"), "none");
}

struct MalformedCase {
    const char* text;
    const char* error;
};

TEST_F(ConfigFixture, MalformedConfigFailsNamingFileLineAndColumnAndAddsNothing) {
    // Lines count from 1 and include comments, but columns count from 0, which puts the name in
    // column 1. A wrong column count names the first column missing or extra: three columns lack
    // column 3, five have an extra column 4.
    const MalformedCase cases[] = {
        {"\tA\t\t1\n\tB\t2\n", "DefaultConfig.txt: line 2, column 3: expected 4 tab-separated columns"},
        {"#\theader\n\tA\t\t1\n\tA\t\t2\n", "DefaultConfig.txt: line 3, column 1: duplicate config name 'A'"},
        {"\tA\t\t1\n\n\tB\t\t2\n", "DefaultConfig.txt: line 2: empty line"},
        {"\tA\t\t1\n\t\t\t2\n", "DefaultConfig.txt: line 2, column 1: empty config name"},
        {"\tA\t\t1\t\n", "DefaultConfig.txt: line 1, column 4: expected 4 tab-separated columns"},
    };
    for (const MalformedCase& c : cases) {
        // A new manager for each case keeps the zero count at the end independent of earlier
        // cases, and the recorder beside it sees only this case's failure.
        ConfigManager fresh(resources, events);
        test::EventRecorder<LoadConfigFailureEventArgs> failed(events);
        WriteConfig(c.text);
        fresh.ReadData(kAsset, 100, Borrow(requester));
        Frame();
        ASSERT_EQ(failed.Count(), 1u) << c.text;
        EXPECT_NE(failed.Events()[0].errorMessage.find(c.error), std::string::npos)
            << "got: " << failed.Events()[0].errorMessage;
        EXPECT_EQ(failed.Events()[0].userData.get(), &requester);
        EXPECT_EQ(fresh.Count(), 0u) << "a failed config adds none of its rows: " << c.text;
    }
}

TEST_F(ConfigFixture, MissingFileRaisesFailureWithTheAssetName) {
    config.ReadData(kAsset, 100, Borrow(requester));
    Frame();
    ASSERT_EQ(failures.Count(), 1u);
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(failures.Events()[0].assetName, kAsset);
    // The message has to name the file as well, so that it is useful when logged without the
    // event's asset name.
    EXPECT_NE(failures.Events()[0].errorMessage.find("DefaultConfig.txt"), std::string::npos);
    EXPECT_EQ(failures.Events()[0].userData.get(), &requester);
}

TEST_F(ConfigFixture, AddConfigRefusesATakenNameAndLoadedNamesCount) {
    EXPECT_TRUE(config.AddConfig("Scene.Main", "5"));
    EXPECT_FALSE(config.AddConfig("Scene.Main", "6"));
    EXPECT_EQ(config.GetInt("Scene.Main"), 5);
    // ParseData runs at once on text in memory, with no event; its second argument is a name for
    // the source.
    EXPECT_FALSE(config.ParseData("\tScene.Main\t\t7\n", "Extra.txt")) << "a loaded row may not replace a value";
    EXPECT_EQ(config.GetInt("Scene.Main"), 5);
    EXPECT_TRUE(config.RemoveConfig("Scene.Main"));
    EXPECT_FALSE(config.HasConfig("Scene.Main"));
}

} // namespace
} // namespace hh::fw
