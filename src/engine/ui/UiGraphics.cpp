/*
 * Flattens the active UI of a world into a list of graphics ordered back to front, and finds which
 * of them a screen point hits. A depth-first walk from each root canvas carries matrix, rect,
 * sorting order and group state down to the children and records an entry for each enabled graphic
 * that has a rect. The entries are then sorted by sorting order, and final colours are worked out
 * only when asked for. Hit tests read the same list from its end, so what is in front is tested
 * first. Entries hold raw pointers and must not outlive the objects they name.
 */
#include "engine/ui/UiGraphics.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"

namespace hh {
namespace {

/// What an object passes down to its children.
struct WalkState {
    // Nearest enabled canvas at or above the object, while root stays the canvas where the walk
    // began.
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    int sortingOrder = 0;
    // Whether the nearest enabled canvas has an enabled raycaster on its own object.
    bool raycastable = false;
    CanvasGroup::State group;
    glm::mat4 toCanvas{1.0f};
    // Empty for an object without a RectTransform, whose graphics are then not recorded.
    std::optional<UiRect> rect;
};

/// One depth-first walk of the world that lays the UI out on the way down, so no graphic is laid out twice.
class GraphicWalk {
public:
    explicit GraphicWalk(bool withTints) : m_WithTints(withTints) {}

    std::vector<UiGraphicEntry> entries;
    std::unordered_map<const Graphic*, glm::vec4> tints;

    // The state is taken by value, so changes made for one object reach its descendants but not
    // its siblings. An inactive or destroyed object ends the walk for its whole subtree.
    void Visit(const GameObject& object, WalkState state) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed())
            return;
        // One pass over the components: casts are the walk's main cost.
        const RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        const CanvasGroup* group = nullptr;
        const GraphicRaycaster* raycaster = nullptr;
        // The scratch lists are shared by all levels of the recursion, so they must be fully used
        // before VisitChildren, which overwrites them.
        m_Graphics.clear();
        m_Selectables.clear();
        for (const auto& component : object.Components()) {
            Component* c = component.get();
            if (auto* r = dynamic_cast<RectTransform*>(c))
                rect = r;
            else if (auto* graphic = dynamic_cast<Graphic*>(c))
                m_Graphics.push_back(graphic);
            else if (auto* selectable = dynamic_cast<Selectable*>(c))
                m_Selectables.push_back(selectable);
            else if (auto* k = dynamic_cast<Canvas*>(c))
                canvas = k->Enabled() ? k : nullptr;
            else if (auto* g = dynamic_cast<CanvasGroup*>(c))
                group = g->Enabled() ? g : nullptr;
            else if (auto* gr = dynamic_cast<GraphicRaycaster*>(c))
                raycaster = gr;
        }
        // An empty root marks the first object of a walk. Its own transform is left out: canvas
        // space is the root's local space, so the matrix starts as identity.
        if (!state.root) {
            HH_ASSERT(canvas, "the walk starts at a root canvas");
            state.root = canvas;
            state.sortingOrder = canvas->SortingOrder();
            state.toCanvas = glm::mat4(1.0f);
            state.rect = canvas->LocalRect();
        } else {
            // Inside a root canvas no object carries a root canvas itself.
            const RectTransform::Layout layout =
                rect ? rect->LayoutWithin(state.rect, nullptr)
                     : RectTransform::Layout{std::nullopt, object.GetTransform().LocalMatrix()};
            // Parent on the left, so the product takes a point from the object's space to the
            // canvas. With a parent moved by (100, 0) and a child by (10, 5), the child's origin
            // lands at (110, 5).
            state.toCanvas = state.toCanvas * layout.localMatrix;
            state.rect = layout.rect;
            if (canvas && canvas->OverrideSorting())
                state.sortingOrder = canvas->SortingOrder();
        }
        // A nested canvas replaces the inherited flag, so without its own enabled raycaster the
        // graphics below it cannot be hit, even if the outer canvas has one.
        if (canvas) {
            state.canvas = canvas;
            state.raycastable = raycaster && raycaster->Enabled();
        }
        // Combined before the entries are made, so a group also affects graphics on its own
        // object.
        if (group)
            state.group = group->Combine(state.group);
        if (state.rect)
            for (Graphic* graphic : m_Graphics)
                if (graphic->Enabled())
                    entries.push_back(UiGraphicEntry{graphic, state.canvas, state.root, state.sortingOrder,
                                                     state.group, state.raycastable, state.toCanvas, *state.rect,
                                                     glm::vec4(1.0f)});
        // Tints are kept aside because a target graphic may sit elsewhere in the tree and be
        // visited earlier or later. If two selectables share a target, the one visited last wins.
        if (m_WithTints)
            for (const Selectable* selectable : m_Selectables)
                if (const Graphic* target = selectable->Enabled() ? selectable->TargetGraphic() : nullptr)
                    tints[target] = selectable->TintFor(selectable->StateWith(state.group.interactable));
        VisitChildren(object, state);
    }

private:
    void VisitChildren(const GameObject& object, const WalkState& state) {
        for (const Transform* child : object.GetTransform().Children())
            Visit(child->Owner(), state);
    }

