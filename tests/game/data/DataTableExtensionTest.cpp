/*
 * Checks how DataTableExtension turns a table name into a row type and an optional table name, and
 * how a text file becomes a loaded table. Tests write files into the fixture's directory, request
 * a load and step frames; the outcome then shows in the recorded success or failure events and in
 * the table manager. Row types are registered before the first load.
 */
#include "game/data/DataTableExtension.h"

#include <gtest/gtest.h>

#include "support/FrameworkModuleRig.h"
#include "framework/datatable/DataTableEvents.h"
#include "framework/datatable/DataTableManager.h"
#include "game/data/DREntity.h"
#include "game/data/DRWeight.h"
#include "game/common/AssetUtility.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

// The rig supplies the directory, resources, event pool, requester and event recorders. As a base
// class it is built before `tables`, which takes two of them.
struct DataTableExtensionFixture
    : hh::test::FrameworkModuleRig<fw::LoadDataTableSuccessEventArgs, fw::LoadDataTableFailureEventArgs> {
    fw::DataTableManager tables{resources, events};

    DataTableExtensionFixture() { DataTableExtension::RegisterRowTypes(tables); }

    // Writes to the place that the asset path names, such as
    // Assets/GameMain/DataTables/Entity.txt, so a load finds the file.
    void WriteTable(const std::string& name, const std::string& text) {
        hh::test::WriteFile(dir / "GameMain/DataTables" / (name + ".txt"), text);
    }
    void Load(std::string_view tableName, const std::string& assetName) {
        DataTableExtension::LoadDataTable(tables, tableName, assetName, fw::Borrow(requester));
    }
    // Results arrive as events while frames run, so checks on them must come after this.
    void Frames() {
        for (int i = 0; i < 3; ++i)
            Frame();
    }
};

TEST_F(DataTableExtensionFixture, AKindLoadsItsTableAndKindUnderscoreNameASecondOne) {
    WriteTable("Weight", "#\tId\t\tName\tWeight\tReward\tMaxCarryCount\tInitScale\n\t28000\t\tRock\t2\t40\t10\t1\n");
    WriteTable("WeightExtra", "\t28000\tsame id, other table\tGold\t5000000000\t1\t1\t2\n");
    const std::string main = AssetUtility::GetDataTableAsset("Weight", false);
    const std::string extra = AssetUtility::GetDataTableAsset("WeightExtra", false);
    Load("Weight", main);
    // The part before the underscore picks the row type and the part after it names the table. The
    // file is given separately and has no underscore in its name.
    Load("Weight_Extra", extra);
    Frames();

    ASSERT_EQ(failures.Count(), 0u) << failures.Events()[0].errorMessage;
    ASSERT_EQ(successes.Count(), 2u);
    for (const auto& e : successes.Events())
        EXPECT_EQ(e.userData.get(), &requester) << e.assetName;
    const fw::DataTable<DRWeight>* unnamed = tables.GetDataTable<DRWeight>();
    const fw::DataTable<DRWeight>* named = tables.GetDataTable<DRWeight>("Extra");
    ASSERT_NE(unnamed, nullptr);
    ASSERT_NE(named, nullptr);
    // Both files use id 28000. Rock in one table and a mass of 5000000000 in the other show that
    // the tables do not share rows.
    EXPECT_EQ(unnamed->GetDataRow(28000)->Name(), "Rock");
    EXPECT_EQ(named->GetDataRow(28000)->Weight(), 5000000000);
    EXPECT_EQ(tables.GetDataTable(typeid(DRWeight), "Extra")->RowTypeName(), "MyGame.DRWeight");
}

TEST_F(DataTableExtensionFixture, MalformedNamesAndUnknownKindsDoNothing) {
    WriteTable("Weight", "\t28000\t\tRock\t2\t40\t10\t1\n");
    const std::string asset = AssetUtility::GetDataTableAsset("Weight", false);
    // The asset is a real table, so a missing file cannot be the cause when nothing loads. The
    // names cover too many parts, unknown kinds, wrong letter case and an empty kind.
    for (std::string_view name : {"", "A_B_C", "Weight_A_B", "Monster", "Monster_Extra", "weight", "_Weight"})
        Load(name, asset);
    Frames();
    EXPECT_EQ(tables.Count(), 0u);
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(failures.Count(), 0u);
}

TEST_F(DataTableExtensionFixture, TextFormatRulesAndErrorsNamingFileLineAndColumn) {
    struct Case {
        const char* text;
        size_t rows;       ///< when it loads
        const char* error; ///< else the failure's message
    };
    // Lines starting with # are skipped but still counted in line numbers. A line may end in LF or
    // CRLF, and the last may have no ending. One final line break adds no row, but a second one
    // makes an empty line, which fails the load.
    const Case cases[] = {
        {"#\tId\t\tAssetName\n#\tint\t\tstring\n\t1\t\tA\n\t2\t\tB\n", 2, nullptr},
        {"#\theader\r\n\t1\t\tA\r\n\t2\t\tB", 2, nullptr},
        {"\t1\t\tA\r\n", 1, nullptr},
        {"\t1\t\tA\n\n\t2\t\tB\n", 0, "Assets/GameMain/DataTables/Entity.txt: line 2: empty line"},
        {"\t1\t\tA\n\n", 0, "Assets/GameMain/DataTables/Entity.txt: line 2: empty line"},
        {"#\theader\n\t1\t\tA\n\tx\t\tB\n", 0,
         "Assets/GameMain/DataTables/Entity.txt: line 3: column 1 (Id): 'x' is not a 32-bit integer"},
        {"\t1\t\tA\n\t1\t\tB\n", 0,
         "Assets/GameMain/DataTables/Entity.txt: line 2: duplicate row id 1 (first at line 1)"},
        {"\t1\n", 0,
         "Assets/GameMain/DataTables/Entity.txt: line 1: column 3 (AssetName): missing, the row has only 2 "
         "columns"},
    };
    for (const Case& c : cases) {
        // Drops the table of the previous case, so neither its rows nor its ids affect this one.
        tables.DestroyDataTable<DREntity>();
        const size_t failuresBefore = failures.Count();
        const size_t successesBefore = successes.Count();
        WriteTable("Entity", c.text);
        Load("Entity", AssetUtility::GetDataTableAsset("Entity", false));
        Frames();
        if (c.error) {
            ASSERT_EQ(failures.Count(), failuresBefore + 1) << c.text;
            EXPECT_EQ(failures.Events().back().errorMessage, c.error) << c.text;
            // The table itself exists after a failed load. Valid rows read before the bad line,
            // such as id 1 in the duplicate case, are not kept.
            EXPECT_EQ(tables.GetDataTable<DREntity>()->Count(), 0u) << "a failed table gains no rows";
        } else {
            ASSERT_EQ(successes.Count(), successesBefore + 1) << c.text;
            EXPECT_EQ(tables.GetDataTable<DREntity>()->Count(), c.rows) << c.text;
        }
    }
    EXPECT_EQ(successes.Count(), 3u);
}

} // namespace
} // namespace hh::game
