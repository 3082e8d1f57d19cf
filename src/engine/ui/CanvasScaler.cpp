/*
 * Computes a canvas's scale factor, either a fixed number or one derived from how the screen
 * compares with a reference resolution. The setters store their value and then have the canvas on
 * the same object lay itself out, which reads the new factor back through ScaleFactorFor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hh {

void CanvasScaler::SetScaleMode(ScaleMode mode) {
    m_ScaleMode = mode;
    Relayout();
}

void CanvasScaler::SetScaleFactor(float scale) {
    HH_ASSERT(scale > 0.0f, "a canvas scale factor must be positive");
    m_ScaleFactor = scale;
    Relayout();
}

void CanvasScaler::SetReferenceResolution(const glm::vec2& resolution) {
    HH_ASSERT(resolution.x > 0.0f && resolution.y > 0.0f, "a reference resolution must be positive");
    m_ReferenceResolution = resolution;
    Relayout();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    m_ScreenMatchMode = mode;
    Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
    Relayout();
}

float CanvasScaler::ScaleFactorFor(const glm::vec2& screenSize) const {
    if (m_ScaleMode == ScaleMode::ConstantPixelSize)
        return m_ScaleFactor;
    // The screen size is zero in a world without a UI event system; a ratio of 0 has no finite
    // logarithm, and the canvas divides by the factor returned here.
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    const glm::vec2 ratio = screenSize / m_ReferenceResolution;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // Blending in log space makes a match of 0.5 treat doubling the width like halving the height.
        const float logWidth = std::log2(ratio.x);
        const float logHeight = std::log2(ratio.y);
        // Ratios of 2 and 0.5 have logs 1 and -1, so a match of 0 gives 2, a match of 1 gives 0.5,
        // and 0.5 gives exactly 1.
        return std::exp2(logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight);
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio keeps the canvas at least as large as the reference in both
        // directions.
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        // The larger ratio keeps the canvas no larger than the reference, so part of a layout made
        // for the reference can fall outside the screen.
        return std::max(ratio.x, ratio.y);
    }
    return 1.0f;
}

void CanvasScaler::Relayout() {
    // Without a canvas on the object, the setting is just stored.
    if (Canvas* canvas = Owner().GetComponent<Canvas>())
        canvas->UpdateLayout();
}

} // namespace hh
