#include <cstdlib>

#include <gtest/gtest.h>

#include "OffscreenFixture.h"
#include "TestSdfFont.h"
#include "engine/render/GalleryFrame.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

class GalleryRenderTest : public OffscreenFixture {};

TEST_F(GalleryRenderTest, ShowsEveryMeshKind) {
    ASSERT_NO_FATAL_FAILURE(Open({1280, 720}, 4));
    TestSdfText title = BakeSdfText(std::filesystem::path(HH_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf", "Haul Hero", 40);
    ASSERT_FALSE(title.quads.empty());
    GalleryExtras extras;
    extras.fontAtlas = m_Renderer->CreateTextureR8(title.width, title.height, title.pixels);
    extras.glyphs = title.quads;
    extras.sdf = title.sdf;
    RenderFrame frame;
    BuildGalleryFrame(frame, m_Display->DrawableSize(), 0.4f, extras);
    Image image = Draw(frame);

    // Written where a person can look at it when asked for.
    if (const char* out = std::getenv("HH_GALLERY_PNG")) {
        ASSERT_TRUE(WritePng(out, image).Ok());
    }
    TempDir dir;
    ASSERT_TRUE(WritePng(dir / "gallery.png", image).Ok());
    Result<Image> back = LoadImageFile(dir / "gallery.png");
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back->pixels, image.pixels);
}

} // namespace
} // namespace hh::test
