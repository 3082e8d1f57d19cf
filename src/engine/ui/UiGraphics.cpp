#include "engine/ui/UiGraphics.h"

#include <algorithm>
#include <unordered_map>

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

struct WalkState {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    int sortingOrder = 0;
    bool raycastable = false;
    CanvasGroup::State group;
};

class GraphicWalk {
public:
    std::vector<UiGraphicEntry> entries;
    std::unordered_map<const Graphic*, glm::vec4> tints;

    void Visit(const GameObject& object, WalkState state) {
        if (!object.ActiveInHierarchy() || object.IsDestroyed())
            return;
        if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            state.canvas = canvas;
            const GraphicRaycaster* raycaster = object.GetComponent<GraphicRaycaster>();
            state.raycastable = raycaster && raycaster->Enabled();
            if (!state.root) {
                state.root = canvas;
                state.sortingOrder = canvas->SortingOrder();
            } else if (canvas->OverrideSorting()) {
                state.sortingOrder = canvas->SortingOrder();
            }
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled())
            state.group = group->Combine(state.group);
        if (state.root) {
            for (const auto& component : object.Components()) {
                if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->Enabled())
                    entries.push_back(UiGraphicEntry{graphic, state.canvas, state.root, state.sortingOrder,
                                                     state.group, state.raycastable, glm::vec4(1.0f)});
                else if (auto* selectable = dynamic_cast<Selectable*>(component.get()); selectable && selectable->Enabled())
                    if (const Graphic* target = selectable->TargetGraphic())
                        tints[target] = selectable->CurrentTint();
            }
        }
        for (const Transform* child : object.GetTransform().Children())
            Visit(child->Owner(), state);
    }
};

} // namespace

std::vector<UiGraphicEntry> CollectUiGraphics(const World& world) {
    GraphicWalk walk;
    for (const GameObject* root : world.Roots())
        walk.Visit(*root, WalkState{});
    std::stable_sort(walk.entries.begin(), walk.entries.end(),
                     [](const UiGraphicEntry& a, const UiGraphicEntry& b) { return a.sortingOrder < b.sortingOrder; });
    for (UiGraphicEntry& entry : walk.entries) {
        const auto tint = walk.tints.find(entry.graphic);
        entry.color = entry.graphic->Color() * (tint == walk.tints.end() ? glm::vec4(1.0f) : tint->second);
        entry.color.a *= entry.group.alpha * entry.graphic->RendererAlpha();
    }
    return walk.entries;
}

std::vector<Canvas*> CollectRootCanvases(const World& world) {
    std::vector<Canvas*> canvases;
    std::vector<const GameObject*> pending;
    const std::vector<GameObject*> roots = world.Roots();
    pending.assign(roots.rbegin(), roots.rend());
    while (!pending.empty()) {
        const GameObject* object = pending.back();
        pending.pop_back();
        if (!object->ActiveInHierarchy())
            continue;
        if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            canvases.push_back(canvas);
            continue; // canvases below are nested in this one
        }
        const auto& children = object->GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(&(*it)->Owner());
    }
    return canvases;
}

std::vector<Graphic*> RaycastUiAll(const World& world, const glm::vec2& screenPoint) {
    const std::vector<UiGraphicEntry> entries = CollectUiGraphics(world);
    std::vector<Graphic*> hits;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->raycastable || !it->group.blocksRaycasts || !it->graphic->RaycastTarget())
            continue;
        const RectTransform* rect = it->graphic->Rect();
        if (rect && RectangleContainsScreenPoint(*rect, screenPoint))
            hits.push_back(it->graphic);
    }
    return hits;
}

Graphic* RaycastUi(const World& world, const glm::vec2& screenPoint) {
    const std::vector<Graphic*> hits = RaycastUiAll(world, screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace hh
