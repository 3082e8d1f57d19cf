#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace hh {

/// Picks a root canvas's scale factor from the screen size, so a layout made for one resolution fits others.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// How ScaleWithScreenSize weighs width against height.
    enum class ScreenMatchMode {
        MatchWidthOrHeight, ///< log-space blend of the width and height ratios by the match value
        Expand,             ///< the smaller ratio: the whole reference area stays visible
        Shrink,             ///< the larger ratio: the reference area covers the screen
    };

    ScaleMode GetScaleMode() const { return m_ScaleMode; }
    void SetScaleMode(ScaleMode mode);
    /// The scale of ConstantPixelSize.
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float scale);
    const glm::vec2& ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const glm::vec2& resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    /// 0 matches the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    /// Pixels per canvas unit for a screen of that size in pixels; 1 for an empty screen.
    float ScaleFactorFor(const glm::vec2& screenSize) const;

private:
    void Relayout();

    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    glm::vec2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
};

} // namespace hh
