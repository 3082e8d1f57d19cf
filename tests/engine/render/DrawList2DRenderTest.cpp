/*
 * Records small 2D command lists, draws them over the offscreen target and judges the picture that
 * comes back. The tests start from BlackScreen, add the shapes under test in painting order and
 * hand the list to DrawOverlay. The image is then read in two ways: single pixels chosen well
 * inside or outside a shape, and Coverage, which sums brightness so that an area can be compared
 * with its formula.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "support/OffscreenFixture.h"
#include "TestSdfFont.h"

namespace hh::test {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// A half-covered edge pixel is neither white nor black here, so the tests sample away from soft
// edges. Alpha is not looked at.
bool IsWhite(glm::u8vec4 p) { return p.r > 250 && p.g > 250 && p.b > 250; }
bool IsBlack(glm::u8vec4 p) { return p.r < 5 && p.g < 5 && p.b < 5; }

/// Counts pixels inside `rect` weighted by brightness, so anti-aliased edges count by how much they cover.
float Coverage(const PixelImage& image, Rect2D rect) {
    // The red channel stands for brightness, which holds while the shape is white on black.
    float sum = 0.0f;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            sum += image.At(x, y).r / 255.0f;
    return sum;
}

class DrawList2DRenderTest : public OffscreenFixture {
protected:
    DrawList2D BlackScreen() {
        DrawList2D list;
        // The opaque rect spans the whole 320 by 240 target, so nothing behind the list can add to
        // Coverage.
        list.AddRect({0, 0, 320, 240}, kBlack);
        return list;
    }
};

struct FillCase {
    const char* name;
    Fill2D fill;
    float fraction;
    glm::ivec2 kept;    ///< A pixel the fill keeps.
    glm::ivec2 removed; ///< A pixel it clips away.
};

TEST_F(DrawList2DRenderTest, FillAmountClipsTheRect) {
    const Rect2D rect{60, 40, 200, 160}; // centre (160, 120)
    // The rect spans x 60 to 260 and y 40 to 200, with y growing downwards. A quarter from the
    // left keeps x 60 to 110, so 70 stays and 150 goes. The radial fill starts at the top: a
    // clockwise quarter keeps the upper right, and three quarters lose just the upper left. None
    // ignores its amount of 0.1, so its removed pixel has to lie outside the rect.
    const FillCase cases[] = {
        {"horizontal from left", {FillMethod::Horizontal, 0.25f, false}, 0.25f, {70, 120}, {150, 120}},
        {"horizontal from right", {FillMethod::Horizontal, 0.25f, true}, 0.25f, {250, 120}, {170, 120}},
        {"vertical from bottom", {FillMethod::Vertical, 0.5f, false}, 0.5f, {160, 190}, {160, 50}},
        {"vertical from top", {FillMethod::Vertical, 0.25f, true}, 0.25f, {160, 45}, {160, 150}},
        {"radial clockwise", {FillMethod::Radial360, 0.25f, false}, 0.25f, {200, 80}, {120, 80}},
        {"radial counter-clockwise", {FillMethod::Radial360, 0.25f, true}, 0.25f, {120, 80}, {200, 80}},
        {"radial three quarters", {FillMethod::Radial360, 0.75f, false}, 0.75f, {120, 160}, {120, 80}},
        {"none", {FillMethod::None, 0.1f, false}, 1.0f, {255, 195}, {0, 0}},
    };
    for (const FillCase& c : cases) {
        DrawList2D list = BlackScreen();
        Paint2D paint;
        paint.colour = kWhite;
        paint.fill = c.fill;
        list.AddRect(rect, paint);
        PixelImage image = DrawOverlay(list);
        float area = rect.width * rect.height;
        // One column of the rect is 160 / 32000 = 0.005 of its area, so a horizontal fill may end
        // two columns off at most.
        EXPECT_NEAR(Coverage(image, rect) / area, c.fraction, 0.01f) << c.name;
        EXPECT_TRUE(IsWhite(image.At(c.kept.x, c.kept.y))) << c.name;
        EXPECT_TRUE(IsBlack(image.At(c.removed.x, c.removed.y))) << c.name;
    }
}

TEST_F(DrawList2DRenderTest, FillWorksOnTexturedRoundedRects) {
    const uint8_t white[] = {255, 255, 255, 255};
    TextureId texture = m_Renderer->CreateTextureRgba8(1, 1, white);
    DrawList2D list = BlackScreen();
    Paint2D paint;
    paint.cornerRadius = 20.0f;
    paint.fill = {FillMethod::Horizontal, 0.5f, false};
    list.AddImage({60, 40, 200, 160}, texture, {0, 0, 1, 1}, paint);
    PixelImage image = DrawOverlay(list);
    EXPECT_TRUE(IsWhite(image.At(100, 120)));
    EXPECT_TRUE(IsBlack(image.At(220, 120)));
    // The pixel's centre lies 18.5 from the corner circle's centre on both axes, about 26 away and
    // past the radius of 20.
    EXPECT_TRUE(IsBlack(image.At(61, 41))) << "corner is rounded off";
}

TEST_F(DrawList2DRenderTest, RoundedRectLeavesItsCornersEmpty) {
    DrawList2D list = BlackScreen();
    list.AddRoundedRect({60, 40, 200, 160}, 30.0f, kWhite);
    PixelImage image = DrawOverlay(list);
    EXPECT_TRUE(IsBlack(image.At(61, 41)));
    EXPECT_TRUE(IsBlack(image.At(258, 198)));
    EXPECT_TRUE(IsWhite(image.At(160, 120)));
    EXPECT_TRUE(IsWhite(image.At(160, 41))) << "the straight edge stays filled";
    // The cut corners are a square of side 60 less a circle: (4 - pi) * 900 is about 773 of 32000
    // pixels. The tolerance is about 156, so square corners would fail.
    float expected = 200.0f * 160.0f - (4.0f - 3.14159265f) * 30.0f * 30.0f;
    EXPECT_NEAR(Coverage(image, {60, 40, 200, 160}), expected, expected * 0.005f);
}

TEST_F(DrawList2DRenderTest, CircleCoversItsArea) {
    DrawList2D list = BlackScreen();
    list.AddCircle({160, 120}, 50.0f, kWhite);
    PixelImage image = DrawOverlay(list);
    // The box leaves ten pixels round the circle, so paint spilling past the radius counts too.
    EXPECT_NEAR(Coverage(image, {100, 60, 120, 120}), 3.14159265f * 2500.0f, 3.14159265f * 2500.0f * 0.005f);
    EXPECT_TRUE(IsBlack(image.At(112, 72)));
}

TEST_F(DrawList2DRenderTest, BorderAndGradientColourTheRightPlaces) {
    DrawList2D list = BlackScreen();
    list.AddGradient({0, 0, 320, 100}, {1, 0, 0, 1}, {0, 0, 1, 1}, Gradient2D::Horizontal);
    Paint2D bordered;
    bordered.colour = kWhite;
    bordered.borderWidth = 6.0f;
    bordered.borderColour = {0, 1, 0, 1};
    list.AddRect({100, 130, 120, 100}, bordered);
    PixelImage image = DrawOverlay(list);
    EXPECT_GT(image.At(5, 50).r, 240);
    EXPECT_GT(image.At(315, 50).b, 240);
    // Colours mix in their stored values, giving 128 halfway; a mix in linear light would come out
    // near 188.
    glm::u8vec4 middle = image.At(160, 50);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
    glm::u8vec4 border = image.At(102, 180);
    EXPECT_GT(border.g, 240);
    EXPECT_LT(border.r, 10);
    EXPECT_TRUE(IsWhite(image.At(160, 180)));
}

TEST_F(DrawList2DRenderTest, LaterCommandsCoverEarlierAndBlend) {
    DrawList2D list = BlackScreen();
    list.AddRect({0, 0, 200, 240}, {1, 0, 0, 1});
    list.AddRect({100, 0, 220, 240}, {0, 0, 1, 0.5f});
    PixelImage image = DrawOverlay(list);
    glm::u8vec4 mixed = image.At(150, 120);
    EXPECT_NEAR(mixed.r, 128, 4);
    EXPECT_NEAR(mixed.b, 128, 4);
    // Blending alpha with the colour's factors would give 0.5 * 0.5 + 0.5 = 0.75, or 191, instead
    // of an opaque pixel.
    EXPECT_EQ(mixed.a, 255);
}

TEST_F(DrawList2DRenderTest, ScissorClipsCommands) {
    DrawList2D list = BlackScreen();
    list.PushScissor({0, 0, 160, 240});
    list.AddRect({0, 0, 320, 240}, kWhite);
    // Popped before anything is drawn: the rect has to carry the scissor that was in force when it
    // was added.
    list.PopScissor();
    PixelImage image = DrawOverlay(list);
    EXPECT_TRUE(IsWhite(image.At(100, 120)));
    EXPECT_TRUE(IsBlack(image.At(200, 120)));
}

TEST_F(DrawList2DRenderTest, SdfGlyphsHaveFillOutlineAndShadow) {
    // The "I" is a plain upright stem, so a row of pixels crosses straight edges.
    TestSdfText text = BakeSdfText(std::filesystem::path(HH_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf", "I", 64);
    ASSERT_EQ(text.quads.size(), 1u);
    TextureId atlas = m_Renderer->CreateTextureR8(text.width, text.height, text.pixels);
    // Drawn three times bigger than baked: the edge must stay sharp.
    SdfGlyphQuad glyph = text.quads[0];
    glyph.min *= 3.0f;
    glyph.max *= 3.0f;
    glm::vec2 origin = glm::vec2(160, 120) - (glyph.min + glyph.max) * 0.5f;
    SdfTextStyle style;
    style.colour = {1, 1, 1, 1};
    style.outlineColour = {1, 0, 0, 1};
    style.outlineWidth = 9.0f;
    style.shadowOffset = {40.0f, 0.0f};
    style.shadowColour = {0, 0, 1, 1};
    DrawList2D list = BlackScreen();
    list.AddGlyphs(atlas, std::span(&glyph, 1), origin, text.sdf, style);
    PixelImage image = DrawOverlay(list);
    EXPECT_TRUE(IsWhite(image.At(160, 120))) << "stem fill";
    // Walk right from the stem: white fill, then red outline, then the blue shadow, then background.
    int x = 160;
    while (x < 319 && IsWhite(image.At(x, 120)))
        ++x;
    // Counts the pixels that are neither fill nor full outline. The limit of 319 ends the walk
    // when a colour never comes, and the counts then fail the test.
    int edgeBlur = 0;
    while (x < 319 && !(image.At(x, 120).r > 240 && image.At(x, 120).g < 15)) {
        ++x;
        ++edgeBlur;
    }
    EXPECT_LE(edgeBlur, 2) << "the fill-to-outline edge is blurred";
    int outline = 0;
    while (x < 319 && image.At(x, 120).r > 240 && image.At(x, 120).g < 15) {
        ++x;
        ++outline;
    }
    EXPECT_NEAR(outline, 9, 2);
    bool shadow = false;
    for (; x < 319; ++x)
        shadow = shadow || (image.At(x, 120).b > 240 && image.At(x, 120).r < 15);
    EXPECT_TRUE(shadow);
}

} // namespace
} // namespace hh::test
