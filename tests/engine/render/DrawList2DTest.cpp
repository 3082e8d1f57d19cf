/*
 * Records commands without a renderer and checks what the list holds: rects, colours, textures and
 * the index that ties a command to a scissor rect. An index of -1 means no scissor.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"

namespace hh {
namespace {

TEST(DrawList2D, NestedScissorsIntersect) {
    DrawList2D list;
    list.AddRect({0, 0, 10, 10}, glm::vec4(1));
    list.PushScissor({10, 10, 100, 100});
    // The first scissor spans 10 to 110 on both axes and this one x 50 to 150, y 0 to 80, so the
    // overlap is x 50 to 110, y 10 to 80: 60 by 70.
    list.PushScissor({50, 0, 100, 80});
    list.AddRect({0, 0, 10, 10}, glm::vec4(1));
    list.PopScissor();
    list.AddRect({0, 0, 10, 10}, glm::vec4(1));
    list.PopScissor();
    list.AddRect({0, 0, 10, 10}, glm::vec4(1));
    const auto& c = list.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].scissor, -1);
    ASSERT_GE(c[1].scissor, 0);
    Rect2D inner = list.Scissors()[static_cast<size_t>(c[1].scissor)];
    EXPECT_FLOAT_EQ(inner.x, 50);
    EXPECT_FLOAT_EQ(inner.y, 10);
    EXPECT_FLOAT_EQ(inner.width, 60);
    EXPECT_FLOAT_EQ(inner.height, 70);
    EXPECT_FLOAT_EQ(list.Scissors()[static_cast<size_t>(c[2].scissor)].width, 100);
    EXPECT_EQ(c[3].scissor, -1);
}

TEST(DrawList2D, GlyphShadowsComeBeforeTheWholeRun) {
    DrawList2D list;
    const SdfGlyphQuad quads[] = {{{0, 0}, {10, 20}, {0, 0}, {0.1f, 1}}, {{12, 0}, {22, 20}, {0.1f, 0}, {0.2f, 1}}};
    SdfTextStyle style;
    style.colour = {1, 1, 1, 1};
    style.shadowOffset = {2, 3};
    style.shadowColour = {0, 0, 0, 0.5f};
    // The shadows of both glyphs come first, so a neighbour's shadow cannot darken a glyph already
    // drawn. The first shadow's x is 100 + 2 = 102, the second fill's 100 + 12 = 112.
    list.AddGlyphs(7, quads, {100, 50}, SdfAtlasParams{}, style);
    const auto& c = list.Commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].paint.colour, style.shadowColour);
    EXPECT_EQ(c[1].paint.colour, style.shadowColour);
    EXPECT_EQ(c[2].paint.colour, style.colour);
    EXPECT_FLOAT_EQ(c[0].rect.x, 102);
    EXPECT_FLOAT_EQ(c[1].rect.y, 53);
    EXPECT_FLOAT_EQ(c[3].rect.x, 112);
    EXPECT_FLOAT_EQ(c[3].rect.width, 10);
    for (const DrawCommand2D& command : c) {
        EXPECT_EQ(command.shape, Shape2D::Glyph);
        EXPECT_EQ(command.texture, 7u);
    }
}

TEST(DrawList2D, ClearForgetsScissorsToo) {
    DrawList2D list;
    list.PushScissor({0, 0, 5, 5});
    list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    list.Clear();
    list.AddRect({0, 0, 1, 1}, glm::vec4(1));
    // The push was not popped, so an index kept past Clear would point into an empty list.
    EXPECT_EQ(list.Commands().back().scissor, -1);
    EXPECT_TRUE(list.Scissors().empty());
}

} // namespace
} // namespace hh
