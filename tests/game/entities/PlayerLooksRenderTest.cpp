#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SaveWriter.h"
#include "support/PixelHue.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::game {
namespace {

/// Hue band of the player's shirt.
constexpr float kShirtFrom = 205.0f, kShirtTo = 222.0f;

/// The first level two seconds in, with the player's saved Strength, and the shirt pixels in the middle of the view.
int ShirtPixelsAtTheCentre(int64_t strength) {
    hh::test::TempDir data;
    {
        auto store = SaveStore::Open(data / "save.db");
        EXPECT_TRUE(store) << store.ErrorMessage();
        SaveWriter player = store->Write("Player");
        player.SetInt64("UserGameData.Strength", strength);
        EXPECT_TRUE(player.Commit());
    }
    const std::filesystem::path shot = data / "player.png";
    const hh::test::ProgramRun run = hh::test::RunProgram(
        {"--screenshot", shot.string(), "--at", "2", "--size", "640x360", "--data-dir", data.Path().string()},
        {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Result<PixelImage> image = LoadImageFile(shot);
    EXPECT_TRUE(image) << image.ErrorMessage();
    if (!image)
        return 0;
    // The follow camera keeps the player in the middle third of the view.
    return hh::test::HueCount(*image, kShirtFrom, kShirtTo, image->width / 3, image->height / 4,
                              image->width * 2 / 3, image->height * 3 / 4);
}

TEST(PlayerLooks, ThePlayerStandsInTheMiddleOfTheViewAndGrowsWithStrength) {
    const int small = ShirtPixelsAtTheCentre(1);
    EXPECT_GT(small, 20) << "the player's shirt is in the middle of the view";
    const int big = ShirtPixelsAtTheCentre(1000);
    EXPECT_GT(big, small * 3) << "strength 1000 makes the body 2.5 times as tall";
}

} // namespace
} // namespace hh::game
