/*
 * Feeds literal XML to ParseXmlDictionary and checks what reaches a localization manager set to
 * English, or which line an error names.
 */
#include "framework/localization/XmlDictionary.h"

#include <gtest/gtest.h>

#include "framework/EventPool.h"
#include "framework/ResourceManager.h"
#include "framework/localization/LocalizationManager.h"

namespace hh::fw {
namespace {

struct XmlDictionaryFixture : ::testing::Test {
    // The text is passed in directly, so the resource manager needs no real folder.
    ResourceManager resources{"/nonexistent"};
    EventPool events;
    LocalizationManager localization{resources, events, Language::English};
};

TEST_F(XmlDictionaryFixture, ReadsOnlyTheCurrentLanguageAndSkipsOtherElements) {
    const Status status = ParseXmlDictionary(localization, R"(<?xml version="1.0"?>
<Dictionaries>
  <Dictionary Language="French"><String Key="Title" Value="Titre"/></Dictionary>
  <Dictionary Language="English">
    <String Key="Title" Value="Haul Hero"/>
    <Comment Key="Ignored" Value="x"/>
    <String Key="Train" Value="TRAIN"/>
  </Dictionary>
</Dictionaries>)");
    ASSERT_TRUE(status) << status.ErrorMessage();
    EXPECT_EQ(localization.GetString("Title"), "Haul Hero");
    EXPECT_EQ(localization.GetString("Train"), "TRAIN");
    EXPECT_FALSE(localization.HasRawString("Ignored"));
    // Title and Train: neither the French entry nor the Comment element adds a key.
    EXPECT_EQ(localization.DictionaryCount(), 2u);
}

struct BadDictionary {
    const char* text;
    const char* expected;
};

TEST_F(XmlDictionaryFixture, BadDictionariesFailWithTheLine) {
    const BadDictionary cases[] = {
        {"<Dictionaries>\n<Dictionary Language=\"English\">\n<String Key=\"A\" Value=\"1\">\n</Dictionaries>",
         "line 4: invalid XML"},
        {"<Strings/>", "line 1: the root element must be <Dictionaries>"},
        {"<Dictionaries><Dictionary Language=\"English\">\n<String Key=\"A\" Value=\"1\"/>\n"
         "<String Key=\"A\" Value=\"2\"/></Dictionary></Dictionaries>",
         "line 3: the key 'A' cannot be added"},
        {"<Dictionaries><Dictionary Language=\"English\">\n\n<String Key=\"A\" Value=\"L\xff\"/>\n"
         "</Dictionary></Dictionaries>",
         "line 3: not UTF-8 text (byte 0xFF)"},
    };
    for (const BadDictionary& c : cases) {
        // Several cases use the key 'A'; clearing keeps one left by an earlier case from counting
        // as a duplicate.
        localization.RemoveAllRawStrings();
        const Status status = ParseXmlDictionary(localization, c.text);
        ASSERT_FALSE(status) << c.text;
        EXPECT_NE(status.ErrorMessage().find(c.expected), std::string::npos) << status.ErrorMessage();
    }
}

} // namespace
} // namespace hh::fw
