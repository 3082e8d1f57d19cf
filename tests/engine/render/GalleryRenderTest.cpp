/*
 * Draws the gallery frame offscreen and checks the result: one test writes the picture as a PNG
 * and reads it back, the other takes the meshes out one at a time and looks for the change. Each
 * test opens its own display first, since m_Display and m_Renderer are used to build and draw the
 * frame.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/OffscreenFixture.h"
#include "TestSdfFont.h"
#include "engine/render/GalleryFrame.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

class GalleryRenderTest : public OffscreenFixture {};

TEST_F(GalleryRenderTest, WritesThePictureAsPng) {
    ASSERT_NO_FATAL_FAILURE(Open({1280, 720}, 4));
    TestSdfText title = BakeSdfText(std::filesystem::path(HH_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf", "Haul Hero", 40);
    ASSERT_FALSE(title.quads.empty());
    GalleryExtras extras;
    extras.fontAtlas = m_Renderer->CreateTextureR8(title.width, title.height, title.pixels);
    extras.glyphs = title.quads;
    extras.sdf = title.sdf;
    RenderFrame frame;
    BuildGalleryFrame(frame, m_Display->DrawableSize(), 0.4f, extras);
    PixelImage image = Draw(frame);

    // Written where a person can look at it when asked for.
    if (const char* out = std::getenv("HH_GALLERY_PNG")) {
        ASSERT_TRUE(WritePng(out, image).Ok());
    }
    TempDir dir;
    ASSERT_TRUE(WritePng(dir / "gallery.png", image).Ok());
    Result<PixelImage> back = LoadImageFile(dir / "gallery.png");
    ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST_F(GalleryRenderTest, EveryMeshKindShows) {
    ASSERT_NO_FATAL_FAILURE(Open({640, 360}, 1));
    RenderFrame full;
    BuildGalleryFrame(full, m_Display->DrawableSize());
    // The 2D overlay goes, so that it cannot cover a mesh's spot and hide the difference.
    full.overlay.Clear();
    PixelImage all = Draw(full);
    std::span<const glm::vec3> positions = GalleryMeshPositions();
    for (size_t kind = 0; kind < positions.size(); ++kind) {
        // Without this shape, its spot on screen must look different.
        RenderFrame without = full;
        // Mesh ids start at 1, so kind 0 is id 1. The position is matched too, which keeps other
        // instances of the same mesh in the frame.
        std::erase_if(without.meshes, [&](const MeshInstance& m) {
            return m.mesh == static_cast<MeshId>(kind + 1) && glm::vec3(m.world[3]) == positions[kind];
        });
        ASSERT_EQ(without.meshes.size() + 1, full.meshes.size()) << "mesh kind " << kind + 1;
        PixelImage image = Draw(without);
        glm::vec3 at = full.camera.WorldToScreen(positions[kind]);
        glm::ivec4 a(all.At(int(at.x), int(at.y))), b(image.At(int(at.x), int(at.y)));
        // The largest change in one channel decides: (200, 100, 50) against (190, 130, 50) gives
        // 30 and passes.
        int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        EXPECT_GT(difference, 20) << "mesh kind " << kind + 1 << " does not show";
    }
}

} // namespace
} // namespace hh::test
