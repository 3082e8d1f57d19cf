#include "engine/ui/UiRadialFill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

namespace hh {
namespace {

// Angles are degrees clockwise on screen from straight up, the overlay's radial fill convention. Quadrant q covers
// q * 90 .. (q + 1) * 90: 0 top-right, 1 bottom-right, 2 bottom-left, 3 top-left.

struct Sweep {
    glm::vec2 centre;
    Rect2D shapeRect;
    float start; ///< first angle of the covered sector, clockwise
    float span;
};

Sweep SweepOf(const Rect2D& r, Image::FillMethod method, int origin) {
    const float x0 = r.x, x1 = r.x + r.width, y0 = r.y, y1 = r.y + r.height;
    const float w = r.width, h = r.height;
    switch (method) {
    case Image::FillMethod::Radial90: {
        // Origins: lower-left, upper-left, upper-right, lower-right corner; the image is the quadrant beyond it.
        const glm::vec2 corners[] = {{x0, y1}, {x0, y0}, {x1, y0}, {x1, y1}};
        const glm::vec2 c = corners[origin];
        return {c, {c.x - w, c.y - h, 2.0f * w, 2.0f * h}, 90.0f * static_cast<float>(origin), 90.0f};
    }
    case Image::FillMethod::Radial180: {
        // Origins: bottom, left, top, right edge; the image is the half beyond it, swept from its left (seen from
        // the edge) clockwise.
        const glm::vec2 mid(r.x + 0.5f * w, r.y + 0.5f * h);
        const glm::vec2 centres[] = {{mid.x, y1}, {x0, mid.y}, {mid.x, y0}, {x1, mid.y}};
        const Rect2D shapes[] = {{x0, y0, w, 2.0f * h}, {x0 - w, y0, 2.0f * w, h}, {x0, y0 - h, w, 2.0f * h},
                                 {x0, y0, 2.0f * w, h}};
        const float starts[] = {270.0f, 0.0f, 90.0f, 180.0f};
        return {centres[origin], shapes[origin], starts[origin], 180.0f};
    }
    default: {
        // Origins: bottom, left, top, right.
        const float starts[] = {180.0f, 270.0f, 0.0f, 90.0f};
        return {{r.x + 0.5f * w, r.y + 0.5f * h}, r, starts[origin], 360.0f};
    }
    }
}

Rect2D Quadrant(const Rect2D& shape, glm::vec2 centre, int quadrant) {
    const float right = shape.x + shape.width, bottom = shape.y + shape.height;
    const bool east = quadrant == 0 || quadrant == 1;
    const bool south = quadrant == 1 || quadrant == 2;
    const float x = east ? centre.x : shape.x;
    const float y = south ? centre.y : shape.y;
    const float w = east ? right - centre.x : centre.x - shape.x;
    const float h = south ? bottom - centre.y : centre.y - shape.y;
    return {x, y, std::max(w, 0.0f), std::max(h, 0.0f)};
}

} // namespace

RadialFillPlan PlanRadialFill(const Rect2D& rect, Image::FillMethod method, int origin, float amount, bool clockwise) {
    HH_ASSERT(method != Image::FillMethod::Horizontal && method != Image::FillMethod::Vertical,
              "a radial fill needs a radial fill method");
    HH_ASSERT(origin >= 0 && origin < 4, "radial fill origins are 0..3");
    const Sweep sweep = SweepOf(rect, method, origin);
    RadialFillPlan plan;
    plan.shapeRect = sweep.shapeRect;
    const float length = sweep.span * std::clamp(amount, 0.0f, 1.0f);
    if (length <= 0.0f)
        return plan;
    if (sweep.span == 360.0f && (length >= 360.0f || sweep.start == 0.0f)) {
        // The whole shape, or a fill from the top that the overlay draws as it is.
        RadialFillPiece& piece = plan.pieces[static_cast<size_t>(plan.pieceCount++)];
        if (length < 360.0f)
            piece.fill = {FillMethod::Radial360, length / 360.0f, !clockwise};
        return plan;
    }
    // One end of the swept range always lies on a quadrant border, so every quadrant it touches is either whole or
    // cut at one side, which a fill from the top clipped to the quadrant draws.
    const float low = clockwise ? sweep.start : sweep.start + sweep.span - length;
    const float high = clockwise ? sweep.start + length : sweep.start + sweep.span;
    // Whole pixels at the centre, so neighbouring quadrant clips neither overlap nor leave a gap.
    const glm::vec2 centre(std::round(sweep.centre.x), std::round(sweep.centre.y));
    for (int q = 0; q < 8 && plan.pieceCount < 4; ++q) {
        const float quadLow = 90.0f * static_cast<float>(q), quadHigh = quadLow + 90.0f;
        const float a = std::max(low, quadLow), b = std::min(high, quadHigh);
        if (b - a <= 1e-3f)
            continue;
        const float turn = q >= 4 ? 360.0f : 0.0f;
        RadialFillPiece& piece = plan.pieces[static_cast<size_t>(plan.pieceCount++)];
        piece.clipped = true;
        piece.clip = Quadrant(sweep.shapeRect, centre, q % 4);
        if (a == quadLow && b == quadHigh)
            continue;
        HH_ASSERT(a == quadLow || b == quadHigh, "a radial fill piece is cut at one side only");
        piece.fill = a == quadLow ? Fill2D{FillMethod::Radial360, (b - turn) / 360.0f, false}
                                  : Fill2D{FillMethod::Radial360, (360.0f - (a - turn)) / 360.0f, true};
    }
    return plan;
}

} // namespace hh
