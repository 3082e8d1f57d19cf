#pragma once
#include <array>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Image.h"

namespace hh {

/// One part of a radial fill that the overlay draws as it is: a fill clockwise or counter-clockwise from the top of
/// the shape's centre (or the whole shape), clipped to a quadrant around that centre.
struct RadialFillPiece {
    Fill2D fill;          ///< method None: the whole quadrant
    bool clipped = false; ///< off only for a fill the overlay draws unclipped
    Rect2D clip;          ///< drawable pixels
};

/// How to draw a radial fill with the overlay's fills, which only start at the top of the shape's centre.
struct RadialFillPlan {
    /// The rect to draw the shape in: centred on the fill's centre, so twice the image's size across the cut sides
    /// for Radial90 and Radial180 (the quadrant clips keep to the image).
    Rect2D shapeRect;
    std::array<RadialFillPiece, 4> pieces;
    int pieceCount = 0; ///< 0 when nothing is filled
};

/// Splits a radial fill of a rect (drawable pixels, y down) into quadrant pieces. The fill turns about the rect's
/// centre (Radial360), the middle of the origin's edge (Radial180, over the opposite half) or the origin's corner
/// (Radial90), starting at the origin's side and sweeping clockwise on screen, or from the far side back when
/// counter-clockwise.
RadialFillPlan PlanRadialFill(const Rect2D& rect, Image::FillMethod method, int origin, float amount, bool clockwise);

} // namespace hh
