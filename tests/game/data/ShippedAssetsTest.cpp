/*
 * Checks the data files that ship with the game against what the code expects of them: table rows
 * by id, the balance of the weights, the scene numbers in the config, the dictionary's keys and
 * the build info. The fixture loads the whole set of tables once per test and installs them as the
 * current game's, so rows can be read directly and a PlayerData can be built on them. The tests
 * after it do without the fixture and open just the files they need.
 */
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "framework/config/ConfigManager.h"
#include "game/common/GameEntry.h"
#include "game/data/DREntity.h"
#include "game/data/DRPlayer.h"
#include "game/data/DRRewardItem.h"
#include "game/data/DRScene.h"
#include "game/data/DRUIForm.h"
#include "game/data/DRWeight.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/data/RewardItemData.h"
#include "game/data/TableLoading.h"
#include "support/CurrentGame.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

// The copies the build ships next to the executable.
const std::filesystem::path kAssets = HH_TEST_ASSETS;

struct ShippedAssetsFixture : ::testing::Test {
    // The order of these members matters: the tables are built from the resources and events above
    // them, and the installed game, which keeps a pointer to the tables, is declared last so that
    // it is destroyed first.
    fw::ResourceManager resources{kAssets};
    fw::EventPool events;
    fw::DataTableManager tables{resources, events};
    hh::test::CurrentGame gameEntry;

    ShippedAssetsFixture() {
        // Row types are registered before the load, which names its tables by text and not by C++
        // type.
        DataTableExtension::RegisterRowTypes(tables);
        const Status loaded =
            test::LoadTablesNow(tables, resources, events,
                                std::vector<std::string_view>(DataTableExtension::DataTableNames.begin(),
                                                              DataTableExtension::DataTableNames.end()));
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function
        // and cannot be used in a constructor. The tests therefore still run after a failed load
        // and report the rows they miss.
        EXPECT_TRUE(loaded) << loaded.ErrorMessage();
        gameEntry.Install({.dataTable = &tables});
    }

    template <fw::DataRowType TRow>
    const TRow* Row(int id) const {
        // A table that does not exist gives null, just as a missing row is expected to, so a
        // lookup can be compared with nullptr in one step.
        const fw::DataTable<TRow>* table = tables.GetDataTable<TRow>();
        return table ? table->GetDataRow(id) : nullptr;
    }
};

constexpr int kBands = 12;
constexpr int kSpawners = 4;
// Bands lie 100 ids apart with the spawner in the last digits: band 3, spawner 2 is 28302, and the
// highest id used here is 29103.
int WeightId(int band, int spawner) { return 28000 + 100 * band + spawner; }

TEST_F(ShippedAssetsFixture, EveryTableHoldsTheIdsTheGameShows) {
    for (int id : {80000, 18000, 18001, 18002, 30001, 30002, 40000, 40001})
        EXPECT_NE(Row<DREntity>(id), nullptr) << "entity " << id;
    for (int id : {18000, 18001, 18002})
        EXPECT_NE(Row<DRPlayer>(id), nullptr) << "player " << id;
    for (int band = 0; band < kBands; ++band)
        for (int spawner = 0; spawner < kSpawners; ++spawner) {
            // A weight needs a row in both tables under the same id, one for its figures and one
            // for its entity; the reward items below follow the same rule.
            const int id = WeightId(band, spawner);
            EXPECT_NE(Row<DRWeight>(id), nullptr) << "weight " << id;
            EXPECT_NE(Row<DREntity>(id), nullptr) << "weight entity " << id;
        }
    for (int id : {50000, 50001, 50002, 50100, 50101, 50102, 50104}) {
        EXPECT_NE(Row<DRRewardItem>(id), nullptr) << "reward item " << id;
        EXPECT_NE(Row<DREntity>(id), nullptr) << "reward item entity " << id;
    }
    const DRUIForm* mainForm = Row<DRUIForm>(1000);
    ASSERT_NE(mainForm, nullptr);
    EXPECT_EQ(mainForm->AssetName(), "MainForm");
    EXPECT_EQ(mainForm->UIGroupName(), "Default");
    EXPECT_FALSE(mainForm->AllowMultiInstance());
    EXPECT_TRUE(mainForm->PauseCoveredUIForm());
}

TEST_F(ShippedAssetsFixture, EntityAssetNamesAreShortTemplateNames) {
    std::set<std::string> seen;
    for (int band = 0; band < kBands; ++band)
        for (int spawner = 0; spawner < kSpawners; ++spawner)
            seen.insert(Row<DREntity>(WeightId(band, spawner))->AssetName());
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    for (const std::string& name : seen)
        EXPECT_EQ(name.rfind("Weights/", 0), 0u) << name;
    EXPECT_EQ(Row<DREntity>(80000)->AssetName(), "Level/Level");
    EXPECT_EQ(Row<DREntity>(18000)->AssetName(), "Characters/Player");
}

TEST_F(ShippedAssetsFixture, RewardItemsHaveTheKindsTheirSourcesGive) {
    for (int t = 0; t < 3; ++t) {
        // Kinds count from 1 while the ids count from 0, so 50002 and 50102 are both of kind 3.
        EXPECT_EQ(Row<DRRewardItem>(50000 + t)->Type(), t + 1) << "player generator " << t;
        EXPECT_EQ(Row<DRRewardItem>(50100 + t)->Type(), t + 1) << "grid spawner " << t;
    }
    EXPECT_EQ(Row<DRRewardItem>(50104)->Type(), 5) << "the partner reward levels partners";
    for (int id : {50000, 50001, 50002, 50100, 50101, 50102, 50104}) {
        // A reward of exactly 1 would multiply by one and change nothing, and a time of 0 would
        // end at once.
        EXPECT_GT(Row<DRRewardItem>(id)->Reward(), 1.0f) << id;
        EXPECT_GT(Row<DRRewardItem>(id)->Time(), 0.0f) << id;
    }
}

