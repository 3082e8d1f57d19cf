#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hh {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

bool RectTransform::IsCanvasRoot() const {
    const Canvas* canvas = Owner().GetComponent<Canvas>();
    return canvas && canvas->Enabled() && canvas->IsRootCanvas();
}

glm::vec2 RectTransform::EffectivePivot() const {
    // A screen-space root canvas always turns around the screen's centre.
    if (IsCanvasRoot() && Owner().GetComponent<Canvas>()->IsScreenSpace())
        return glm::vec2(0.5f);
    return m_Pivot;
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = Owner().Parent();
    return parent ? Of(*parent) : nullptr;
}

std::optional<UiRect> RectTransform::ParentLocalRect() const {
    const GameObject* parent = Owner().Parent();
    if (!parent)
        return std::nullopt;
    if (const RectTransform* rect = Of(*parent))
        return rect->Rect();
    // A root canvas without a rectangle of its own still spans the screen.
    if (const Canvas* canvas = parent->GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->IsRootCanvas())
        return canvas->LocalRect();
    return std::nullopt;
}

glm::vec2 RectTransform::Size() const {
    if (IsCanvasRoot()) {
        const Canvas& canvas = *Owner().GetComponent<Canvas>();
        return canvas.IsScreenSpace() ? canvas.CanvasSize() : m_SizeDelta;
    }
    const glm::vec2 parentSize = ParentLocalRect().value_or(UiRect{}).size;
    return parentSize * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

UiRect RectTransform::Rect() const {
    const glm::vec2 size = Size();
    return UiRect{-EffectivePivot() * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const std::optional<UiRect> parentRect = ParentLocalRect();
    if (!parentRect)
        return glm::vec2(0.0f);
    return parentRect->min + parentRect->size * glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot);
}

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec2 local(Owner().GetTransform().LocalPosition());
    if (!m_Placed)
        return local;
    if (local == m_PlacedLocal)
        return m_AnchoredPosition;
    // Moved from outside: against the new parent after a re-parenting that kept the world position, else against
    // the parent as it was when last placed (a resize may have happened since).
    if (Owner().Parent() != m_PlacedParent)
        return local - AnchorReference();
    return local - m_PlacedReference;
}

glm::vec2 RectTransform::LayoutLocalPosition() const {
    if (IsCanvasRoot())
        return glm::vec2(Owner().GetTransform().LocalPosition());
    return AnchoredPosition() + AnchorReference();
}

void RectTransform::Place(const glm::vec2& anchoredPosition) {
    m_AnchoredPosition = anchoredPosition;
    if (IsCanvasRoot())
        return;
    Transform& transform = Owner().GetTransform();
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 local = anchoredPosition + reference;
    transform.SetLocalPosition(glm::vec3(local, transform.LocalPosition().z));
    m_PlacedLocal = local;
    m_PlacedReference = reference;
    m_PlacedParent = Owner().Parent();
    m_Placed = true;
}

void RectTransform::ApplyLayout() { Place(AnchoredPosition()); }

void RectTransform::ApplyLayoutToChildren() { ApplyLayoutBelow(Owner()); }

void RectTransform::ApplyLayoutBelow(GameObject& object) {
    for (Transform* child : object.GetTransform().Children()) {
        if (RectTransform* rect = Of(child->Owner()))
            rect->ApplyLayout();
        ApplyLayoutBelow(child->Owner());
    }
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, m_AnchorMax); }

void RectTransform::SetAnchorMax(const glm::vec2& anchor) { SetAnchors(m_AnchorMin, anchor); }

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    const glm::vec2 anchored = AnchoredPosition();
    m_AnchorMin = min;
    m_AnchorMax = max;
    Place(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    const glm::vec2 anchored = AnchoredPosition();
    m_Pivot = pivot;
    Place(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    m_SizeDelta = sizeDelta;
    ApplyLayoutToChildren();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) { Place(position); }

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    // Moving the lower-left corner alone: the size grows by what the corner moved, the pivot moves by its share.
    const glm::vec2 delta = offset - OffsetMin();
    const glm::vec2 anchored = AnchoredPosition() + delta * (glm::vec2(1.0f) - m_Pivot);
    m_SizeDelta -= delta;
    Place(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 delta = offset - OffsetMax();
    const glm::vec2 anchored = AnchoredPosition() + delta * m_Pivot;
    m_SizeDelta += delta;
    Place(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetStretch() {
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_SizeDelta = glm::vec2(0.0f);
    Place(glm::vec2(0.0f));
    ApplyLayoutToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentLocalRect().value_or(UiRect{}).size[i];
    glm::vec2 sizeDelta = m_SizeDelta;
    sizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sizeDelta);
}

glm::mat4 RectTransform::LayoutLocalMatrix() const {
    const Transform& transform = Owner().GetTransform();
    const glm::vec3 position(LayoutLocalPosition(), transform.LocalPosition().z);
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(transform.LocalRotation()) *
           glm::scale(glm::mat4(1.0f), transform.LocalScale());
}

glm::mat4 RectTransform::LocalToCanvas() const {
    const Canvas* root = Canvas::RootOf(Owner());
    const GameObject* stop = root ? &root->Owner() : nullptr;
    glm::mat4 matrix(1.0f);
    for (const GameObject* object = &Owner(); object && object != stop; object = object->Parent()) {
        const RectTransform* rect = Of(*object);
        matrix = (rect ? rect->LayoutLocalMatrix() : object->GetTransform().LocalMatrix()) * matrix;
    }
    return matrix;
}

UiRect RectTransform::CanvasRect() const {
    const glm::mat4 toCanvas = LocalToCanvas();
    const UiRect local = Rect();
    const glm::vec2 corners[4] = {local.min, {local.min.x, local.Max().y}, local.Max(), {local.Max().x, local.min.y}};
    glm::vec2 low(0.0f), high(0.0f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p(toCanvas * glm::vec4(corners[i], 0.0f, 1.0f));
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    // Canvas space has its origin at the root canvas's lower-left corner, not at its pivot.
    const Canvas* root = Canvas::RootOf(Owner());
    const glm::vec2 origin = root ? root->LocalRect().min : glm::vec2(0.0f);
    return UiRect{low - origin, high - low};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const glm::mat4 toWorld = Owner().GetTransform().LocalToWorld();
    const UiRect local = Rect();
    const glm::vec2 corners[4] = {local.min, {local.min.x, local.Max().y}, local.Max(), {local.Max().x, local.min.y}};
    std::array<glm::vec3, 4> world{};
    for (int i = 0; i < 4; ++i)
        world[static_cast<size_t>(i)] = glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
    return world;
}

} // namespace hh
