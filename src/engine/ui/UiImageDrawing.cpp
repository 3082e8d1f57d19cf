#include "engine/ui/UiImageDrawing.h"

#include <algorithm>

#include "engine/render/UiResources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiRadialFill.h"

namespace hh {
namespace {

constexpr float kInvisible = 1.0f / 512.0f;

/// One copy of an image as the overlay draws it.
struct ImageLook {
    Rect2D rect;
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    Paint2D paint;
    bool ellipse = false;
};

/// What the entry's colour adds to the graphic's own (a state tint, faded alpha), so the gradient's second colour
/// gets the same; channels the graphic has at zero take the others' average.
glm::vec4 TintOf(const UiGraphicEntry& entry) {
    const glm::vec4 base = entry.graphic->Color();
    glm::vec4 tint(1.0f);
    float sum = 0.0f;
    int known = 0;
    for (int c = 0; c < 3; ++c) {
        if (base[c] > 1e-3f) {
            tint[c] = entry.color[c] / base[c];
            sum += tint[c];
            ++known;
        }
    }
    for (int c = 0; c < 3; ++c)
        if (base[c] <= 1e-3f)
            tint[c] = known > 0 ? sum / static_cast<float>(known) : 1.0f;
    tint.a = base.a > 1e-3f ? entry.color.a / base.a : entry.group.alpha * entry.graphic->RendererAlpha();
    return tint;
}

/// The largest rect of the texture's aspect centred in `rect`.
Rect2D Letterbox(const Rect2D& rect, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0.0f || rect.height <= 0.0f)
        return rect;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    float w = rect.width, h = rect.height;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return {rect.x + 0.5f * (rect.width - w), rect.y + 0.5f * (rect.height - h), w, h};
}

bool Visible(const Paint2D& paint) {
    return paint.colour.a > kInvisible || (paint.gradient != Gradient2D::None && paint.gradientColour.a > kInvisible);
}

void AddShape(const ImageLook& look, const Rect2D& rect, const glm::vec4& uv, const Paint2D& paint, bool ellipse,
              DrawList2D& out) {
    if (look.texture != 0)
        out.AddImage(rect, look.texture, uv, paint);
    else if (ellipse)
        out.AddEllipse(rect, paint);
    else
        out.AddRect(rect, paint);
}

/// Spreads what `look` maps over its rect (texture coordinates, gradient) linearly over a larger rect, so the part
/// inside the original rect looks the same.
void Stretch(const ImageLook& look, const Rect2D& to, glm::vec4& uv, Paint2D& paint) {
    const Rect2D& from = look.rect;
    auto at = [](float a, float b, float t) { return a + (b - a) * t; };
    const float tx0 = (to.x - from.x) / from.width, tx1 = (to.x + to.width - from.x) / from.width;
    const float ty0 = (to.y - from.y) / from.height, ty1 = (to.y + to.height - from.y) / from.height;
    uv = {at(look.uv.x, look.uv.z, tx0), at(look.uv.y, look.uv.w, ty0), at(look.uv.x, look.uv.z, tx1),
          at(look.uv.y, look.uv.w, ty1)};
    if (paint.gradient == Gradient2D::None)
        return;
    const bool horizontal = paint.gradient == Gradient2D::Horizontal;
    const float t0 = horizontal ? tx0 : ty0, t1 = horizontal ? tx1 : ty1;
    const glm::vec4 from0 = look.paint.colour, from1 = look.paint.gradientColour;
    paint.colour = from0 + (from1 - from0) * t0;
    paint.gradientColour = from0 + (from1 - from0) * t1;
}

/// Draws one copy, cut by the image's fill when it has one.
void Emit(const ImageLook& look, const Image* image, DrawList2D& out) {
    if (look.rect.width <= 0.0f || look.rect.height <= 0.0f || !Visible(look.paint))
        return;
    if (!image || image->GetType() != Image::Type::Filled) {
        AddShape(look, look.rect, look.uv, look.paint, look.ellipse, out);
        return;
    }
    const Image::FillMethod method = image->GetFillMethod();
    if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
        Paint2D paint = look.paint;
        paint.fill = {method == Image::FillMethod::Horizontal ? FillMethod::Horizontal : FillMethod::Vertical,
                      image->FillAmount(), image->FillOrigin() == 1};
        if (paint.fill.amount > 0.0f)
            AddShape(look, look.rect, look.uv, paint, look.ellipse, out);
        return;
    }
    const RadialFillPlan plan =
        PlanRadialFill(look.rect, method, image->FillOrigin(), image->FillAmount(), image->FillClockwise());
    Paint2D paint = look.paint;
    glm::vec4 uv = look.uv;
    bool ellipse = look.ellipse;
    if (method != Image::FillMethod::Radial360) {
        // The sweep turns about an edge or a corner: the shape is drawn larger and clipped back to the image, and
        // its rounding would fall outside, so the plain rectangle is cut.
        Stretch(look, plan.shapeRect, uv, paint);
        paint.cornerRadius = 0.0f;
        ellipse = false;
    }
    for (int i = 0; i < plan.pieceCount; ++i) {
        const RadialFillPiece& piece = plan.pieces[static_cast<size_t>(i)];
        paint.fill = piece.fill;
        if (piece.clipped)
            out.PushScissor(piece.clip);
        AddShape(look, plan.shapeRect, uv, paint, ellipse, out);
        if (piece.clipped)
            out.PopScissor();
    }
}

