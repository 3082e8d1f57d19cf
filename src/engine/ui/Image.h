#pragma once
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace hh {

/// A sprite (or a plain colour without one) over the object's rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    /// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower-left, 1 upper-left,
    /// 2 upper-right, 3 lower-right; Radial180 and Radial360 0 bottom, 1 left, 2 top, 3 right.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// The outline the drawer gives an image without a sprite (or masks a sprite with).
    enum class Shape { Rectangle, RoundedRectangle, Circle };
    enum class GradientDirection { Vertical, Horizontal };

    /// Number of fill origins the method has.
    static int FillOriginCount(FillMethod method);

    /// Sprite asset name; empty draws the colour alone.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string sprite) { m_Sprite = std::move(sprite); }
    Type GetType() const { return m_Type; }
    void SetType(Type type) { m_Type = type; }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    /// Resets the origin when the new method has fewer origins than the current one.
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    /// Part drawn by a filled image, 0..1 (clamped).
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    /// Direction of radial fills.
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; }
    /// Letterboxes the sprite inside the rectangle instead of stretching it.
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve) { m_PreserveAspect = preserve; }
    Shape GetShape() const { return m_Shape; }
    void SetShape(Shape shape) { m_Shape = shape; }
    /// Corner radius of a rounded rectangle, canvas units.
    float CornerRadius() const { return m_CornerRadius; }
    void SetCornerRadius(float radius);
    /// A second colour the drawer blends towards: the colour at the bottom (left), this one at the top (right).
    const std::optional<glm::vec4>& GradientColor() const { return m_GradientColor; }
    void SetGradientColor(std::optional<glm::vec4> color) { m_GradientColor = color; }
    GradientDirection GetGradientDirection() const { return m_GradientDirection; }
    void SetGradientDirection(GradientDirection direction) { m_GradientDirection = direction; }

    /// The part of the rectangle a horizontal or vertical fill draws, in the graphic's own space; the whole
    /// rectangle for other types and methods (radial fills are cut by the drawer).
    UiRect FilledRect() const;

private:
    std::string m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    Shape m_Shape = Shape::Rectangle;
    float m_CornerRadius = 0.0f;
    std::optional<glm::vec4> m_GradientColor;
    GradientDirection m_GradientDirection = GradientDirection::Vertical;
};

} // namespace hh
