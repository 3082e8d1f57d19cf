/*
 * Exercises a DataTable together with the default helper that cuts an asset into rows, with no
 * manager or events involved. Text goes through SplitText and bytes through SplitBytes, then
 * AddDataRows parses the pieces into rows found by id. Errors from either stage name the file and
 * the line or row. AddDataRows keeps all rows or none, while AddDataRow adds a single one.
 */
#include "framework/datatable/DataTable.h"

#include <gtest/gtest.h>

#include "framework/datatable/DefaultDataTableHelper.h"
#include "framework/datatable/TestItemRow.h"

namespace hh::fw {
namespace {

using test::TestItemRow;

/// Splits with the default helper and adds to the table, as a table read does.
Status Load(DataTable<TestItemRow>& table, std::string_view text, std::string_view file = "Items.txt") {
    DefaultDataTableHelper helper;
    auto rows = helper.SplitText(text, file);
    // A split error returns before the table is touched, so callers see one Status for both
    // stages.
    if (!rows)
        return rows.TakeError();
    return table.AddDataRows(*rows, file, {});
}

TEST(DataTable, ParsesRowsWithCommentsQuotesCrlfAndAFinalNewline) {
    DataTable<TestItemRow> table("TestItemRow", "");
    // The two # lines give no rows, and the column between id and name is a note that TestItemRow
    // does not read. Only the outer quotes of a column are removed, and the id may be quoted too.
    const Status loaded = Load(table,
                               "#\tItem table\r\n"
                               "#\tId\t\tName\tMass\tScale\tEnabled\r\n"
                               "\t1\tnote is ignored\t\"Rock\"\t5\t1.5\tTrue\r\n"
                               "\t\"2\"\t\t\"Big \"Iron\" Bar\"\t3000000000\t-0.25\tfalse\r\n");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_EQ(table.Count(), 2u);

    const TestItemRow* rock = table.GetDataRow(1);
    ASSERT_NE(rock, nullptr);
    EXPECT_EQ(rock->Name(), "Rock");
    EXPECT_EQ(rock->Mass(), 5);
    EXPECT_FLOAT_EQ(rock->Scale(), 1.5f);
    EXPECT_TRUE(rock->Enabled());

    const TestItemRow* bar = table.GetDataRow(2);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Name(), "Big \"Iron\" Bar") << "quotes inside a value stay";
    EXPECT_EQ(bar->Mass(), 3000000000) << "64-bit columns read past 2^31";
    EXPECT_FALSE(bar->Enabled());

    // An unknown id gives null, not an error, so callers have to check before they use the row.
    EXPECT_EQ(table.GetDataRow(3), nullptr);
    EXPECT_FALSE(table.HasDataRow(3));
}

struct BadTableCase {
    const char* text;
    const char* error;
};

TEST(DataTable, ABadRowFailsTheWholeLoadNamingLineAndColumn) {
    const BadTableCase cases[] = {
        {"#\theader\n\t10\t\tA\t1\t1\ttrue\n\n\t11\t\tB\t1\t1\ttrue\n", "Items.txt: line 3: empty line"},
        {"\t10\t\tA\t1\t1\ttrue\n\t11\t\tB\tx12\t1\ttrue\n",
         "Items.txt: line 2: column 5 (Mass): 'x12' is not a 64-bit integer"},
        {"\t10\t\tA\t1\t1,5\ttrue\n", "Items.txt: line 1: column 6 (Scale): '1,5' is not a number"},
        {"\t10\t\tA\t1\t1\tyes\n", "Items.txt: line 1: column 7 (Enabled): 'yes' is not true or false"},
        {"\t10\t\tA\t1\n", "Items.txt: line 1: column 6 (Scale): missing, the row has only 5 columns"},
        {"\t99999999999\t\tA\t1\t1\ttrue\n", "Items.txt: line 1: column 2 (Id): '99999999999' is not a 32-bit"},
        {"\t10\t\tA\t1\t1\ttrue\r\n#\tcomment\r\n\t10\t\tB\t1\t1\ttrue\r\n",
         "Items.txt: line 3: duplicate row id 10 (first at line 1)"},
        {"\t7\t\tA\t1\t1\ttrue\n", "Items.txt: line 1: duplicate row id 7, already in the table"},
    };
    for (const BadTableCase& c : cases) {
        DataTable<TestItemRow> table("TestItemRow", "");
        // Gives each load an existing row that must survive a failure, and gives the last case an
        // id to collide with.
        ASSERT_TRUE(table.AddDataRow("\t7\t\tKept\t1\t1\ttrue"));
        const Status loaded = Load(table, c.text);
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_NE(loaded.ErrorMessage().find(c.error), std::string::npos) << "got: " << loaded.ErrorMessage();
        EXPECT_EQ(table.Count(), 1u) << "a failed load keeps no half-loaded rows: " << c.text;
        // Several cases have a valid row 10 ahead of the bad one; it would still be here if rows
        // were added as they were parsed.
        EXPECT_FALSE(table.HasDataRow(10));
    }
}

TEST(DataTable, AddDataRowRefusesADuplicateId) {
    DataTable<TestItemRow> table("TestItemRow", "");
    ASSERT_TRUE(table.AddDataRow("\t5\t\tFirst\t1\t1\ttrue"));
    const Status again = table.AddDataRow("\t5\t\tSecond\t1\t1\ttrue");
    ASSERT_FALSE(again);
    EXPECT_NE(again.ErrorMessage().find("duplicate row id 5"), std::string::npos);
    // The refused row must not overwrite the one already stored.
    EXPECT_EQ(table.GetDataRow(5)->Name(), "First");
}

TEST(DataTable, ByteRowsParseThroughTheDefaultFraming) {
    std::vector<uint8_t> file;
    // Negative numbers are encoded as unsigned patterns, so id -3 takes 5 bytes and mass -5 takes
    // 10. The first row comes to 24 bytes and the second to 20.
    for (const auto& row : {test::EncodeItem(-3, "Neg", -5, 0.5f, true),
                            test::EncodeItem(70000, "Heavy", int64_t{1} << 40, 2.0f, false)}) {
        // Each row is preceded by its own length, which is how SplitBytes finds where one ends and
        // the next begins.
        test::Append7Bit(file, row.size());
        file.insert(file.end(), row.begin(), row.end());
    }
    DefaultDataTableHelper helper;
    auto rows = helper.SplitBytes(file, "Items.bytes");
    ASSERT_TRUE(rows) << rows.ErrorMessage();
    DataTable<TestItemRow> table("TestItemRow", "");
    const Status loaded = table.AddDataRows(*rows, "Items.bytes", {});
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    ASSERT_NE(table.GetDataRow(-3), nullptr);
    EXPECT_EQ(table.GetDataRow(-3)->Mass(), -5);
    EXPECT_EQ(table.GetDataRow(70000)->Name(), "Heavy");
    EXPECT_EQ(table.GetDataRow(70000)->Mass(), int64_t{1} << 40);
    EXPECT_FLOAT_EQ(table.GetDataRow(70000)->Scale(), 2.0f);

    file.pop_back(); // the last row now ends one byte short
    // The second row announces 20 bytes but 19 remain, so the split itself fails and no row
    // reaches a table. Rows in this message count from 1.
    auto cut = helper.SplitBytes(file, "Items.bytes");
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.ErrorMessage().find("Items.bytes: row 2"), std::string::npos) << cut.ErrorMessage();
}

} // namespace
} // namespace hh::fw
