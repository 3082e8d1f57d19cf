#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace hh {

class Canvas;
class GameObject;

/// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot, anchored position and size
/// delta. All units are canvas units (screen pixels divided by the canvas scale) with y up.
///
/// The object's Transform keeps carrying the position: layout writes x and y of its local position (the pivot's
/// place relative to the parent's pivot), and anything else may move the transform directly (a tween, a placement
/// computed from a screen point). A move made from outside is read back as a new anchored position; a change of the
/// parent's size keeps the anchored position and moves the transform. Re-parenting that keeps the local position
/// keeps the anchored position; re-parenting that keeps the world position keeps it on screen. Rotation, scale and
/// z stay the transform's. Until it is first laid out, the transform's local x and y are read as the anchored
/// position. Queries compute the layout on demand; the transform itself is brought up to date by the setters, the
/// canvases' layout passes (each frame, through the UI event system) and a screen resize.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// A new rectangle is laid out by the next pass over its canvas.
    RectTransform() { s_Made.fetch_add(1, std::memory_order_relaxed); }

    /// The rectangle of the object, if it has one.
    static RectTransform* Of(const GameObject& object);
    /// Counts the rectangles ever made: a canvas lays out again after one was.
    static uint64_t MadeCount() { return s_Made.load(std::memory_order_relaxed); }

    const glm::vec2& AnchorMin() const { return m_AnchorMin; }
    const glm::vec2& AnchorMax() const { return m_AnchorMax; }
    /// Normalised point of the rectangle that the position places and that rotation and scale turn around.
    const glm::vec2& Pivot() const { return m_Pivot; }
    /// How much larger the rectangle is than the span between its anchors.
    const glm::vec2& SizeDelta() const { return m_SizeDelta; }
    /// The pivot's offset from the anchor reference point (the anchors' box, interpolated at the pivot).
    glm::vec2 AnchoredPosition() const;
    /// Lower-left corner relative to the lower-left anchor.
    glm::vec2 OffsetMin() const { return AnchoredPosition() - m_SizeDelta * m_Pivot; }
    /// Upper-right corner relative to the upper-right anchor.
    glm::vec2 OffsetMax() const { return AnchoredPosition() + m_SizeDelta * (glm::vec2(1.0f) - m_Pivot); }

    // Setters keep the other values: a new anchor keeps the anchored position and size delta.
    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    void SetPivot(const glm::vec2& pivot);
    void SetSizeDelta(const glm::vec2& sizeDelta);
    void SetAnchoredPosition(const glm::vec2& position);
    void SetOffsetMin(const glm::vec2& offset);
    void SetOffsetMax(const glm::vec2& offset);
    /// Stretches over the parent: anchors (0, 0) to (1, 1), anchored position and size delta zero.
    void SetStretch();
    /// Sets the size along one axis to exactly `size`, keeping anchors and anchored position.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Size of the rectangle; a screen-space root canvas is as large as the screen in canvas units.
    glm::vec2 Size() const;
    /// The rectangle in its own space, relative to the pivot.
    UiRect Rect() const;
    /// Maps this rectangle's own space into the root canvas's space (relative to the canvas's pivot, canvas units).
    /// Under no canvas, into world space.
    glm::mat4 LocalToCanvas() const;
    /// Bounds of the rectangle in canvas space with the origin at the root canvas's lower-left corner.
    UiRect CanvasRect() const;
    /// The four corners in world space (lower-left, upper-left, upper-right, lower-right) through the transforms;
    /// for a screen-space canvas that is screen pixels with the origin at the lower-left and y up.
    std::array<glm::vec3, 4> WorldCorners() const;

    /// The parent object's rectangle, if it has one.
    RectTransform* ParentRect() const;
    /// Writes the laid-out position into the transform (layout passes and the setters call it).
    void ApplyLayout();
    /// ApplyLayout on every rectangle below this one, parents first.
    void ApplyLayoutToChildren();

    /// How a walk down the tree sees an object: the rectangle its children lay out in (none for an object without
    /// one, except a root canvas, which spans its screen) and its local matrix with the laid-out position.
    struct Layout {
        std::optional<UiRect> rect;
        glm::mat4 localMatrix{1.0f};
    };
    /// The object's layout inside its parent's rectangle (in the parent's space), which the walk already knows.
    static Layout LayoutOf(const GameObject& object, const std::optional<UiRect>& parentRect);
    /// The same for this rectangle, told the root canvas on its object (null for none) by a walk that knows it.
    Layout LayoutWithin(const std::optional<UiRect>& parentRect, const Canvas* rootCanvasHere) const;
    /// ApplyLayout on every rectangle below the object, whose own rectangle is given, parents first.
    static void ApplyLayoutBelow(GameObject& object, const std::optional<UiRect>& objectRect);

private:
    /// The parent's rectangle in the parent's space: its rectangle, or the screen of a root canvas without one.
    std::optional<UiRect> ParentLocalRect() const;
    /// The root canvas on this object, if any: the canvas, not the anchors, places such an object.
    const Canvas* RootCanvasHere() const;
    glm::vec2 PivotWith(const Canvas* rootCanvasHere) const;
    glm::vec2 SizeWithin(const std::optional<UiRect>& parentRect, const Canvas* rootCanvasHere) const;
    glm::vec2 ReferenceWithin(const std::optional<UiRect>& parentRect) const;
    /// The anchored position, given a way to get the anchor reference point as it is now.
    template <class CurrentReference>
    glm::vec2 AnchoredPositionWith(CurrentReference currentReference) const;
    void PlaceWithin(const glm::vec2& anchoredPosition, const std::optional<UiRect>& parentRect);

    glm::vec2 m_AnchorMin{0.5f};
    glm::vec2 m_AnchorMax{0.5f};
    glm::vec2 m_Pivot{0.5f};
    glm::vec2 m_SizeDelta{100.0f};
    glm::vec2 m_AnchoredPosition{0.0f};
    glm::vec2 m_PlacedLocal{0.0f}; ///< local x, y last written; a different value means someone else moved it
    glm::vec2 m_PlacedReference{0.0f};         ///< anchor reference point of that placement
    const GameObject* m_PlacedParent = nullptr; ///< parent at that placement, compared by address only
    bool m_Placed = false;

    static inline std::atomic<uint64_t> s_Made{0};
};

} // namespace hh
