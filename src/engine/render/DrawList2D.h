#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/SdfText.h"

namespace hh {

/// A rectangle in drawable pixels, top-left origin.
struct Rect2D {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class Gradient2D : uint8_t { None, Horizontal, Vertical };

/// How a filled image is clipped: Horizontal from the left or right, Vertical from the bottom or top, Radial360
/// from the top clockwise or counter-clockwise.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

struct Fill2D {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;   ///< 0..1 of the shape that stays visible.
    bool reverse = false;  ///< Fill from the right / top / counter-clockwise instead.
};

/// The paint of a shape: colour or two-colour gradient, rounded corners, border, fill clip.
struct Paint2D {
    glm::vec4 colour{1.0f};          ///< Fill colour, or the start colour of a gradient; also an image's tint.
    glm::vec4 gradientColour{1.0f};  ///< End colour (right or bottom) of a gradient.
    Gradient2D gradient = Gradient2D::None;
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;        ///< Drawn inside the shape's edge.
    glm::vec4 borderColour{0.0f, 0.0f, 0.0f, 1.0f};
    Fill2D fill;
};

enum class Shape2D : uint8_t { Rect, Ellipse, Glyph };

/// One primitive of the overlay. Glyphs reuse the paint: colour is the fill, border the outline.
struct DrawCommand2D {
    Shape2D shape = Shape2D::Rect;
    Rect2D rect;
    TextureId texture = 0;                 ///< 0 draws untextured.
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f}; ///< uvMin.xy, uvMax.xy
    Paint2D paint;
    SdfAtlasParams sdf;                    ///< Glyphs only.
    int scissor = -1;                      ///< Index into Scissors(), or -1 for none.
};

/// Screen-space drawing in submission order, after the 3D scene, alpha blended. Coordinates are drawable pixels.
class DrawList2D {
public:
    void Clear();

    /// Clips every command added afterwards to the rect (intersected with an outer one), until PopScissor.
    void PushScissor(Rect2D rect);
    void PopScissor();

    void AddRect(Rect2D rect, glm::vec4 colour);
    void AddRect(Rect2D rect, const Paint2D& paint);
    void AddRoundedRect(Rect2D rect, float radius, glm::vec4 colour);
    void AddGradient(Rect2D rect, glm::vec4 from, glm::vec4 to, Gradient2D direction);
    /// An ellipse inscribed in the rect; a circle when it is square.
    void AddEllipse(Rect2D rect, const Paint2D& paint);
    void AddCircle(glm::vec2 centre, float radius, glm::vec4 colour);
    /// A textured rect (sprite); the paint's colour tints it and its radius and fill clip it.
    void AddImage(Rect2D rect, TextureId texture, glm::vec4 uvRect, const Paint2D& paint);
    /// SDF glyphs from a single-channel atlas, offset by `origin`; the shadow goes under the whole run.
    void AddGlyphs(TextureId atlas, std::span<const SdfGlyphQuad> quads, glm::vec2 origin,
                   const SdfAtlasParams& sdf, const SdfTextStyle& style);

    const std::vector<DrawCommand2D>& Commands() const { return m_Commands; }
    const std::vector<Rect2D>& Scissors() const { return m_Scissors; }
    bool Empty() const { return m_Commands.empty(); }

private:
    void Push(DrawCommand2D command);

    std::vector<DrawCommand2D> m_Commands;
    std::vector<Rect2D> m_Scissors;
    std::vector<int> m_ScissorStack;
};

} // namespace hh
