#include <gtest/gtest.h>

#include "support/OffscreenFixture.h"

namespace hh::test {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};

class GlOverlayPassRenderTest : public OffscreenFixture {
protected:
    TextureId White() {
        const uint8_t white[] = {255, 255, 255, 255};
        return m_Renderer->CreateTextureRgba8(1, 1, white);
    }
};

// Plain shapes and textured ones alternate as panels and icons do: a shape that overlaps nothing drawn since an
// earlier draw of its kind joins it, one that does stays after what it overlaps.
TEST_F(GlOverlayPassRenderTest, ShapesJoinEarlierDrawsOnlyPastWhatTheyDoNotOverlap) {
    const TextureId texture = White();
    DrawList2D list;
    Paint2D blue;
    blue.colour = kBlue;
    list.AddRect({10, 10, 60, 60}, kRed);                              // plain
    list.AddImage({40, 40, 60, 60}, texture, {0, 0, 1, 1}, blue);      // textured, over the red
    list.AddRect({200, 10, 60, 60}, kGreen);                          // plain, clear of the blue: joins the red
    list.AddRect({80, 80, 40, 40}, kGreen);                           // plain, over the blue: after it
    list.AddImage({-500, 10, 60, 60}, texture, {0, 0, 1, 1}, blue);    // off the target: not drawn at all
    DrawOverlay(DrawList2D());
    const RenderStats scene = m_Renderer->Stats();
    const PixelImage image = DrawOverlay(list);
    EXPECT_EQ(m_Renderer->Stats().drawCalls - scene.drawCalls, 3) << "red and the first green share a draw";
    EXPECT_EQ(m_Renderer->Stats().triangles - scene.triangles, 8) << "four quads: the one off the target is left out";
    const glm::u8vec4 overlapBlueGreen = image.At(90, 90);
    EXPECT_GT(overlapBlueGreen.g, 250) << "green stays over the blue it came after";
    EXPECT_LT(overlapBlueGreen.b, 5);
    EXPECT_GT(image.At(50, 50).b, 250) << "blue stays over the red";
    EXPECT_GT(image.At(230, 40).g, 250);
}

// A button's shadow under its opaque body, at a fractional place so its rim is soft: trimmed, only the band and the
// rim the body leaves are shaded, and the picture is the one the whole shadow gives. The first button and the second
// shadow, the same size one above the other, are no such pair and stay whole.
TEST_F(GlOverlayPassRenderTest, TrimmedShadowsDrawLessAndLookTheSame) {
    DrawList2D list;
    list.AddRect({0, 0, 320, 240}, glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
    for (const float y : {20.0f, 120.0f}) {
        Paint2D shadow;
        shadow.colour = glm::vec4(0.1f, 0.0f, 0.0f, 1.0f);
        shadow.cornerRadius = 24.0f;
        list.AddRect({40.5f, y + 6.0f, 240.0f, 80.0f}, shadow);
        Paint2D body = shadow;
        body.colour = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
        body.gradient = Gradient2D::Vertical;
        body.gradientColour = glm::vec4(1.0f, 0.5f, 0.1f, 1.0f);
        list.AddRect({40.5f, y, 240.0f, 80.0f}, body);
    }
    const PixelImage whole = DrawOverlay(list);
    const int wholeInstances = static_cast<int>(m_Renderer->Stats().triangles / 2);
    GlRendererConfig config;
    config.trimHiddenOverlay = true;
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    const PixelImage trimmed = DrawOverlay(list);
    EXPECT_EQ(m_Renderer->Stats().triangles / 2, wholeInstances + 8) << "each shadow in five parts";
    int worst = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const glm::ivec4 d = glm::abs(glm::ivec4(whole.At(x, y)) - glm::ivec4(trimmed.At(x, y)));
            worst = std::max({worst, d.r, d.g, d.b});
        }
    EXPECT_LE(worst, 1) << "the trimmed shadow looks as the whole one";
    EXPECT_LT(trimmed.At(160, 103).r, 60) << "the shadow still shows under the body";
}

} // namespace
} // namespace hh::test