Rect2D Offset(const Rect2D& rect, glm::vec2 by) { return {rect.x + by.x, rect.y + by.y, rect.width, rect.height}; }

/// A Shadow or Outline as drawn: its colour and its offset in drawable pixels.
struct ImageEffect {
    bool on = false;
    glm::vec4 color{0.0f};
    glm::vec2 offset{0.0f};
};

/// Shadow and Outline copies (in the effect colour, offset; the shadow lowest), then the image itself.
void EmitWithEffects(const ImageLook& look, const Image* image, const ImageEffect& shadow, const ImageEffect& outline,
                     DrawList2D& out) {
    auto copy = [&](const ImageEffect& effect, glm::vec2 offset) {
        ImageLook shade = look;
        shade.rect = Offset(look.rect, offset);
        shade.paint.gradient = Gradient2D::None;
        shade.paint.colour = effect.color;
        Emit(shade, image, out);
    };
    if (shadow.on)
        copy(shadow, shadow.offset);
    if (outline.on)
        for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
            copy(outline, outline.offset * sign);
    Emit(look, image, out);
}

ImageEffect EffectOf(const Shadow* effect, const UiPlacement& at) {
    if (!effect)
        return {};
    return {true, at.EffectColor(*effect), at.EffectOffset(*effect)};
}

} // namespace

void DrawUiImage(const Image& image, const UiPlacement& at, UiResources& resources, DrawList2D& out) {
    const UiGraphicEntry& entry = *at.entry;
    ImageLook look;
    look.rect = at.rect;
    if (!image.Sprite().empty()) {
        const UiTexture& texture = resources.Texture(image.Sprite());
        look.texture = texture.texture;
        if (image.PreserveAspect() && !texture.placeholder)
            look.rect = Letterbox(at.rect, texture.size);
    }
    switch (image.GetShape()) {
    case Image::Shape::Rectangle:
        break;
    case Image::Shape::RoundedRectangle:
        look.paint.cornerRadius = image.CornerRadius() * std::min(at.unit.x, at.unit.y);
        break;
    case Image::Shape::Circle:
        // The overlay has no textured ellipse: a sprite is masked by fully rounded corners, a circle when square.
        if (look.texture != 0)
            look.paint.cornerRadius = 0.5f * std::min(look.rect.width, look.rect.height);
        else
            look.ellipse = true;
        break;
    }
    look.paint.colour = entry.color;
    if (const std::optional<glm::vec4>& gradient = image.GradientColor()) {
        // The image's colour is at the top (right), the gradient colour at the bottom (left).
        const glm::vec4 second = *gradient * TintOf(entry);
        if (image.GetGradientDirection() == Image::GradientDirection::Vertical) {
            look.paint.gradient = Gradient2D::Vertical;
            look.paint.gradientColour = second;
        } else {
            look.paint.gradient = Gradient2D::Horizontal;
            look.paint.colour = second;
            look.paint.gradientColour = entry.color;
        }
    }
    EmitWithEffects(look, &image, EffectOf(at.shadow, at), EffectOf(at.outline, at), out);
}

void DrawUiRawImage(const RawImage& image, const UiPlacement& at, UiResources& resources, DrawList2D& out) {
    if (image.Texture().empty())
        return;
    ImageLook look;
    look.rect = at.rect;
    look.texture = resources.Texture(image.Texture()).texture;
    look.paint.colour = at.entry->color;
    EmitWithEffects(look, nullptr, EffectOf(at.shadow, at), EffectOf(at.outline, at), out);
}

} // namespace hh