TEST_F(ShippedAssetsFixture, EachBandStartsWithAWeightTheLevelStartCanPull) {
    // The guide's first step sends the player to spawner 0: its weight must fit the capacity a level starts with,
    // and the heavier kinds must pay at least as much per unit of mass.
    for (int band = 0; band < kBands; ++band) {
        // The constructor looks up row 18000 in the current game's tables, which is why the
        // fixture installs them.
        PlayerData player(1, 18000, 1, 0);
        player.SetLevelData(std::make_shared<LevelData>(-1, 80000, band));
        // Band 0 has a base of 0, which the maximum lifts to 1. That carries 4.5 × 2^0.05 = 4.66,
        // cut to 4, so the first weight there may have a mass of 4 at most; band 1 starts with 72.
        player.SetStrength(std::max<int64_t>(1, LevelData::GetLevelStrengthBase(band)));
        EXPECT_LE(Row<DRWeight>(WeightId(band, 0))->Weight(), player.MaxWeight()) << "band " << band;
        // Comparing neighbours is enough: if no step from one spawner to the next lowers the pay
        // per mass, no later spawner pays less than an earlier one.
        for (int spawner = 1; spawner < kSpawners; ++spawner) {
            const DRWeight* lighter = Row<DRWeight>(WeightId(band, spawner - 1));
            const DRWeight* heavier = Row<DRWeight>(WeightId(band, spawner));
            EXPECT_LT(lighter->Weight(), heavier->Weight()) << heavier->Id();
            const auto perMass = [](const DRWeight* weight) {
                // Divided as doubles, since whole numbers would hide differences: 5 / 4 and 7 / 4
                // would both be 1.
                return static_cast<double>(weight->Reward()) / static_cast<double>(weight->Weight());
            };
            EXPECT_GE(perMass(heavier), perMass(lighter)) << heavier->Id();
        }
    }
}

TEST(ShippedAssets, ConfigNamesTwoSceneRows) {
    fw::ResourceManager resources{kAssets};
    fw::EventPool events;
    fw::ConfigManager config(resources, events);
    const std::string asset = AssetUtility::GetConfigAsset("DefaultConfig", false);
    // The text is parsed directly, so the values can be read on the next lines without waiting for
    // an asynchronous load.
    const Status parsed = config.ParseData(hh::test::ReadFile(resources.PathOf(asset)), asset);
    ASSERT_TRUE(parsed) << parsed.ErrorMessage();
    EXPECT_EQ(config.GetInt("Scene.Main"), 1);
    EXPECT_EQ(config.GetInt("Scene.Main2"), 2);

    fw::DataTableManager tables(resources, events);
    DataTableExtension::RegisterRowTypes(tables);
    const Status loaded = test::LoadTablesNow(tables, resources, events, {"Scene"});
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    for (const char* key : {"Scene.Main", "Scene.Main2"}) {
        // The number from the config is the row id in the scene table, so a change to one file
        // without the other fails here.
        const DRScene* scene = tables.GetDataTable<DRScene>()->GetDataRow(config.GetInt(key));
        ASSERT_NE(scene, nullptr) << key;
        EXPECT_FALSE(scene->AssetName().empty()) << key;
    }
}

TEST(ShippedAssets, DictionaryHasUniqueEnglishKeysForTheGamesTexts) {
    const std::filesystem::path file = kAssets / "GameMain/Localization/English/Dictionaries/Default.xml";
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    ASSERT_TRUE(parsed) << file << ": " << parsed.description();
    const pugi::xml_node english =
        document.child("Dictionaries").find_child_by_attribute("Dictionary", "Language", "English");
    ASSERT_TRUE(english) << file;
    std::set<std::string> keys;
    for (const pugi::xml_node text : english.children("String")) {
        const std::string key = text.attribute("Key").value();
        // The insertion reports false for a key that is already there. Elements without a Key
        // attribute read as the empty text, so a second one of those counts as a duplicate too.
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key " << key;
        // This asks whether the attribute exists; an empty value passes.
        EXPECT_TRUE(text.attribute("Value")) << key;
    }
    // Titles are looked up as written in the code. Like the captions below they must match in case
    // and spacing, which is why "LEVEL " keeps its trailing space.
    for (std::string_view title : PlayerData::Titles)
        EXPECT_TRUE(keys.contains(std::string(title))) << title;
    for (const char* caption :
         {"MOVE SPEED", "MAX LOAD", "POWER GET", "Running Shoes", "Energy Drink", "Protein Powder", "Move Speed",
          "Loading Capacity", "Energy", "LEVEL ", "LEVEL-", "/min", "FULL!!!"})
        EXPECT_TRUE(keys.contains(caption)) << caption;
}

TEST(ShippedAssets, BuildInfoCarriesTheVersion) {
    const std::filesystem::path file = kAssets / "GameMain/Configs/BuildInfo.json";
    // Malformed JSON throws here, and at() below throws for an absent key; GoogleTest reports
    // either as a failure of this test.
    const nlohmann::json info = nlohmann::json::parse(hh::test::ReadFile(file));
    EXPECT_EQ(info.at("GameVersion"), "0.1.0");
    EXPECT_EQ(info.at("InternalGameVersion"), 1);
    // The addresses have to be present as strings, but their contents are not compared.
    for (const char* url : {"CheckVersionUrl", "WindowsAppUrl", "MacOSAppUrl", "IOSAppUrl", "AndroidAppUrl"})
        EXPECT_TRUE(info.at(url).is_string()) << url;
}

} // namespace
} // namespace hh::game
