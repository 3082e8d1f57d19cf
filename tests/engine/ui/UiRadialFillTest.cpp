/*
 * Checks the plan that splits a radial image fill into sweeps around a centre, some clipped to a
 * rectangle. Nothing is drawn: Coverage replays a plan for a single point and counts the pieces
 * that would paint it. One test probes chosen points for given origins and directions, and the
 * other scans a grid to show that pieces neither overlap nor spill outside the image.
 */
#include "engine/ui/UiRadialFill.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace hh {
namespace {

// The right and lower edges are excluded, so a point on the border between two adjoining
// rectangles counts for one of them only.
bool Inside(const Rect2D& r, glm::vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

/// How many pieces of the plan cover the point, as the overlay draws them: a fill from the top of the shape's centre,
/// clockwise on screen (or back from the top when reversed), clipped to the piece's quadrant.
int Coverage(const RadialFillPlan& plan, glm::vec2 p) {
    const Rect2D& shape = plan.shapeRect;
    const glm::vec2 local = p - glm::vec2(shape.x + 0.5f * shape.width, shape.y + 0.5f * shape.height);
    // With y pointing down, these arguments make 0 the top and let the angle grow clockwise: right
    // is a quarter turn, bottom a half. For (75, 25) in a 100 x 100 shape, local is (25, -25) and
    // the angle an eighth of a turn, inside a fill of 0.25.
    float angle = std::atan2(local.x, -local.y);
    if (angle < 0.0f)
        angle += 6.2831853f;
    int count = 0;
    for (int i = 0; i < plan.pieceCount; ++i) {
        const RadialFillPiece& piece = plan.pieces[static_cast<size_t>(i)];
        if (!Inside(shape, p) || (piece.clipped && !Inside(piece.clip, p)))
            continue;
        // Reversing mirrors the angle, so a point a quarter turn to the left of the top is reached
        // after 0.25 instead of 0.75.
        const float turned = piece.fill.reverse ? 6.2831853f - angle : angle;
        // A piece without a fill method is painted whole, whatever its amount. The strict
        // comparison makes an amount of 0 cover nothing, not even the starting direction.
        if (piece.fill.method == FillMethod::None || turned < piece.fill.amount * 6.2831853f)
            ++count;
    }
    return count;
}

TEST(UiRadialFill, SweepsFromTheOriginInTheGivenDirection) {
    using M = Image::FillMethod;
    struct Case {
        const char* what;
        M method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> in, out; // in a 100 x 100 rect at the origin, y down
    };
    // For the half and full circles, origins 0 to 3 are bottom, left, top and right; for the
    // quarter circle, 0 is the lower left corner and 2 the upper right. In the eighth from the
    // bottom, (40, 90) is about 14 degrees into the 45 degree sweep, while (10, 60) is at about 76
    // and stays empty.
    const Case cases[] = {
        {"360 from the top, a quarter", M::Radial360, 2, true, 0.25f, {{75, 25}}, {{75, 75}, {25, 25}, {25, 75}}},
        {"360 from the bottom, a quarter", M::Radial360, 0, true, 0.25f, {{25, 75}}, {{75, 75}, {25, 25}, {75, 25}}},
        {"360 from the bottom, back", M::Radial360, 0, false, 0.25f, {{75, 75}}, {{25, 75}, {25, 25}, {75, 25}}},
        {"360 from the left, half", M::Radial360, 1, true, 0.5f, {{25, 25}, {75, 25}}, {{25, 75}, {75, 75}}},
        {"360 from the right, three quarters", M::Radial360, 3, true, 0.75f, {{75, 75}, {25, 75}, {25, 25}},
         {{75, 25}}},
        {"360 from the bottom, an eighth", M::Radial360, 0, true, 0.125f, {{40, 90}}, {{60, 90}, {10, 60}}},
        {"360 whole", M::Radial360, 0, true, 1.0f, {{1, 1}, {99, 99}}, {{-1, 50}, {101, 50}}},
        {"180 from the bottom, half", M::Radial180, 0, true, 0.5f, {{25, 50}}, {{75, 50}, {50, 110}}},
        {"180 from the bottom, back", M::Radial180, 0, false, 0.5f, {{75, 50}}, {{25, 50}}},
        {"180 from the top, half", M::Radial180, 2, true, 0.5f, {{75, 50}}, {{25, 50}, {50, -10}}},
        {"180 from the left, whole", M::Radial180, 1, true, 1.0f, {{1, 1}, {99, 99}}, {{-10, 50}, {50, -1}}},
        {"90 from the lower left, half", M::Radial90, 0, true, 0.5f, {{10, 20}}, {{80, 90}}},
        {"90 from the lower left, back", M::Radial90, 0, false, 0.5f, {{80, 90}}, {{10, 20}}},
        {"90 from the upper right, half", M::Radial90, 2, true, 0.5f, {{90, 80}}, {{20, 10}}},
        {"90 whole stays in the image", M::Radial90, 0, true, 1.0f, {{1, 1}, {99, 99}}, {{-10, 50}, {50, 110}}},
        {"nothing", M::Radial360, 2, true, 0.0f, {}, {{50, 25}, {75, 75}}},
    };
    const Rect2D rect{0, 0, 100, 100};
    for (const Case& c : cases) {
        const RadialFillPlan plan = PlanRadialFill(rect, c.method, c.origin, c.amount, c.clockwise);
        // Exactly 1 is expected, so a point painted by two pieces fails as well as one left out.
        for (glm::vec2 p : c.in)
            EXPECT_EQ(Coverage(plan, p), 1) << c.what << ": (" << p.x << ", " << p.y << ") is filled";
        for (glm::vec2 p : c.out)
            EXPECT_EQ(Coverage(plan, p), 0) << c.what << ": (" << p.x << ", " << p.y << ") is not";
    }
}

TEST(UiRadialFill, PiecesNeverOverlapOrLeaveTheImage) {
    // Off the origin and not square, so a plan that assumed either would show up.
    const Rect2D rect{10, 20, 64, 48};
    using M = Image::FillMethod;
    for (M method : {M::Radial90, M::Radial180, M::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.1f, 0.3f, 0.6f, 0.9f, 1.0f}) {
                    const RadialFillPlan plan = PlanRadialFill(rect, method, origin, amount, clockwise);
                    int worst = 0, outside = 0;
                    // Samples pixel centres over 100 x 100, while the image covers x 10..74 and y
                    // 20..68, which leaves a margin on all four sides where spilled pieces are
                    // caught.
                    for (float y = 0.5f; y < 100.0f; y += 1.0f)
                        for (float x = 0.5f; x < 100.0f; x += 1.0f) {
                            const int n = Coverage(plan, {x, y});
                            worst = std::max(worst, n);
                            outside += n > 0 && !Inside(rect, {x, y});
                        }
                    // Equality also rules out a plan that paints nothing, even at the smallest
                    // amount of 0.1.
                    EXPECT_EQ(worst, 1) << "method " << int(method) << " origin " << origin << " amount " << amount;
                    EXPECT_EQ(outside, 0) << "method " << int(method) << " origin " << origin << " amount " << amount;
                }
}

} // namespace
} // namespace hh
