/*
 * Keeps an image's fill settings within range and works out which part of the rectangle a straight
 * fill covers.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Assert.h"

#include "engine/ui/RectTransform.h"

namespace hh {

int Image::FillOriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

void Image::SetFillMethod(FillMethod method) {
    m_FillMethod = method;
    // Radial180 with origin 3 falls back to 0 on a switch to Horizontal. Set the method before the
    // origin, since SetFillOrigin checks against the current method.
    if (m_FillOrigin >= FillOriginCount(method))
        m_FillOrigin = 0;
}

void Image::SetFillOrigin(int origin) {
    HH_ASSERT(origin >= 0 && origin < FillOriginCount(m_FillMethod), "fill origin out of range for the fill method");
    m_FillOrigin = origin;
}

void Image::SetFillAmount(float amount) { m_FillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetCornerRadius(float radius) {
    HH_ASSERT(radius >= 0.0f, "a corner radius cannot be negative");
    m_CornerRadius = radius;
}

UiRect Image::FilledRect() const {
    const RectTransform* rect = Rect();
    UiRect filled = rect ? rect->Rect() : UiRect{};
    if (m_Type != Type::Filled)
        return filled;
    const int axis = m_FillMethod == FillMethod::Horizontal ? 0 : m_FillMethod == FillMethod::Vertical ? 1 : -1;
    if (axis < 0)
        return filled;
    const float full = filled.size[axis];
    filled.size[axis] = full * m_FillAmount;
    // Shifts the shortened rectangle to the far edge: a width of 200 from -100 at amount 0.25
    // becomes 50 wide, starting at -100 + 150 = 50.
    if (m_FillOrigin == 1) // fills from the right or top edge
        filled.min[axis] += full - filled.size[axis];
    return filled;
}

} // namespace hh
