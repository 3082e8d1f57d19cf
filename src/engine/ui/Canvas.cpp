/*
 * Finds the canvases that govern a UI object and turns screen size and scale factor into the
 * rectangle its tree is laid out in. Enabling a canvas adds it to a per-world list and lays it
 * out; disabling or destroying it takes it off. Most queries first climb the parents to the root
 * canvas, whose render mode and scale decide for the canvases nested below it. Each layout ends
 * with a snapshot of its inputs and results, which the conditional update compares to skip
 * needless passes.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace hh {
namespace {

/// The world's canvases that run (active and enabled): the UI is found through them, not by searching the world.
struct RunningCanvases {
    std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& Running(const World& world) { return world.ModuleState<RunningCanvases>().canvases; }

// Erasing a canvas that is not listed does nothing, so disabling and then destroying one is fine.
void Unregister(const World& world, const Canvas& canvas) { std::erase(Running(world), &canvas); }

Canvas* EnabledCanvas(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->Enabled() ? canvas : nullptr;
}

} // namespace

Canvas* Canvas::NearestOf(const GameObject& object) {
    for (const GameObject* current = &object; current; current = current->Parent())
        if (Canvas* canvas = EnabledCanvas(*current))
            return canvas;
    return nullptr;
}

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    // Climbs past the first match, so each higher enabled canvas replaces the one found below it.
    for (const GameObject* current = &object; current; current = current->Parent())
        if (Canvas* canvas = EnabledCanvas(*current))
            root = canvas;
    return root;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases(const World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Running(world))
        if (canvas->IsRootCanvas())
            roots.push_back(canvas);
    return roots;
}

Canvas::~Canvas() { Unregister(GetWorld(), *this); }

void Canvas::OnEnable() {
    Running(GetWorld()).push_back(this);
    UpdateLayout();
}

void Canvas::OnDisable() { Unregister(GetWorld(), *this); }

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    UpdateLayout();
}

// The search starts at the parent, so disabled canvases above do not count and this canvas's own
// enabled state plays no part.
bool Canvas::IsRootCanvas() const {
    const GameObject* parent = Owner().Parent();
    return parent == nullptr || RootOf(*parent) == nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = RootOf(Owner());
    return root ? *root : *this;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = RootOf(Owner());
    return root ? *root : *this;
}

int Canvas::EffectiveSortingOrder() const {
    if (m_OverrideSorting || IsRootCanvas())
        return m_SortingOrder;
    // Not being a root guarantees a parent with an enabled canvas on it or above, so neither
    // pointer is null here.
    return NearestOf(*Owner().Parent())->EffectiveSortingOrder();
}

// Reads the root's mode; a mode set on a nested canvas has no effect while it stays nested.
bool Canvas::IsScreenSpace() const { return RootCanvas().m_RenderMode != RenderMode::WorldSpace; }

glm::vec2 Canvas::ScreenSize() const {
    const UiEventSystem* events = UiEventSystem::Of(GetWorld());
    return events ? events->ScreenSize() : glm::vec2(0.0f);
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (&root != this)
        return root.ScaleFactor();
    const CanvasScaler* scaler = Owner().GetComponent<CanvasScaler>();
    if (scaler && scaler->Enabled() && IsScreenSpace())
        return scaler->ScaleFactorFor(ScreenSize());
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float scale) {
    HH_ASSERT(scale > 0.0f, "a canvas scale factor must be positive");
    m_ScaleFactor = scale;
    UpdateLayout();
}

UiRect Canvas::LocalRect() const {
    const Canvas& root = RootCanvas();
    if (root.IsScreenSpace()) {
        // A 1920x1080 screen at scale 2 gives size (960, 540) and min (-480, -270), because the
        // pivot is the centre.
        const glm::vec2 size = root.ScreenSize() / root.ScaleFactor();
        return UiRect{-0.5f * size, size};
    }
    const RectTransform* rect = RectTransform::Of(root.Owner());
    return rect ? rect->Rect() : UiRect{};
}

glm::vec2 Canvas::CanvasSize() const { return LocalRect().size; }

glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& screenPoint) const {
    const glm::vec2 screen = ScreenSize();
    // The flip happens in pixels, before the division: on a 1080-pixel-high screen at scale 2,
    // (200, 80) becomes (100, 500).
    return glm::vec2(screenPoint.x, screen.y - screenPoint.y) / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& canvasPoint) const {
    const glm::vec2 pixels = canvasPoint * ScaleFactor();
    return glm::vec2(pixels.x, ScreenSize().y - pixels.y);
}

Canvas::LaidOut Canvas::Now() const {
    const Transform& transform = Owner().GetTransform();
    return LaidOut{Transform::HierarchyChanges(), RectTransform::MadeCount(), LocalRect(), transform.LocalPosition(),
                   transform.LocalRotation(), transform.LocalScale(), true};
}

bool Canvas::UpdateLayoutIfChanged() {
    const LaidOut now = Now();
    const LaidOut& last = m_LaidOut;
    if (last.done && now.hierarchyChanges == last.hierarchyChanges && now.rectsMade == last.rectsMade &&
        now.rect.min == last.rect.min && now.rect.size == last.rect.size && now.position == last.position &&
        now.rotation == last.rotation && now.scale == last.scale)
        return false;
    UpdateLayout();
    return true;
}

void Canvas::UpdateLayout() {
    if (!Enabled())
        return;
    ++m_LayoutCount;
    RectTransform* rect = RectTransform::Of(Owner());
    if (IsRootCanvas()) {
        if (IsScreenSpace()) {
            Transform& transform = Owner().GetTransform();
            // With the centre at (960, 540) and scale 2, the canvas corner (-480, -270) lands on
            // pixel (0, 0).
            transform.SetPosition(glm::vec3(ScreenSize() * 0.5f, 0.0f));
            transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            transform.SetLocalScale(glm::vec3(ScaleFactor()));
        }
        RectTransform::ApplyLayoutBelow(Owner(), LocalRect());
    } else if (rect) {
        // The canvas's own rectangle is placed before its children.
        rect->ApplyLayout();
        rect->ApplyLayoutToChildren();
    } else {
        RectTransform::ApplyLayoutBelow(Owner(), std::nullopt);
    }
    // Taken after the transform is written; an earlier snapshot would make the layout's own writes
    // look like outside changes.
    m_LaidOut = Now();
}

} // namespace hh
