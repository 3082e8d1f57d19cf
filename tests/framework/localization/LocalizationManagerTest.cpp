/*
 * Checks how localized strings are stored, formatted and loaded through a replaceable dictionary
 * reader. A small line-based reader feeds parsed pairs back into the manager, so loading can be
 * tested without XML. Direct parsing answers at once, whereas reading an asset answers through a
 * success or failure event after a frame has run.
 */
#include "framework/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include "support/FrameworkModuleRig.h"
#include "framework/localization/LocalizationEvents.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

constexpr const char* kAsset = "Assets/GameMain/Localization/English/Dictionaries/Default.xml";


/// A dictionary of "key=value" lines; a line without '=' or a repeated key fails, as a real reader would.
class LineDictionaryHelper final : public ILocalizationHelper {
public:
    // Takes one line per round and stops at the first bad one, leaving earlier pairs added. For
    // "A=1\nA=2" the first pair is stored, the second is refused as a repeat, and the result is
    // false. Empty text succeeds, and so does a newline at the very end, but a blank line in the
    // middle fails because it has no '='.
    bool ParseData(LocalizationManager& manager, std::string_view text, const UserData&) override {
        while (!text.empty()) {
            const size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            // Without a newline this was the last line, and the empty view ends the loop. Adding 1
            // to npos would wrap to 0 and parse the same text again for ever.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            const size_t equals = line.find('=');
            // Splits at the first '=', so a value may contain more of them.
            if (equals == std::string_view::npos || !manager.AddRawString(line.substr(0, equals), line.substr(equals + 1)))
                return false;
        }
        return true;
    }
};

struct LocalizationFixture
    : hh::test::FrameworkModuleRig<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs> {
    // Built after the base class, so the resources and events it receives already exist.
    LocalizationManager localization{resources, events, Language::French};

    void WriteDictionary(const std::string& text) {
        hh::test::WriteFile(dir / "GameMain/Localization/English/Dictionaries/Default.xml", text);
    }
};

// A refused duplicate leaves the first value in place, and a missing key returns a marked text
// with the key in it, so the gap shows up on screen.
TEST_F(LocalizationFixture, RawStringsRefuseDuplicatesAndMissingKeysSaySo) {
    EXPECT_TRUE(localization.AddRawString("Title", "Haul"));
    EXPECT_FALSE(localization.AddRawString("Title", "Other"));
    EXPECT_EQ(localization.GetString("Title"), "Haul") << "the first value stays";
    EXPECT_EQ(localization.GetString("Nope"), "<NoKey>Nope");
    EXPECT_EQ(localization.DictionaryCount(), 1u);
    EXPECT_TRUE(localization.RemoveRawString("Title"));
    EXPECT_FALSE(localization.HasRawString("Title"));
    EXPECT_EQ(localization.DictionaryCount(), 0u);
}

TEST_F(LocalizationFixture, FormattedStringsFillNumberedPlaceholders) {
    ASSERT_TRUE(localization.AddRawString("Level", "Level {0} of {1}"));
    // Uses index 2 while the test passes a single argument, so formatting must fail and return the
    // key and the raw pattern instead.
    ASSERT_TRUE(localization.AddRawString("Broken", "Level {2}"));
    EXPECT_EQ(localization.GetString("Level", 3, "ten"), "Level 3 of ten");
    EXPECT_EQ(localization.GetString("Missing", 3), "<NoKey>Missing");
    EXPECT_EQ(localization.GetString("Broken", 3), "<Error>Broken,Level {2}");
}

TEST_F(LocalizationFixture, StartsInTheSystemLanguage) {
    EXPECT_EQ(localization.Language(), Language::French);
    EXPECT_EQ(localization.SystemLanguage(), Language::French);
    localization.SetLanguage(Language::English);
    EXPECT_EQ(localization.Language(), Language::English);

    // A device whose language is unknown starts in English instead of staying Unspecified.
    LocalizationManager unknownDevice(resources, events, Language::Unspecified);
    EXPECT_EQ(unknownDevice.Language(), Language::English);
}

TEST_F(LocalizationFixture, ReadDataHandsTheTextToTheHelperAndRaisesSuccessLater) {
    localization.SetHelper(std::make_unique<LineDictionaryHelper>());
    WriteDictionary("Title=Haul Hero\nTrain=Train!");
    localization.ReadData(kAsset, 100, Borrow(requester));
    // Dispatching straight after the call shows that no event was queued by ReadData itself; the
    // load needs a frame to run.
    events.Dispatch();
    EXPECT_EQ(successes.Count(), 0u) << "nothing arrives inside ReadData";
    Frame();
    ASSERT_EQ(successes.Count(), 1u);
    EXPECT_EQ(successes.Events()[0].assetName, kAsset);
    EXPECT_EQ(successes.Events()[0].userData.get(), &requester);
    EXPECT_EQ(localization.GetString("Train"), "Train!");
}

struct FailedDictionaryCase {
    bool withHelper;
    const char* text; ///< null: no file
    const char* error;
};

TEST_F(LocalizationFixture, FailedReadsRaiseFailureWithTheAssetAndUserData) {
    const FailedDictionaryCase cases[] = {
        {true, nullptr, "Default.xml"},
        {true, "A=1\nA=2", "Default.xml: the dictionary is malformed or repeats a key"},
        {false, "A=1", "Default.xml: no dictionary reader is set"},
    };
    for (const FailedDictionaryCase& c : cases) {
        // Clears the file of the previous case, so a null text really means a missing file.
        // Removing a file that does not exist only returns false, so the first case passes here
        // too.
        std::filesystem::remove(dir / "GameMain/Localization/English/Dictionaries/Default.xml");
        if (c.text)
            WriteDictionary(c.text);
        // A new manager per case starts without strings or reader: an "A" kept from an earlier
        // case would count as a repeat, and the last case needs the reader to be unset.
        LocalizationManager fresh(resources, events, Language::English);
        if (c.withHelper)
            fresh.SetHelper(std::make_unique<LineDictionaryHelper>());
        // Created inside the loop so that the count covers this case only. The fixture's success
        // recorder spans all the cases and must stay at 0.
        test::EventRecorder<LoadDictionaryFailureEventArgs> failed(events);
        fresh.ReadData(kAsset, 100, Borrow(requester));
        Frame();
        ASSERT_EQ(failed.Count(), 1u) << c.error;
        EXPECT_EQ(failed.Events()[0].assetName, kAsset);
        EXPECT_EQ(failed.Events()[0].userData.get(), &requester);
        EXPECT_NE(failed.Events()[0].errorMessage.find(c.error), std::string::npos)
            << "got: " << failed.Events()[0].errorMessage;
    }
    EXPECT_EQ(successes.Count(), 0u);
}

TEST_F(LocalizationFixture, ParseDataReadsTheBuiltInDictionaryAtOnce) {
    EXPECT_FALSE(localization.ParseData("A=1")) << "no helper yet";
    localization.SetHelper(std::make_unique<LineDictionaryHelper>());
    // The result and the string are there without a frame or an event, because the text is passed
    // in directly.
    EXPECT_TRUE(localization.ParseData("A=1"));
    EXPECT_EQ(localization.GetString("A"), "1");
}

} // namespace
} // namespace hh::fw