    bool m_WithTints;
    std::vector<Graphic*> m_Graphics;          ///< scratch lists of the object being visited
    std::vector<const Selectable*> m_Selectables;
};

std::vector<UiGraphicEntry> Collect(const World& world, bool withColors) {
    GraphicWalk walk(withColors);
    for (const Canvas* root : Canvas::ActiveRootCanvases(world))
        walk.Visit(root->Owner(), WalkState{});
    // Must be stable: within one sorting order the walk order, parents before children and earlier
    // siblings first, decides what is in front. Graphics A, B, C with orders 0, 5, 0 become A, C,
    // B.
    std::stable_sort(walk.entries.begin(), walk.entries.end(),
                     [](const UiGraphicEntry& a, const UiGraphicEntry& b) { return a.sortingOrder < b.sortingOrder; });
    if (withColors) {
        for (UiGraphicEntry& entry : walk.entries) {
            const auto tint = walk.tints.find(entry.graphic);
            entry.color = entry.graphic->Color() * (tint == walk.tints.end() ? glm::vec4(1.0f) : tint->second);
            // Alpha factors multiply: a colour alpha of 0.8 with an untinted graphic, group alpha
            // 0.5 and renderer alpha 0.5 gives 0.2.
            entry.color.a *= entry.group.alpha * entry.graphic->RendererAlpha();
        }
    }
    // The list is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(walk.entries);
}

/// Front to back, calls `hit` with every graphic the point hits until it returns false.
template <class OnHit>
void RaycastIn(const std::vector<UiGraphicEntry>& entries, const glm::vec2& screenPoint, OnHit hit) {
    const Canvas* root = nullptr;
    glm::vec2 canvasPoint(0.0f);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->raycastable || !it->group.blocksRaycasts || !it->graphic->RaycastTarget() ||
            !it->rootCanvas->IsScreenSpace())
            continue;
        // The converted point is kept while consecutive entries share a root, and worked out again
        // when the root changes.
        if (it->rootCanvas != root) {
            root = it->rootCanvas;
            // Adding the rect's minimum corner shifts the point into the root's local space, where
            // localToCanvas leads. With a minimum of (-400, -300), a converted point of (500, 350)
            // becomes (100, 50).
            canvasPoint = root->ScreenToCanvas(screenPoint) + root->LocalRect().min;
        }
        // The rect is in the graphic's own space, so the point is taken back there before the
        // test. No local point counts as a miss.
        const std::optional<glm::vec2> local = CanvasPointToLocal(it->localToCanvas, canvasPoint);
        if (local && it->rect.Contains(*local) && !hit(it->graphic))
            return;
    }
}

template <class OnHit>
void Raycast(const World& world, const glm::vec2& screenPoint, OnHit hit) {
    // Colours are skipped, as the hit test does not read them.
    RaycastIn(Collect(world, false), screenPoint, hit);
}

} // namespace

std::vector<UiGraphicEntry> CollectUiGraphics(const World& world) { return Collect(world, true); }

std::vector<Canvas*> CollectRootCanvases(const World& world) { return Canvas::ActiveRootCanvases(world); }

std::vector<Graphic*> RaycastUiAll(const World& world, const glm::vec2& screenPoint) {
    std::vector<Graphic*> hits;
    Raycast(world, screenPoint, [&](Graphic* graphic) {
        hits.push_back(graphic);
        // Returning true keeps the search going, so the hits come out front to back.
        return true;
    });
    return hits;
}

// Lets a caller test several points against one collected list. The list must still be in the
// order Collect gave it, since the first hit from the end is taken as the front one. Null when
// nothing is hit.
Graphic* RaycastUiEntries(const std::vector<UiGraphicEntry>& entries, const glm::vec2& screenPoint) {
    Graphic* front = nullptr;
    RaycastIn(entries, screenPoint, [&](Graphic* graphic) {
        front = graphic;
        return false;
    });
    return front;
}

// Walks the whole UI on each call, so the answer reflects the present state of the world.
Graphic* RaycastUi(const World& world, const glm::vec2& screenPoint) {
    return RaycastUiEntries(Collect(world, false), screenPoint);
}

} // namespace hh
