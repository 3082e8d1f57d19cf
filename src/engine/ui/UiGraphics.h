#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"

namespace hh {

class Canvas;
class Graphic;
class World;

/// A graphic as the UI tree places it: what the drawer draws and the pointer hits.
struct UiGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;     ///< nearest enabled canvas
    Canvas* rootCanvas = nullptr; ///< its root canvas
    int sortingOrder = 0;
    CanvasGroup::State group;
    /// The nearest canvas has an enabled graphic raycaster.
    bool raycastable = false;
    /// Maps the graphic's own space into its root canvas's space (relative to the canvas's pivot).
    glm::mat4 localToCanvas{1.0f};
    /// The graphic's rectangle in its own space.
    UiRect rect;
    /// The colour to draw: the graphic's, times the tint of a control targeting it, with the alpha also times the
    /// canvas groups' and the graphic's renderer alpha.
    glm::vec4 color{1.0f};
};

/// Every active, enabled graphic under an enabled canvas, back to front: by sorting order, then in hierarchy order
/// (depth first, later siblings on top).
std::vector<UiGraphicEntry> CollectUiGraphics(const World& world);
/// The active, enabled root canvases, in hierarchy order.
std::vector<Canvas*> CollectRootCanvases(const World& world);
/// Graphics that a pointer at the screen point (pixels, top-left origin, y down) hits, front to back: raycast
/// targets of screen-space canvases with a raycaster, not under a canvas group that stops raycasts, whose rectangle
/// contains the point.
std::vector<Graphic*> RaycastUiAll(const World& world, const glm::vec2& screenPoint);
/// The front one of those, or null.
Graphic* RaycastUi(const World& world, const glm::vec2& screenPoint);
/// RaycastUi over entries already collected (back to front, as CollectUiGraphics gives them).
Graphic* RaycastUiEntries(const std::vector<UiGraphicEntry>& entries, const glm::vec2& screenPoint);

} // namespace hh
