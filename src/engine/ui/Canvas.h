#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace hh {

class GameObject;
class World;

/// How a root canvas is shown. Both screen-space modes cover the whole screen here; a camera canvas differs only in
/// how the renderer draws it. A world-space canvas is a rectangle in the 3D scene that pointer events do not reach.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a UI tree (or a nested part of one with its own sorting order).
///
/// Spaces: screen points at the input boundary are pixels from the top-left corner with y down; canvas space is
/// canvas units (pixels divided by the scale factor) from the canvas's lower-left corner with y up. A screen-space
/// root canvas places its transform at the screen's centre in pixels (y up) scaled by the scale factor, so world
/// positions of its UI objects are pixel positions from the lower-left corner (its parents, if any, should neither
/// scale nor turn).
class Canvas : public Behaviour {
public:
    /// The nearest enabled canvas on the object or above it.
    static Canvas* NearestOf(const GameObject& object);
    /// The topmost enabled canvas on the object or above it.
    static Canvas* RootOf(const GameObject& object);
    /// The world's active, enabled root canvases, in the order they were enabled.
    static std::vector<Canvas*> ActiveRootCanvases(const World& world);

    ~Canvas() override;

    RenderMode GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    /// A nested canvas uses its own sorting order only with this set; otherwise it sorts with its parent canvas.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_OverrideSorting = overrideSorting; }
    /// Sorting order in effect: higher is drawn later and hit first.
    int EffectiveSortingOrder() const;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    /// The root canvas is screen space (overlay or camera).
    bool IsScreenSpace() const;

    /// Screen size in pixels, from the world's UI event system; zero without one.
    glm::vec2 ScreenSize() const;
    /// Pixels per canvas unit: the canvas scaler's when the root has an enabled one, else the canvas's own.
    float ScaleFactor() const;
    /// Scale factor used without a canvas scaler.
    void SetScaleFactor(float scale);
    /// Size of the root canvas in canvas units.
    glm::vec2 CanvasSize() const;
    /// The root canvas's rectangle relative to its pivot: the screen for screen space, else its rectangle.
    UiRect LocalRect() const;
    /// A screen point (pixels, top-left origin, y down) in the root canvas's space (lower-left origin, y up).
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPoint) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPoint) const;

    /// Root screen-space canvas: places its transform on the screen and lays out every rectangle below it. A nested
    /// or world-space canvas only lays out its children.
    void UpdateLayout();
    /// UpdateLayout, unless nothing it reads changed since the last: no transform changed its parent or sibling
    /// order, no rectangle was made, and the canvas's rectangle, scale and transform are as that layout left them.
    /// A rectangle's setters lay out what they move at once, and a transform moved from outside keeps its place, so
    /// a frame without such changes needs no pass. True when it laid out.
    bool UpdateLayoutIfChanged();
    /// Layout passes this canvas ran.
    uint64_t LayoutCount() const { return m_LayoutCount; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What the last layout read and wrote, to tell whether another would change anything.
    struct LaidOut {
        uint64_t hierarchyChanges = 0;
        uint64_t rectsMade = 0;
        UiRect rect;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool done = false;
    };

    LaidOut Now() const;

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    LaidOut m_LaidOut;
    uint64_t m_LayoutCount = 0;
};

} // namespace hh
