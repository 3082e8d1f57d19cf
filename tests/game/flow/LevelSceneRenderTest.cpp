#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "engine/storage/SaveReader.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SaveWriter.h"
#include "support/PixelHue.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

using hh::test::HueShare;

/// The first level three seconds in, as the follow camera shows it, from a data dir the test may have prepared.
PixelImage Screenshot(const hh::test::TempDir& data, const std::string& size = "640x360") {
    const std::filesystem::path shot = data / "level.png";
    const hh::test::ProgramRun run = hh::test::RunProgram(
        {"--screenshot", shot.string(), "--at", "3", "--size", size, "--data-dir", data.Path().string()},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Result<PixelImage> image = LoadImageFile(shot);
    EXPECT_TRUE(image) << image.ErrorMessage();
    return image ? std::move(*image) : PixelImage{};
}

TEST(LevelScene, TheFollowCameraSeesTheFourZonesAndWeightsWaitingInTheSpawnerAreas) {
    hh::test::TempDir data;
    const PixelImage image = Screenshot(data);
    ASSERT_EQ(image.width, 640);
    struct Zone {
        const char* name;
        float from, to; ///< hue band of its pad
    };
    for (const Zone& zone : {Zone{"workout (orange)", 18, 36}, Zone{"battery (yellow)", 44, 56},
                             Zone{"next level (sky blue)", 188, 205}, Zone{"partners (violet)", 250, 290}})
        EXPECT_GT(HueShare(image, zone.from, zone.to), 0.005f) << zone.name;
    EXPECT_GT(HueShare(image, 80, 130), 0.2f) << "mostly the meadow's ground";

    // The two nearer spawner areas lie in the far band of the view, on a grey-blue gym floor: what is coloured there
    // (neither floor nor meadow) is the weights waiting on it.
    int coloured = 0, all = 0;
    for (int y = image.height / 8; y < image.height / 4; ++y)
        for (int x = 0; x < image.width; ++x) {
            const bool overArea = (x >= image.width / 8 && x < image.width * 7 / 16) ||
                                  (x >= image.width * 9 / 16 && x < image.width * 7 / 8);
            if (!overArea)
                continue;
            const float h = hh::test::Hue(image.At(x, y));
            coloured += h >= 0.0f && !(h >= 80.0f && h < 130.0f);
            ++all;
        }
    EXPECT_GT(static_cast<float>(coloured) / static_cast<float>(all), 0.12f) << "weights wait in the spawner areas";
}

/// Share of the rows [y0, y1) (every other pixel each way) whose hue lies in [from, to).
float BandHueShare(const PixelImage& image, int y0, int y1, float from, float to) {
    int inside = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = 0; x < image.width; x += 2, ++all) {
            const float h = hh::test::Hue(image.At(x, y));
            inside += h >= from && h < to;
        }
    return static_cast<float>(inside) / static_cast<float>(all);
}

// Held upright, the screen shows the island around the player, not the whole map over a third of empty sea.
TEST(LevelScene, APortraitScreenIsFilledWithTheLevelAroundThePlayer) {
    hh::test::TempDir data;
    const PixelImage image = Screenshot(data, "360x640");
    ASSERT_EQ(image.height, 640);
    const float seaBelow = BandHueShare(image, image.height * 3 / 4, image.height, 170, 200);
    EXPECT_LT(seaBelow, 0.35f) << "the bottom quarter is mostly sea";
    EXPECT_GT(BandHueShare(image, image.height / 2, image.height, 80, 130), 0.3f) << "the meadow around the player";
}

TEST(LevelScene, TheNextLevelsGroundIsNotTheMeadowsColour) {
    hh::test::TempDir data;
    {
        auto store = SaveStore::Open(data / "save.db");
        ASSERT_TRUE(store) << store.ErrorMessage();
        SaveWriter player = store->Write("Player");
        player.SetInt32("UserGameData.Level", 1);
        ASSERT_TRUE(player.Commit());
    }
    const PixelImage image = Screenshot(data);
    EXPECT_LT(HueShare(image, 80, 130), 0.05f) << "no meadow green on level 2";
    EXPECT_GT(HueShare(image, 25, 62), 0.2f) << "a sandy ground";
}

} // namespace
} // namespace hh::game
