/*
 * Checks how the spawner lays out a hexagonal grid of cells, fills it when enabled and refills
 * freed cells at intervals. Enable creates a spawner of a given size, and the entity rig collects
 * the power-ups it asks for in requestedRewardItems. The tests compare those requests with
 * positions worked out from the grid, give cells back, and let time run to reach the next attempt.
 * The last test builds spawners from scene text, with good and bad settings.
 */
#include "game/entities/RewardItemSpawnerNormal.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "game/entities/RewardItemComponents.h"
#include "game/entities/ShownEntityRig.h"

namespace hh::game {
namespace {

struct RewardSpawnerFixture : test::ShownEntityRig {
    // The scene test instantiates a spawner by its type name, which has to be in the registry by
    // then.
    RewardSpawnerFixture() { RegisterRewardItemComponents(world.Registry()); }

    /// A spawner at position over a width × height area, enabled at once.
    RewardItemSpawnerNormal& Enable(float width, float height, float radius, glm::vec3 position = {10, 0.5f, -20}) {
        GameObject& object = world.CreateObject("PowerUps");
        // The object stays inactive until its size is set, because the spawner fills its grid at
        // the moment it is enabled. Otherwise it would do so with the wrong size.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& spawner = object.AddComponent<RewardItemSpawnerNormal>();
        spawner.SetSize({width, height, radius});
        object.SetActive(true);
        return spawner;
    }
};

TEST_F(RewardSpawnerFixture, GridColumnsRoundHalvesToEvenAndRowsFloor) {
    struct Case {
        float width, height, radius;
        int32_t maxX, maxY;
    };
    // Columns are 3 radii apart and rows 0.866 radii, with one added for the cell at the start.
    // Width 7.5 gives 2.5, rounded to the even 2, so 3 columns; 10.5 gives 3.5, rounded to 4, so
    // 5. Height 0.86 falls just short of one row step and gives 1 row, while 0.9 gives 2.
    const Case cases[] = {{30, 10, 2, 6, 6}, {7.5f, 1, 1, 3, 2}, {10.5f, 1, 1, 5, 2},
                          {0, 0, 1, 1, 1},   {8, 0.86f, 1, 4, 1}, {8, 0.9f, 1, 4, 2}};
    for (const Case& c : cases) {
        RewardItemSpawnerNormal& spawner = Enable(c.width, c.height, c.radius);
        EXPECT_EQ(spawner.GetMaxX(), c.maxX) << c.width << " wide, radius " << c.radius;
        EXPECT_EQ(spawner.GetMaxY(), c.maxY) << c.height << " high, radius " << c.radius;
    }
}

TEST_F(RewardSpawnerFixture, EnabledItFillsEveryCellOfAHexGridInsideItsArea) {
    const glm::vec3 p(10, 0.5f, -20);
    const RewardItemSpawnerNormal& spawner = Enable(30, 10, 2, p);
    ASSERT_EQ(requestedRewardItems.size(), 36u);
    EXPECT_TRUE(spawner.FreeCells().empty()) << "every cell is taken";
    std::set<int32_t> ids;
    for (size_t i = 0; i < requestedRewardItems.size(); ++i) {
        const RewardItemData& item = *requestedRewardItems[i];
        ids.insert(item.Id());
        EXPECT_GE(item.TypeId(), 50100);
        EXPECT_LE(item.TypeId(), 50102);
        EXPECT_EQ(item.RewardTypeId(), item.TypeId() - 50099) << "the record reads its row";
        // Cells are handed out column by column; cell i + j × 6 sits at column i, row j.
        const int index = static_cast<int>((i % 6) * 6 + i / 6);
        // A cell's index is its column plus 6 times its row. Request i = 1 has index 6, which is
        // column 0, row 1; request i = 6 has index 1, which is column 1, row 0.
        const int column = index % 6, row = index / 6;
        // Odd rows are shifted by 3, half the column step of 6, which makes the grid hexagonal.
        const float nominalX = static_cast<float>(column) * 6.0f + (row % 2 == 1 ? 3.0f : 0.0f);
        const float nominalZ = static_cast<float>(row) * 0.866f * 2.0f;
        // The area is centred on the spawner, so adding half its width and half its height moves
        // the origin to the corner, where cell 0 lies. The height runs along z.
        const glm::vec3 local = item.Position() - p + glm::vec3(15, 0, 5);
        EXPECT_FLOAT_EQ(item.Position().y, p.y);
        EXPECT_GE(local.x, 0.0f);
        EXPECT_LE(local.x, 30.0f);
        EXPECT_GE(local.z, 0.0f);
        EXPECT_LE(local.z, 10.0f);
        // An item may lie up to 1 away from its cell's centre. Column 5 starts at x = 30, so its
        // items can be pulled inwards by more than that and are held to the area's limits alone.
        if (nominalX + 1.0f <= 30.0f) { // cells past the edge are pulled back inside it
            EXPECT_NEAR(local.x, nominalX, 1.0f + 1e-4f) << "cell " << index;
        }
        // No such exception is needed along z: the last row is at 5 × 1.732 = 8.66, and 1 more
        // still fits within 10.
        EXPECT_NEAR(local.z, nominalZ, 1.0f + 1e-4f) << "cell " << index;
    }
    EXPECT_EQ(ids.size(), 36u) << "each power-up has its own serial id";
}

TEST_F(RewardSpawnerFixture, AFullGridSpawnsNothingButStillMovesItsClock) {
    RewardItemSpawnerNormal& spawner = Enable(30, 10, 2);
    // The 36 requests made on enabling are dropped, so that what follows counts later attempts
    // alone.
    requestedRewardItems.clear();
    TickSeconds(20.5f);
    EXPECT_TRUE(requestedRewardItems.empty());
    EXPECT_GT(spawner.SpawnTime(), 20.0);
}

TEST_F(RewardSpawnerFixture, AGivenBackCellIsRefilledAtTheNextAttempt) {
    RewardItemSpawnerNormal& spawner = Enable(30, 10, 2);
    requestedRewardItems.clear();
    // The same cell is given back twice on purpose. A second entry would let two power-ups land in
    // one place.
    spawner.GiveBackPositionIndex(7);
    spawner.GiveBackPositionIndex(7);
    EXPECT_EQ(spawner.FreeCells(), std::vector<int32_t>{7}) << "a cell already free is listed once";
    // The two waits straddle the 20 s interval: 19.9 s is too early, and 20.1 s is past it.
    TickSeconds(19.9f);
    EXPECT_TRUE(requestedRewardItems.empty()) << "nothing before the interval has passed";
    TickSeconds(0.2f);
    ASSERT_EQ(requestedRewardItems.size(), 1u);
    const glm::vec3 local = requestedRewardItems[0]->Position() - glm::vec3(10, 0.5f, -20) + glm::vec3(15, 0, 5);
    // 7 % 6 = 1 gives column 1 at x = 6, and 7 / 6 = 1 gives row 1, which is odd and adds 3.
    EXPECT_NEAR(local.x, 6.0f + 3.0f, 1.0f + 1e-4f) << "cell 7: column 1, odd row 1";
    EXPECT_NEAR(local.z, 1.732f, 1.0f + 1e-4f);
    EXPECT_TRUE(spawner.FreeCells().empty());
    // Another interval passes, but the refilled cell is no longer free, so the count stays at 1.
    TickSeconds(21.0f);
    EXPECT_EQ(requestedRewardItems.size(), 1u);
}

TEST_F(RewardSpawnerFixture, SpawnCountCellsPerAttempt) {
    RewardItemSpawnerNormal& spawner = Enable(30, 10, 2);
    spawner.SetSpawnCount(2.5f);
    requestedRewardItems.clear();
    // Four cells are free, one more than an attempt can fill at this spawn count, so the limit
    // comes from the count and not from a lack of cells.
    for (int32_t index : {1, 2, 3, 4})
        spawner.GiveBackPositionIndex(index);
    TickSeconds(20.1f);
    EXPECT_EQ(requestedRewardItems.size(), 3u) << "k = 0, 1, 2 while k < 2.5";
    EXPECT_EQ(spawner.FreeCells().size(), 1u);
}

TEST_F(RewardSpawnerFixture, ScenesConfigureItAndBadSizesAreErrorsNamingTheKey) {
    auto scene = ObjectTemplate::Parse(R"({"name": "PowerUps", "position": [0, 0, 0], "components": [
        {"type": "RewardItemSpawnerNormal", "width": 12, "height": 4, "cellRadius": 2, "spawnerInterval": 5,
         "spawnCount": 2}]})",
                                       "level.scene.json");
    ASSERT_TRUE(scene) << scene.ErrorMessage();
    auto built = scene->Instantiate(world);
    ASSERT_TRUE(built) << built.ErrorMessage();
    const auto* spawner = (*built)->GetComponent<RewardItemSpawnerNormal>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->SpawnerInterval(), 5.0f);
    EXPECT_FLOAT_EQ(spawner->SpawnCount(), 2.0f);
    // Width 12 over a step of 6 gives 2 + 1 = 3 columns. Height 4 over 1.732 gives 2.3, floored to
    // 2, so 3 rows.
    EXPECT_EQ(requestedRewardItems.size(), 9u) << "3 columns × 3 rows, filled as it is enabled";

    // The four cases are a zero radius, a negative width, text in place of a number, and a key the
    // spawner does not know; its own key is cellRadius.
    for (const char* bad : {R"("cellRadius": 0)", R"("width": -1)", R"("spawnCount": "many")", R"("radius": 2)"}) {
        const std::string text = std::string(R"({"name": "Bad", "components": [{"type": "RewardItemSpawnerNormal", )") +
                                 bad + "}]}";
        // Parsing succeeds even with bad values, because the component's settings are checked when
        // the template is instantiated.
        auto parsed = ObjectTemplate::Parse(text, "bad.scene.json");
        ASSERT_TRUE(parsed) << parsed.ErrorMessage();
        auto failed = parsed->Instantiate(world);
        ASSERT_FALSE(failed) << bad;
        EXPECT_NE(failed.ErrorMessage().find("bad.scene.json"), std::string::npos) << failed.ErrorMessage();
        // Takes the key from between the first two quotes: in "cellRadius": 0 the closing quote is
        // at index 11, so 10 characters are copied from index 1.
        const std::string key = std::string(bad).substr(1, std::string(bad).find('"', 1) - 1);
        EXPECT_NE(failed.ErrorMessage().find(key), std::string::npos) << failed.ErrorMessage();
    }
}

} // namespace
} // namespace hh::game
