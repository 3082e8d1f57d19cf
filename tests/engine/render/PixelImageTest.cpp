/*
 * Writes and reads images through a temporary directory. One test shows that a PNG round trip
 * changes no byte; the others show that failures come back as a status or result whose message
 * names the file.
 */
#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "support/TempDir.h"

namespace hh {
namespace {

TEST(PixelImage, PngRoundTripKeepsEveryByte) {
    test::TempDir dir;
    PixelImage image{3, 2, {}};
    // 3 x 2 pixels of 4 channels take 24 bytes, with values from 0 to 230, so none wraps around.
    for (int i = 0; i < 24; ++i)
        image.pixels.push_back(static_cast<uint8_t>(i * 10));
    // The folders deep/er are not created here, so WritePng has to make them.
    ASSERT_TRUE(WritePng(dir / "deep" / "er" / "out.png", image).Ok());
    Result<PixelImage> back = LoadImageFile(dir / "deep" / "er" / "out.png");
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    // Rows are stored one after another: pixel (2, 1) is number 1 * 3 + 2 = 5, so its bytes start
    // at 20 and hold 200 onwards.
    EXPECT_EQ(back->At(2, 1), glm::u8vec4(200, 210, 220, 230));
}

TEST(PixelImage, LoadErrorsNameTheFileAndTheReason) {
    test::TempDir dir;
    test::WriteFile(dir / "junk.png", "not an image at all");
    // A directory in place of a file also counts as not found.
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "absent.png", "not found"},
        {dir / "junk.png", "cannot decode"},
        {dir.Path(), "not found"},
    };
    for (const auto& [file, reason] : cases) {
        Result<PixelImage> image = LoadImageFile(file);
        ASSERT_FALSE(image.Ok()) << file;
        EXPECT_NE(image.ErrorMessage().find(file.string()), std::string::npos) << image.ErrorMessage();
        EXPECT_NE(image.ErrorMessage().find(reason), std::string::npos) << image.ErrorMessage();
    }
}

TEST(PixelImage, WriteIntoAnUnwritablePlaceFails) {
    test::TempDir dir;
    // A plain file where a folder is needed blocks the write whatever the user's permissions.
    test::WriteFile(dir / "file", "x");
    PixelImage image{1, 1, {1, 2, 3, 4}};
    Status status = WritePng(dir / "file" / "below.png", image);
    EXPECT_FALSE(status.Ok());
    EXPECT_NE(status.ErrorMessage().find("below.png"), std::string::npos);
}

} // namespace
} // namespace hh
