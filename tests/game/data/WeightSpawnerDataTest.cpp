/*
 * Exercises the grid a spawner lays over its rectangular area and the list of cells still free in
 * it. A request takes an index off that list, turns it into a jittered position and pairs it with
 * a kind drawn by chance; giving the index back makes the cell available again. Refills also
 * measure the distance to the transforms registered for avoidance. The random generators are
 * seeded, so the sampled bounds and frequencies repeat from run to run.
 */
#include "game/data/WeightSpawnerData.h"

#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace hh::game {
namespace {

// The position is the centre of the area, so 12 by 8 spans x from 94 to 106 and z from -54 to -46.
WeightSpawnerData Area(float width, float height, float radius = 1.0f,
                       std::vector<SpawnWeightTypeEntry> entries = {{28000, 100}}) {
    WeightSpawnerData data(-1, 30002, std::move(entries), {width, height, radius});
    data.SetPosition({100, 2, -50});
    return data;
}

TEST(WeightSpawnerData, TwelveByEightWithCellsOfOneHasFiveColumnsTenRowsAndStartsColumnByColumn) {
    const WeightSpawnerData data = Area(12, 8);
    // 12 / 3 gives 4, plus one makes 5 columns. An index is row × 5 + column, so the free list
    // runs through column 0 as 0, 5 up to 45 before column 1 starts at 1.
    EXPECT_EQ(data.MaxX(), 5);
    EXPECT_EQ(data.MaxY(), 10);
    ASSERT_EQ(data.FreeCells().size(), 50u);
    const std::vector<int32_t> start(data.FreeCells().begin(), data.FreeCells().begin() + 12);
    EXPECT_EQ(start, (std::vector<int32_t>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 1, 6}));
    EXPECT_EQ(data.SpawnerInterval(), 5.0f);
    EXPECT_EQ(data.SpawnCount(), 3.0f);
}

TEST(WeightSpawnerData, ColumnsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        float width;
        int32_t maxX;
    };
    // Width / (3 × radius) of 2.5 rounds to 2, 3.5 to 4; then one more column.
    const Case cases[] = {{7.5f, 3}, {10.5f, 5}, {0.0f, 1}, {4.4f, 2}, {4.6f, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(Area(c.width, 1).MaxX(), c.maxX) << "width " << c.width;
}

TEST(WeightSpawnerData, ASpotLiesInItsCellJitteredByHalfARadiusAndInsideTheArea) {
    const WeightSpawnerData data = Area(12, 8);
    Random random(7);
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 p = data.GetSpawnPosition(7, random); // row 1, column 2: an odd row
        // Subtracting the area's minimum corner (94, -54) gives an offset that can be compared
        // with the cell's place in the grid.
        const glm::vec2 offset(p.x - (100 - 6), p.z - (-50 - 4));
        lo = glm::min(lo, offset);
        hi = glm::max(hi, offset);
        EXPECT_EQ(p.y, 2.0f);
    }
    // Column 2 lies at 2 × 3 = 6, and the odd row shifts it by 1.5 to 7.5; half a radius of jitter
    // either way gives 7 to 8. Row 1 lies at about 0.866, which gives 0.366 to 1.366.
    EXPECT_GE(lo.x, 7.0f);
    EXPECT_LE(hi.x, 8.0f);
    EXPECT_LT(lo.x, 7.1f) << "the jitter reaches the cell's edge";
    EXPECT_GT(hi.x, 7.9f);
    EXPECT_GE(lo.y, 0.366f - 1e-4f);
    EXPECT_LE(hi.y, 1.366f + 1e-4f);

    for (int i = 0; i < 200; ++i) {
        // Index 49 is row 9, column 4. Its x offset of 4 × 3 + 1.5 = 13.5 exceeds the width of 12,
        // so without the clamp it would land outside.
        const glm::vec3 corner = data.GetSpawnPosition(49, random); // past the area's far corner, clamped onto it
        EXPECT_GE(corner.x, 94.0f);
        EXPECT_LE(corner.x, 106.0f);
        EXPECT_LE(corner.z, -46.0f);
    }
}

