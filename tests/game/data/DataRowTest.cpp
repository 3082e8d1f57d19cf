/*
 * Checks that the data row classes read the same fields from two encodings: tab-separated text and
 * the packed bytes that RowBytes builds. Small templates create a row, call the matching
 * ParseDataRow overload and return either the row or its Status. The tests then cover field order,
 * number ranges, quoting and the exact error texts. Both encodings share the rules on UTF-8 and on
 * value ranges, and the last test holds them to that.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"
#include "game/data/RowBytes.h"

namespace hh::game {
namespace {

using test::RowBytes;

// The ends of both integer ranges, where a reader that drops a bit or the sign would show it.
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// Uses EXPECT because a function that returns a value cannot use ASSERT. A failed parse is
// reported with its text, and the row is returned as far as it was filled.
template <class TRow>
TRow ParseText(const std::string& text) {
    TRow row;
    const Status parsed = row.ParseDataRow(std::string_view(text), {});
    EXPECT_TRUE(parsed) << text << ": " << parsed.ErrorMessage();
    return row;
}

// Returns only the Status, for rows that are meant to fail. Each instance has the same plain
// signature, so a case table can hold its address.
template <class TRow>
Status ParseAs(const std::string& text) {
    return TRow().ParseDataRow(std::string_view(text), {});
}

// The span argument selects the binary overload; otherwise it works like ParseText.
template <class TRow>
TRow ParseBytes(const RowBytes& bytes) {
    TRow row;
    const Status parsed = row.ParseDataRow(std::span<const uint8_t>(bytes.Bytes()), {});
    EXPECT_TRUE(parsed) << parsed.ErrorMessage();
    return row;
}

TEST(DRPlayer, ReadsTheHeroRowWithoutANoteColumn) {
    // A row starts with a tab, so its first cell is empty and Id is column 2. Here Name follows
    // directly in column 3, where the other row types have a note.
    const auto hero = ParseText<DRPlayer>("\t18000\tHero\t5.5\t1\t1.2\t3\t0.5\t0.1\t0");
    EXPECT_EQ(hero.Id(), 18000);
    EXPECT_EQ(hero.Name(), "Hero");
    EXPECT_FLOAT_EQ(hero.BaseMoveSpeed(), 5.5f);
    EXPECT_EQ(hero.BaseStrength(), 1);
    EXPECT_FLOAT_EQ(hero.StrengthRatio(), 1.2f);
    EXPECT_FLOAT_EQ(hero.MaxStrengthRatio(), 3.0f);
    EXPECT_FLOAT_EQ(hero.PushRatio(), 0.5f);
    EXPECT_FLOAT_EQ(hero.GrowthRatio(), 0.1f);
    EXPECT_EQ(hero.UnlockRequired(), 0);
}

TEST(DRWeight, SkipsTheNoteAndReadsMassAndRewardIn64Bits) {
    // The note in column 3 is skipped, so Name is column 4. The mass of 3000000000 is above the
    // int32_t limit of 2147483647, and the reward is the largest int64_t.
    const auto weight =
        ParseText<DRWeight>("\t28101\tband 1, spawner 1\tStone Kettlebell\t3000000000\t9223372036854775807"
                            "\t4\t1.5");
    EXPECT_EQ(weight.Id(), 28101);
    EXPECT_EQ(weight.Name(), "Stone Kettlebell");
    EXPECT_EQ(weight.Weight(), 3000000000);
    EXPECT_EQ(weight.Reward(), kInt64Max);
    EXPECT_EQ(weight.MaxCarryCount(), 4);
    EXPECT_FLOAT_EQ(weight.InitScale(), 1.5f);
}

TEST(DataRows, SurroundingQuotesAreTrimmedInnerQuotesStay) {
    // Trimming happens before conversion, so a quoted "7" still reads as a number. Only the outer
    // quotes go; those around hi are part of the name.
    const auto entity = ParseText<DREntity>("\t\"7\"\t\"a note\"\t\"Say \"hi\" now\"");
    EXPECT_EQ(entity.Id(), 7);
    EXPECT_EQ(entity.AssetName(), "Say \"hi\" now");
    // Several quotes in a row are trimmed at both ends, and a cell of nothing but quotes does no
    // harm in the unused first column.
    const auto scene = ParseText<DRScene>("\"\"\t2\t\t\"\"Main2\"\"\t\"-3\"");
    EXPECT_EQ(scene.AssetName(), "Main2");
    EXPECT_EQ(scene.BackgroundMusicId(), -3);
}

TEST(DRUIForm, BooleansReadInAnyLetterCase) {
    struct Case {
        const char* allow;
        const char* pause;
        bool allowValue;
        bool pauseValue;
    };
    const Case cases[] = {
        {"True", "false", true, false}, {"FALSE", "TRUE", false, true}, {"tRuE", "fAlSe", true, false}};
    for (const Case& c : cases) {
        const auto form =
            ParseText<DRUIForm>(std::string("\t1000\tnote\tMainForm\tDefault\t") + c.allow + "\t" + c.pause);
        EXPECT_EQ(form.AllowMultiInstance(), c.allowValue) << c.allow;
        EXPECT_EQ(form.PauseCoveredUIForm(), c.pauseValue) << c.pause;
        EXPECT_EQ(form.AssetName(), "MainForm");
        EXPECT_EQ(form.UIGroupName(), "Default");
    }
}

TEST(DataRows, BadColumnsFailNamingTheColumnAndField) {
    struct Case {
        Status (*parse)(const std::string&);
        const char* text;
        const char* error;
    };
    // Columns are counted from 1 and include the empty first cell, so the hero row without its
    // last value has 9 and misses column 10. The value 2147483648 is one above the int32_t range.
    // In the last case "Level/" takes 6 bytes, so 0xC3 is byte 7; it opens a two-byte character,
    // and "(" cannot continue one.
    const Case cases[] = {
        {&ParseAs<DRPlayer>, "\t18000\tHero\t5.5\t1\t1.2\t3\t0.5\t0.1",
         "column 10 (UnlockRequired): missing, the row has only 9 columns"},
        {&ParseAs<DRWeight>, "\t28000\t\tRock\tabc\t1\t1\t1", "column 5 (Weight): 'abc' is not a 64-bit integer"},
        {&ParseAs<DRWeight>, "\t28000\t\tRock\t1\t1\t2147483648\t1",
         "column 7 (MaxCarryCount): '2147483648' is not a 32-bit integer"},
        {&ParseAs<DRRewardItem>, "\t50000\t\tShoes\t1\t1.5\t1,5", "column 7 (Time): '1,5' is not a number"},
        {&ParseAs<DRUIForm>, "\t1000\t\tMainForm\tDefault\tyes\tfalse",
         "column 6 (AllowMultiInstance): 'yes' is not true or false"},
        {&ParseAs<DRScene>, "\tone\t\tMain\t0", "column 2 (Id): 'one' is not a 32-bit integer"},
        // Values whose meaning has a range.
        {&ParseAs<DRWeight>, "\t28000\t\tRock\t0\t1\t1\t1", "column 5 (Weight): 0 is out of range, it must be above 0"},
        {&ParseAs<DRWeight>, "\t28000\t\tRock\t1\t-40\t1\t1",
         "column 6 (Reward): -40 is out of range, it must not be below 0"},
        {&ParseAs<DRWeight>, "\t28000\t\tRock\t1\t1\t1\t0", "column 8 (InitScale): 0 is out of range, it must be above 0"},
        {&ParseAs<DRRewardItem>, "\t50000\t\tShoes\t1\t1.5\t-0.5",
         "column 7 (Time): -0.5 is out of range, it must not be below 0"},
        {&ParseAs<DRPlayer>, "\t18000\tHero\t-6\t1\t1.2\t3\t0.5\t0.1\t0",
         "column 4 (BaseMoveSpeed): -6 is out of range, it must not be below 0"},
        {&ParseAs<DREntity>, "\t7\t\tLevel/\xc3(", "column 4 (AssetName): not UTF-8 text (byte 7 of the cell, 0xC3)"},
    };
    for (const Case& c : cases) {
        const Status parsed = c.parse(c.text);
        ASSERT_FALSE(parsed) << c.text;
        // The whole message is compared, so a change to its wording, or to a column's number or
        // name, has to be made here as well.
        EXPECT_EQ(parsed.ErrorMessage(), c.error) << c.text;
    }
}

TEST(RowBytes, IntegersTakeUpToFiveAndTenBytes) {
    struct Case {
        RowBytes bytes;
        size_t length;
    };
    // Each byte carries 7 bits: 127 fits in one and 128 needs two. The largest int32_t has 31 bits
    // and takes five, the largest int64_t has 63 and takes nine. A negative number has its top bit
    // set, so it takes the full five or ten.
    const Case cases[] = {
        {RowBytes().Int32(0), 1},         {RowBytes().Int32(127), 1}, {RowBytes().Int32(128), 2},
        {RowBytes().Int32(kInt32Max), 5}, {RowBytes().Int32(-1), 5},  {RowBytes().Int32(kInt32Min), 5},
        {RowBytes().Int64(kInt64Max), 9}, {RowBytes().Int64(-1), 10}, {RowBytes().Int64(kInt64Min), 10},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].bytes.Bytes().size(), cases[i].length) << "case " << i;
}

TEST(DataRows, ByteEncodingRoundTripsExtremes) {
    // The byte form has no leading cell and no note; the fields follow each other in reading
    // order, so the calls here must keep that order. A carry count of 0 is accepted, unlike a mass
    // of 0.
    const auto weight = ParseBytes<DRWeight>(
        RowBytes().Int32(kInt32Min).String("Cosmic Tire").Int64(kInt64Max).Int64(kInt64Max).Int32(0).Float(0.5f));
    EXPECT_EQ(weight.Id(), kInt32Min);
    EXPECT_EQ(weight.Name(), "Cosmic Tire");
    EXPECT_EQ(weight.Weight(), kInt64Max);
    EXPECT_EQ(weight.Reward(), kInt64Max);
    EXPECT_EQ(weight.MaxCarryCount(), 0);
    EXPECT_FLOAT_EQ(weight.InitScale(), 0.5f);

    // The accented letter takes two bytes in UTF-8 and must come back unchanged. StrengthRatio
    // accepts a negative value, while BaseMoveSpeed does not.
    const auto player = ParseBytes<DRPlayer>(RowBytes()
                                                 .Int32(kInt32Max)
                                                 .String("Héro")
                                                 .Float(5.5f)
                                                 .Int32(kInt32Max)
                                                 .Float(-1.2f)
                                                 .Float(3.0f)
                                                 .Float(0.5f)
                                                 .Float(0.1f)
                                                 .Int32(25));
    EXPECT_EQ(player.Id(), kInt32Max);
    EXPECT_EQ(player.Name(), "Héro");
    EXPECT_FLOAT_EQ(player.BaseMoveSpeed(), 5.5f);
    EXPECT_EQ(player.BaseStrength(), kInt32Max);
    EXPECT_FLOAT_EQ(player.StrengthRatio(), -1.2f);
    EXPECT_FLOAT_EQ(player.GrowthRatio(), 0.1f);
    EXPECT_EQ(player.UnlockRequired(), 25);

    // An empty name is valid, and so is a negative type.
    const auto reward = ParseBytes<DRRewardItem>(RowBytes().Int32(50104).String("").Int64(-5).Float(2.0f).Float(60.0f));
    EXPECT_EQ(reward.Id(), 50104);
    EXPECT_EQ(reward.Name(), "");
    EXPECT_EQ(reward.Type(), -5);
    EXPECT_FLOAT_EQ(reward.Reward(), 2.0f);
    EXPECT_FLOAT_EQ(reward.Time(), 60.0f);

    const auto form =
        ParseBytes<DRUIForm>(RowBytes().Int32(1000).String("MainForm").String("Default").Bool(true, 0x7F).Bool(false));
    EXPECT_EQ(form.Id(), 1000);
    EXPECT_EQ(form.UIGroupName(), "Default");
    EXPECT_TRUE(form.AllowMultiInstance()) << "any non-zero byte is true";
    EXPECT_FALSE(form.PauseCoveredUIForm());

    EXPECT_EQ(ParseBytes<DRScene>(RowBytes().Int32(2).String("Main2").Int32(-7)).BackgroundMusicId(), -7);
    EXPECT_EQ(ParseBytes<DREntity>(RowBytes().Int32(-1).String("Level/Level")).AssetName(), "Level/Level");
}

TEST(DataRows, ATruncatedByteRowFailsNamingTheField) {
    // Id 28000 takes 3 bytes, the name 1 for its length and 4 for its letters, and the mass 1.
    // That makes 9, so the missing Reward would start at byte 9, counted from 0.
    const RowBytes bytes = RowBytes().Int32(28000).String("Rock").Int64(5);
    DRWeight weight;
    const Status parsed = weight.ParseDataRow(std::span<const uint8_t>(bytes.Bytes()), {});
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.ErrorMessage(), "byte 9 (Reward): the row ends inside a 7-bit encoded integer");
}

TEST(DataRows, TheByteFormKeepsTheTextFormsRules) {
    // The name begins at byte 3, after the 3 bytes of the id, while the bad byte is counted from 1
    // within the string. The literal is split after \xff because the "c" that follows would be
    // read as another hex digit. A range error names the text column even though the row came as
    // bytes.
    const std::pair<RowBytes, const char*> cases[] = {
        {RowBytes().Int32(28000).String("Ro\xff" "ck").Int64(5).Int64(1).Int32(1).Float(1.0f),
         "byte 3 (Name): a string that is not UTF-8 (byte 3 of it)"},
        {RowBytes().Int32(28000).String("Rock").Int64(-5).Int64(1).Int32(1).Float(1.0f),
         "column 5 (Weight): -5 is out of range, it must be above 0"},
    };
    for (const auto& [bytes, error] : cases) {
        DRWeight weight;
        const Status parsed = weight.ParseDataRow(std::span<const uint8_t>(bytes.Bytes()), {});
        ASSERT_FALSE(parsed) << error;
        EXPECT_EQ(parsed.ErrorMessage(), error);
    }
}

} // namespace
} // namespace hh::game
