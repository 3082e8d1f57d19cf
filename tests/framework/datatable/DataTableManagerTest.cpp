/*
 * Drives a DataTableManager through table creation, lookup, destruction and asynchronous reads. A
 * read starts with ReadData on an existing table and finishes in a later Frame, where the rows
 * appear and a success or failure event is raised. Tables are identified by row type plus name,
 * whether they were created through the template or through a registered class name. The last test
 * covers a table that is destroyed while its read is still pending.
 */
#include "framework/datatable/DataTableManager.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/FrameworkModuleRig.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/TestItemRow.h"
#include "support/TempDir.h"

namespace hh::fw {
namespace {

using test::TestItemRow;

constexpr const char* kAsset = "Assets/GameMain/DataTables/Item.txt";


/// A second row class, to show tables are kept apart by row type.
class OtherRow final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    Status ParseDataRow(std::string_view rowText, const UserData&) override {
        // Index 1, because index 0 holds the marker that is empty for data rows.
        return TextRowReader(rowText).Read(1, "Id", m_Id);
    }
    Status ParseDataRow(std::span<const uint8_t> bytes, const UserData&) override {
        // Bytes have no marker or note, so the id is simply the first field.
        return BinaryRowReader(bytes).Read("Id", m_Id);
    }

private:
    int32_t m_Id = 0;
};

struct DataTableManagerFixture
    : hh::test::FrameworkModuleRig<LoadDataTableSuccessEventArgs, LoadDataTableFailureEventArgs> {
    DataTableManager tables{resources, events};

    void WriteTable(const std::string& file, const std::string& text) {
        hh::test::WriteFile(dir / "GameMain/DataTables" / file, text);
    }
};

TEST_F(DataTableManagerFixture, ReadDataAddsRowsAndRaisesSuccessOnALaterFrame) {
    WriteTable("Item.txt", "#\tId\t\tName\tMass\tScale\tEnabled\n\t1\t\tRock\t5\t1\ttrue\n\t2\t\tBar\t9\t2\tfalse\n");
    DataTable<TestItemRow>* table = tables.CreateDataTable<TestItemRow>();
    ASSERT_NE(table, nullptr);
    tables.ReadData(*table, kAsset, 100, Borrow(requester));
    events.Dispatch();
    EXPECT_EQ(successes.Count(), 0u) << "nothing arrives inside ReadData";
    // Dispatch alone must not add rows; the table fills only once Frame has run the load.
    EXPECT_EQ(table->Count(), 0u);

    Frame();
    ASSERT_EQ(failures.Count(), 0u) << failures.Events()[0].errorMessage;
    ASSERT_EQ(successes.Count(), 1u);
    EXPECT_EQ(successes.Events()[0].assetName, kAsset);
    EXPECT_EQ(successes.Events()[0].userData.get(), &requester);
    EXPECT_EQ(tables.GetDataTable<TestItemRow>(), table);
    EXPECT_EQ(table->GetDataRow(2)->Name(), "Bar");
}

struct FailedReadCase {
    const char* file; ///< written under DataTables/, or null for a missing asset
    const char* text;
    const char* error;
};

TEST_F(DataTableManagerFixture, FailedReadsRaiseFailureWithUserDataAndKeepNoRows) {
    const FailedReadCase cases[] = {
        {nullptr, "", "Item.txt"},
        {"Item.txt", "\t1\t\tRock\t5\t1\ttrue\n\t2\t\tBar\tnine\t2\tfalse\n",
         "Assets/GameMain/DataTables/Item.txt: line 2: column 4 (Mass): 'nine' is not a 64-bit integer"},
        {"Item.txt", "\t1\t\tRock\t5\t1\ttrue\r\n\r\n", "Assets/GameMain/DataTables/Item.txt: line 2: empty line"},
    };
    for (const FailedReadCase& c : cases) {
        // Clears the file left by the case before, so the null case really finds nothing; removing
        // a file that does not exist only returns false.
        std::filesystem::remove(dir / "GameMain/DataTables/Item.txt");
        if (c.file)
            WriteTable(c.file, c.text);
        tables.DestroyDataTable<TestItemRow>(); // a fresh table for each case
        DataTable<TestItemRow>* table = tables.CreateDataTable<TestItemRow>();
        // Created inside the loop so that it counts this case's event alone.
        test::EventRecorder<LoadDataTableFailureEventArgs> failed(events);
        tables.ReadData(*table, kAsset, 100, Borrow(requester));
        Frame();
        ASSERT_EQ(failed.Count(), 1u) << c.text;
        EXPECT_EQ(failed.Events()[0].assetName, kAsset);
        EXPECT_EQ(failed.Events()[0].userData.get(), &requester);
        EXPECT_NE(failed.Events()[0].errorMessage.find(c.error), std::string::npos)
            << "got: " << failed.Events()[0].errorMessage;
        EXPECT_EQ(table->Count(), 0u) << c.text;
    }
    EXPECT_EQ(successes.Count(), 0u);
}

TEST_F(DataTableManagerFixture, ByteAssetsAreReadAsBytes) {
    std::vector<uint8_t> file;
    // This row takes 18 bytes: 3 for the id, 1 + 4 for the name, 5 for the mass, 4 for the scale
    // and 1 for the flag. That length goes in front of the row, as the default framing expects.
    const std::vector<uint8_t> row = test::EncodeItem(18000, "Hero", 3000000000, 1.5f, true);
    test::Append7Bit(file, row.size());
    file.insert(file.end(), row.begin(), row.end());
    std::filesystem::create_directories(dir / "GameMain/DataTables");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadData needs it. Binary mode stops Windows from expanding 0x0A bytes.
    std::ofstream(dir / "GameMain/DataTables/Item.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    DataTable<TestItemRow>* table = tables.CreateDataTable<TestItemRow>();
    // The call has the same form as for a text table; only the asset path differs.
    tables.ReadData(*table, "Assets/GameMain/DataTables/Item.bytes", 100);
    Frame();
    ASSERT_EQ(failures.Count(), 0u) << failures.Events()[0].errorMessage;
    ASSERT_EQ(successes.Count(), 1u);
    ASSERT_NE(table->GetDataRow(18000), nullptr);
    EXPECT_EQ(table->GetDataRow(18000)->Mass(), 3000000000);
}

TEST_F(DataTableManagerFixture, TablesAreKeptByRowTypeAndNameAndCreatedByClassName) {
    // Ties the class name to the row type, so the string-based calls below and the typed lookups
    // reach the same tables.
    tables.RegisterRowType<TestItemRow>("MyGame.DRItem");
    EXPECT_EQ(tables.CreateDataTable("MyGame.DRNothing", ""), nullptr) << "an unknown class name creates nothing";

    DataTableBase* unnamed = tables.CreateDataTable("MyGame.DRItem", "");
    DataTableBase* extra = tables.CreateDataTable("MyGame.DRItem", "Extra");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(unnamed, extra);
    EXPECT_EQ(unnamed->RowTypeName(), "MyGame.DRItem");
    EXPECT_EQ(tables.GetDataTable<TestItemRow>(), unnamed);
    EXPECT_EQ(tables.GetDataTable<TestItemRow>("Extra"), extra);
    // The "Extra" table was made by class name, yet it blocks the typed call as well. Null means
    // the key is taken; the existing table is not handed back.
    EXPECT_EQ(tables.CreateDataTable<TestItemRow>("Extra"), nullptr) << "one table per row type and name";

    EXPECT_FALSE(tables.HasDataTable<OtherRow>());
    ASSERT_NE(tables.CreateDataTable<OtherRow>(), nullptr);
    EXPECT_TRUE(tables.HasDataTable<OtherRow>());
    // Two TestItemRow tables and one OtherRow table; the refused creations added nothing.
    EXPECT_EQ(tables.Count(), 3u);

    EXPECT_TRUE(tables.DestroyDataTable<TestItemRow>("Extra"));
    EXPECT_FALSE(tables.HasDataTable<TestItemRow>("Extra"));
    // Removing "Extra" must leave the unnamed table of the same row type in place.
    EXPECT_TRUE(tables.HasDataTable<TestItemRow>());
}

TEST_F(DataTableManagerFixture, ATableDestroyedBeforeItsDataArrivesFails) {
    WriteTable("Item.txt", "\t1\t\tRock\t5\t1\ttrue\n");
    // The reference passed here is dead after DestroyDataTable, so the pending read has to notice
    // that the table is gone instead of writing into it. The requester still hears about it
    // through a failure event.
    tables.ReadData(*tables.CreateDataTable<TestItemRow>(), kAsset, 100, Borrow(requester));
    ASSERT_TRUE(tables.DestroyDataTable<TestItemRow>());
    Frame();
    ASSERT_EQ(failures.Count(), 1u);
    EXPECT_NE(failures.Events()[0].errorMessage.find("destroyed"), std::string::npos);
}

} // namespace
} // namespace hh::fw
