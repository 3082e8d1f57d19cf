#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/PixelImage.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

struct ScreenshotCase {
    const char* quality;
    const char* reported; ///< what the run says it drew with
};

// A screenshot has no frame budget, so "auto" keeps the high settings even on a CPU rasteriser.
TEST(ProgramScreenshot, WritesTheGalleryWithNoDisplayAtTheAskedQuality) {
    for (const ScreenshotCase& c : {ScreenshotCase{"auto", "high"}, {"high", "high"}, {"fast", "fast"}}) {
        TempDir data;
        const std::filesystem::path shot = data / "shot.png", report = data / "r.json";
        const ProgramRun run =
            RunProgram({"--gallery", "--screenshot", shot.string(), "--at", "1", "--size", "480x270", "--quality",
                        c.quality, "--data-dir", data.Path().string(), "--report", report.string()},
                       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        ASSERT_EQ(run.exitCode, 0) << c.quality << "\n" << run.output;
        Result<PixelImage> image = LoadImageFile(shot);
        ASSERT_TRUE(image) << image.ErrorMessage();
        EXPECT_EQ(image->width, 480);
        EXPECT_EQ(image->height, 270);
        std::set<uint32_t> colours; // a lit scene and a UI panel, not a cleared screen
        for (int y = 0; y < image->height; y += 9)
            for (int x = 0; x < image->width; x += 9) {
                glm::u8vec4 p = image->At(x, y);
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 50u) << c.quality;
        const nlohmann::json parsed = nlohmann::json::parse(ReadFile(report));
        EXPECT_EQ(parsed["graphics"]["quality"], c.reported) << c.quality;
        EXPECT_NE(parsed["graphics"]["backend"], "SDL window");
    }
}

} // namespace
} // namespace hh::test
