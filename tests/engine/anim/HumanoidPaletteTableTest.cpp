/*
 * Checks that named palettes are read from JSON into colours and that faulty input is refused with
 * its place. Parse works on JSON that is already parsed and reports a path such as /hero/hair;
 * Load reads a file and must also cope with text that isn't JSON. Find returns a pointer that is
 * null for an unknown name.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/HumanoidPaletteTable.h"
#include "support/TempDir.h"

namespace hh {
namespace {

// The eight colours without enclosing braces, so that tests can wrap them and add an entry before
// or after.
constexpr const char* kFullPalette = R"("skin": [1, 0.8, 0.64], "hair": [0.36, 0.21, 0.1], "eyes": [0.08, 0.08, 0.1],
    "shirt": [0.16, 0.56, 0.98], "shorts": [0.1, 0.16, 0.4], "shoes": [0.97, 0.29, 0.24],
    "bar": [0.78, 0.78, 0.82], "plates": [0.86, 0.16, 0.18])";

TEST(HumanoidPaletteTable, ReadsEveryColourByName) {
    auto table = HumanoidPaletteTable::Parse(nlohmann::json::parse(std::string("{\"hero\": {") + kFullPalette + "}}"),
                                             "Palettes.json");
    ASSERT_TRUE(table) << table.ErrorMessage();
    const HumanoidPalette* hero = table->Find("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->skin, glm::vec3(1.0f, 0.8f, 0.64f));
    EXPECT_EQ(hero->shirt, glm::vec3(0.16f, 0.56f, 0.98f));
    EXPECT_EQ(hero->plates, glm::vec3(0.86f, 0.16f, 0.18f));
    EXPECT_EQ(table->Find("villain"), nullptr);
    EXPECT_EQ(table->NameList(), "hero");
    EXPECT_EQ(HumanoidPaletteTable().NameList(), "none");
}

TEST(HumanoidPaletteTable, BadFilesNameTheFileAndThePlace) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // A palette has to be complete, so skin alone fails at hair. The last case relies on the
    // second "skin" replacing the first when the text is parsed, which is why it follows the full
    // list.
    const Case cases[] = {
        {"[1, 2]", "Palettes.json: /: expected an object of palette name to palette"},
        {R"({"hero": 3})", "Palettes.json: /hero: expected an object of colour name to [r, g, b]"},
        {R"({"hero": {"skin": [1, 1, 1]}})", "Palettes.json: /hero/hair: missing colour"},
        {std::string(R"({"hero": {"cape": [1, 0, 0], )") + kFullPalette + "}}", "Palettes.json: /hero/cape: unknown"},
        {std::string(R"({"hero": {)") + kFullPalette + R"(, "skin": "pink"}})", "Palettes.json: /hero/skin:"},
    };
    for (const Case& c : cases) {
        auto table = HumanoidPaletteTable::Parse(nlohmann::json::parse(c.text), "Palettes.json");
        ASSERT_FALSE(table) << c.text;
        EXPECT_NE(table.ErrorMessage().find(c.expected), std::string::npos)
            << c.text << "\n  got:      " << table.ErrorMessage() << "\n  expected: " << c.expected;
    }
}

TEST(HumanoidPaletteTable, AFileThatIsNotJsonIsNamed) {
    test::TempDir dir;
    // The object is never closed, so reading fails before there is any palette to check.
    test::WriteFile(dir / "Palettes.json", "{\"hero\": {\n");
    auto table = HumanoidPaletteTable::Load(dir / "Palettes.json");
    ASSERT_FALSE(table);
    EXPECT_NE(table.ErrorMessage().find((dir / "Palettes.json").string()), std::string::npos) << table.ErrorMessage();
}

} // namespace
} // namespace hh
