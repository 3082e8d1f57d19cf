/*
 * Exercises the renderer that draws nothing but still keeps the books: frame and content counts,
 * texture ids and sizes, a mesh library, and a placeholder for textures that fail to load. Code
 * that runs without a graphics device can therefore rely on the same answers.
 */
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/GalleryFrame.h"
#include "engine/render/NullRenderer.h"
#include "support/TempDir.h"

namespace hh {
namespace {

TEST(NullRenderer, CountsWhatItIsGivenAndDrawsNothing) {
    NullRenderer renderer;
    RenderFrame frame;
    BuildGalleryFrame(frame, {640, 360});
    renderer.Render(frame);
    renderer.Render(frame);
    const RenderStats& stats = renderer.Stats();
    // Frames add up over Render calls, while the instance count describes the latest frame: two
    // renders of the same frame do not double it.
    EXPECT_EQ(stats.frames, 2);
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.instances, static_cast<int>(frame.meshes.size()));
    EXPECT_GE(stats.instances, kBuiltinMeshCount);
    EXPECT_EQ(stats.ribbons, 1);
    EXPECT_GT(stats.particles, 0);
    EXPECT_EQ(stats.overlayCommands, static_cast<int>(frame.overlay.Commands().size()));
    // An empty frame resets the instances to 0 but still counts as the third frame.
    frame.Clear();
    renderer.Render(frame);
    EXPECT_EQ(renderer.Stats().instances, 0);
    EXPECT_EQ(renderer.Stats().frames, 3);
}

TEST(NullRenderer, TexturesGetIdsAndSizesLikeARealBackend) {
    NullRenderer renderer;
    // One byte per pixel, so six bytes serve both the 3 x 2 and the 2 x 3 texture.
    const uint8_t pixels[6] = {};
    TextureId a = renderer.CreateTextureR8(3, 2, pixels);
    TextureId b = renderer.CreateTextureR8(2, 3, pixels);
    EXPECT_NE(a, b);
    EXPECT_NE(a, renderer.PlaceholderTexture());
    EXPECT_EQ(renderer.TextureSize(b), glm::ivec2(2, 3));
    MeshData tri;
    tri.vertices = {{{0, 0, 0}}, {{1, 0, 0}}, {{0, 1, 0}}};
    tri.indices = {0, 1, 2};
    EXPECT_EQ(renderer.Meshes().Add(tri), static_cast<MeshId>(kBuiltinMeshCount + 1));
}

TEST(NullRenderer, MissingTextureFileIsReportedByName) {
    NullRenderer renderer;
    test::TempDir dir;
    ::testing::internal::CaptureStderr();
    // A missing file is no hard failure: the caller gets the placeholder, and only the log tells
    // which file was absent.
    TextureId id = renderer.LoadTexture(dir / "ui" / "missing_button.png");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, renderer.PlaceholderTexture());
    EXPECT_NE(log.find("missing_button.png"), std::string::npos) << log;
}

} // namespace
} // namespace hh
