/*
 * Records overlay primitives as commands for a renderer to read back in order. The Add functions
 * end in Push, which stamps the command with the innermost clip rect. Clip rects stay in
 * m_Scissors until Clear, while m_ScissorStack holds only indices into it, so a command's index
 * stays good after its scissor is popped.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace hh {

void DrawList2D::Clear() {
    m_Commands.clear();
    m_Scissors.clear();
    m_ScissorStack.clear();
}

void DrawList2D::PushScissor(Rect2D rect) {
    if (!m_ScissorStack.empty()) {
        const Rect2D& outer = m_Scissors[static_cast<size_t>(m_ScissorStack.back())];
        float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
        float x1 = std::min(rect.x + rect.width, outer.x + outer.width);
        float y1 = std::min(rect.y + rect.height, outer.y + outer.height);
        // An outer rect {0, 0, 100, 100} and an inner {80, 20, 50, 50} give {80, 20, 20, 50}.
        // Rects that do not meet give a zero size, never a negative one.
        rect = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    m_Scissors.push_back(rect);
    m_ScissorStack.push_back(static_cast<int>(m_Scissors.size()) - 1);
}

void DrawList2D::PopScissor() {
    HH_ASSERT(!m_ScissorStack.empty(), "PopScissor without PushScissor");
    m_ScissorStack.pop_back();
}

void DrawList2D::Push(DrawCommand2D command) {
    // Replaces the -1 that the Add functions pass as a placeholder.
    command.scissor = m_ScissorStack.empty() ? -1 : m_ScissorStack.back();
    m_Commands.push_back(command);
}

void DrawList2D::AddRect(Rect2D rect, glm::vec4 colour) {
    Paint2D paint;
    paint.colour = colour;
    AddRect(rect, paint);
}

void DrawList2D::AddRect(Rect2D rect, const Paint2D& paint) { Push({Shape2D::Rect, rect, 0, {0, 0, 1, 1}, paint, {}, -1}); }

void DrawList2D::AddRoundedRect(Rect2D rect, float radius, glm::vec4 colour) {
    Paint2D paint;
    paint.colour = colour;
    paint.cornerRadius = radius;
    AddRect(rect, paint);
}

void DrawList2D::AddGradient(Rect2D rect, glm::vec4 from, glm::vec4 to, Gradient2D direction) {
    Paint2D paint;
    paint.colour = from;
    paint.gradientColour = to;
    paint.gradient = direction;
    AddRect(rect, paint);
}

void DrawList2D::AddEllipse(Rect2D rect, const Paint2D& paint) {
    Push({Shape2D::Ellipse, rect, 0, {0, 0, 1, 1}, paint, {}, -1});
}

void DrawList2D::AddCircle(glm::vec2 centre, float radius, glm::vec4 colour) {
    Paint2D paint;
    paint.colour = colour;
    AddEllipse({centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f}, paint);
}

void DrawList2D::AddImage(Rect2D rect, TextureId texture, glm::vec4 uvRect, const Paint2D& paint) {
    Push({Shape2D::Rect, rect, texture, uvRect, paint, {}, -1});
}

void DrawList2D::AddGlyphs(TextureId atlas, std::span<const SdfGlyphQuad> quads, glm::vec2 origin,
                           const SdfAtlasParams& sdf, const SdfTextStyle& style) {
    // Adds one command per glyph. The rect moves by origin and offset, but its size comes from the
    // quad alone, so shadow and text match exactly.
    auto emit = [&](glm::vec2 offset, glm::vec4 colour, glm::vec4 outline, float outlineWidth) {
        Paint2D paint;
        paint.colour = colour;
        paint.borderColour = outline;
        paint.borderWidth = outlineWidth;
        for (const SdfGlyphQuad& q : quads) {
            glm::vec2 min = q.min + origin + offset;
            Rect2D rect{min.x, min.y, q.max.x - q.min.x, q.max.y - q.min.y};
            Push({Shape2D::Glyph, rect, atlas, {q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}, paint, sdf, -1});
        }
    };
    // The whole shadow first, so one glyph's shadow never covers its neighbour.
    if (style.shadowOffset != glm::vec2(0.0f)) {
        // The shadow's outline takes the shadow's colour and the text's outline width, so the
        // shadow is as wide as the outlined glyph above it.
        glm::vec4 shadowOutline = style.shadowColour;
        emit(style.shadowOffset, style.shadowColour, shadowOutline, style.outlineWidth);
    }
    emit({0.0f, 0.0f}, style.colour, style.outlineColour, style.outlineWidth);
}

} // namespace hh