TEST(WeightSpawnerData, KindsAreDrawnByTheirChancesAndTheFirstIsReachable) {
    Random random(11);
    const WeightSpawnerData single = Area(3, 3, 1, {{28001, 100}});
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(single.GetRandomWeightType(random), 28001);

    const WeightSpawnerData pair = Area(3, 3, 1, {{1, 1}, {2, 3}});
    std::map<int32_t, int> counts;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[pair.GetRandomWeightType(random)];
    // Chances are relative to their sum, here 1 + 3 = 4, and need not add up to 100.
    EXPECT_NEAR(double(counts[1]) / kDraws, 0.25, 0.01) << "the entry of chance 1 in 4";
    EXPECT_NEAR(double(counts[2]) / kDraws, 0.75, 0.01);

    EXPECT_EQ(Area(3, 3, 1, {}).GetRandomWeightType(random), 0) << "no kinds, no kind";
}

TEST(WeightSpawnerData, TheInitialSpawnFillsEveryCellOnce) {
    WeightSpawnerData data = Area(12, 8);
    Random random(3);
    // Copied before the request, because the request empties the list it is compared with.
    const std::vector<int32_t> cells = data.FreeCells();
    const std::vector<WeightSpawnInfo> infos = data.RequestInitSpawnWeightInfo(random);
    ASSERT_EQ(infos.size(), cells.size());
    for (size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].PositionIndex, cells[i]);
        EXPECT_EQ(infos[i].WeightTypeId, 28000);
        EXPECT_EQ(infos[i].ShowDelay, 0.0f);
    }
    EXPECT_TRUE(data.FreeCells().empty());
    EXPECT_FALSE(data.RequestOneRandomSpawnWeightInfo(3, random)) << "no free cell, no spawn";
}

TEST(WeightSpawnerData, ACellGivenBackTwiceIsListedOnce) {
    WeightSpawnerData data = Area(12, 8);
    Random random(3);
    (void)data.RequestInitSpawnWeightInfo(random);
    // A second entry for cell 7 would let two weights be spawned in the same cell.
    data.GiveBackPositionIndex(7);
    data.GiveBackPositionIndex(7);
    data.GiveBackPositionIndex(3);
    EXPECT_EQ(data.FreeCells(), (std::vector<int32_t>{7, 3}));
    const auto info = data.RequestOneRandomSpawnWeightInfo(3, random);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->PositionIndex == 7 || info->PositionIndex == 3);
    EXPECT_EQ(data.FreeCells().size(), 1u);
}

TEST(WeightSpawnerData, RefillsKeepAwayFromEveryoneStandingInTheArea) {
    World world;
    GameObject& standing = world.CreateObject("Standing");
    standing.GetTransform().SetPosition({100, 2, -50}); // the middle of the area
    WeightSpawnerData data = Area(12, 8);
    data.AvoidTransforms().push_back(&standing.GetTransform());
    Random random(5);
    int placed = 0;
    // There are more requests than the 50 cells, and a request may come back empty, so successes
    // are counted instead of expected on each turn.
    for (int i = 0; i < 200; ++i)
        if (const auto info = data.RequestOneRandomSpawnWeightInfo(3, random)) {
            ++placed;
            EXPECT_GE(glm::distance(info->Position, standing.GetTransform().Position()), 3.0f);
        }
    EXPECT_GT(placed, 20) << "the cells away from it fill";
    EXPECT_FALSE(data.FreeCells().empty()) << "the cells next to it stay free";

    // Every candidate blocked: nothing is taken.
    WeightSpawnerData tiny = Area(0, 0);
    // With no width and no height there is a single cell, clamped onto the centre where the
    // character stands. Its distance of 0 is below the 3 asked for, so the request must fail and
    // leave index 0 in the list.
    tiny.SetPosition({100, 2, -50});
    tiny.AvoidTransforms().push_back(&standing.GetTransform());
    EXPECT_FALSE(tiny.RequestOneRandomSpawnWeightInfo(3, random));
    EXPECT_EQ(tiny.FreeCells(), std::vector<int32_t>{0});

    standing.SetActive(false); // a hidden character stands nowhere
    EXPECT_TRUE(tiny.RequestOneRandomSpawnWeightInfo(3, random));
}

} // namespace
} // namespace hh::game
