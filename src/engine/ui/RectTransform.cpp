/*
 * Computes UI rectangles from anchors, pivot and size delta, and keeps each transform's local
 * position in step with them. The position is the anchored position plus a reference point taken
 * from the parent's rectangle. PlaceWithin writes it and remembers what it wrote, so that
 * AnchoredPositionWith can later detect moves made directly on the transform. Single queries climb
 * the parents for the rectangle they need, while the walks over children and down from the canvas
 * pass it along. Setters place the object first and its children after.
 */
#include "engine/ui/RectTransform.h"

#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hh {
namespace {

const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    // A nested or disabled canvas gives null, so its object is laid out like any other rectangle.
    return canvas && canvas->Enabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

} // namespace

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>(); }

const Canvas* RectTransform::RootCanvasHere() const { return RootCanvasOn(Owner()); }

glm::vec2 RectTransform::PivotWith(const Canvas* rootCanvasHere) const {
    // A screen-space root canvas always turns around the screen's centre.
    return rootCanvasHere && rootCanvasHere->IsScreenSpace() ? glm::vec2(0.5f) : m_Pivot;
}

RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = Owner().Parent();
    return parent ? Of(*parent) : nullptr;
}

std::optional<UiRect> RectTransform::ParentLocalRect() const {
    const GameObject* parent = Owner().Parent();
    if (!parent)
        return std::nullopt;
    // Recursive: the parent's Rect() asks for its own parent's rectangle in turn, so each call
    // costs a walk up the hierarchy.
    if (const RectTransform* rect = Of(*parent))
        return rect->Rect();
    // A root canvas without a rectangle of its own still spans the screen.
    if (const Canvas* canvas = RootCanvasOn(*parent))
        return canvas->LocalRect();
    return std::nullopt;
}

glm::vec2 RectTransform::SizeWithin(const std::optional<UiRect>& parentRect, const Canvas* rootCanvasHere) const {
    if (rootCanvasHere)
        return rootCanvasHere->IsScreenSpace() ? rootCanvasHere->CanvasSize() : m_SizeDelta;
    const glm::vec2 parentSize = parentRect ? parentRect->size : glm::vec2(0.0f);
    // Anchors give a share of the parent and the delta is added: a parent 800 wide, anchors 0.25
    // to 0.75 and delta 20 make 420. Without a parent rectangle the delta is the size.
    return parentSize * (m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

glm::vec2 RectTransform::ReferenceWithin(const std::optional<UiRect>& parentRect) const {
    if (!parentRect)
        return glm::vec2(0.0f);
    // The point between the anchors at the pivot's fraction, in the parent's space. For a parent
    // spanning -400 to 400, anchors 0.25 to 0.75 and pivot 0, it is -400 + 800 * 0.25 = -200.
    return parentRect->min + parentRect->size * glm::mix(m_AnchorMin, m_AnchorMax, m_Pivot);
}

glm::vec2 RectTransform::Size() const { return SizeWithin(ParentLocalRect(), RootCanvasHere()); }

UiRect RectTransform::Rect() const {
    const Canvas* root = RootCanvasHere();
    const glm::vec2 size = SizeWithin(ParentLocalRect(), root);
    // The pivot is the origin of the local space: size 100 by 40 with pivot (0.5, 1) starts at
    // (-50, -40).
    return UiRect{-PivotWith(root) * size, size};
}

// Takes the reference as a callable because only the re-parented case needs it, and finding it may
// mean climbing the hierarchy.
template <class CurrentReference>
glm::vec2 RectTransform::AnchoredPositionWith(CurrentReference currentReference) const {
    const glm::vec2 local(Owner().GetTransform().LocalPosition());
    // Before the first placement, the transform's local position itself is taken as the anchored
    // position.
    if (!m_Placed)
        return local;
    // Exact comparison on purpose: m_PlacedLocal is the very value handed to the transform, so a
    // difference means someone else moved it.
    if (local == m_PlacedLocal)
        return m_AnchoredPosition;
    // Moved from outside: against the new parent after a re-parenting that kept the world position, else against
    // the parent as it was when last placed (a resize may have happened since).
    if (Owner().Parent() != m_PlacedParent)
        return local - currentReference();
    // Placed at 210 with reference 200, then moved to 250 from outside, the anchored position
    // reads 50.
    return local - m_PlacedReference;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    return AnchoredPositionWith([this] { return ReferenceWithin(ParentLocalRect()); });
}

void RectTransform::PlaceWithin(const glm::vec2& anchoredPosition, const std::optional<UiRect>& parentRect) {
    m_AnchoredPosition = anchoredPosition;
    // The transform of a root canvas is not driven by anchors, so it is left alone.
    if (RootCanvasHere())
        return;
    Transform& transform = Owner().GetTransform();
    const glm::vec2 reference = ReferenceWithin(parentRect);
    const glm::vec2 local = anchoredPosition + reference;
    transform.SetLocalPosition(glm::vec3(local, transform.LocalPosition().z));
    // These four fields must be updated together with the transform, or the next read would take
    // this placement for a move from outside.
    m_PlacedLocal = local;
    m_PlacedReference = reference;
    m_PlacedParent = Owner().Parent();
    m_Placed = true;
}

void RectTransform::ApplyLayout() { PlaceWithin(AnchoredPosition(), ParentLocalRect()); }

void RectTransform::ApplyLayoutToChildren() { ApplyLayoutBelow(Owner(), Rect()); }

RectTransform::Layout RectTransform::LayoutOf(const GameObject& object, const std::optional<UiRect>& parentRect) {
    const Canvas* root = RootCanvasOn(object);
    if (const RectTransform* rect = Of(object))
        return rect->LayoutWithin(parentRect, root);
    // An object without a RectTransform hands no rectangle down unless it is a root canvas, so
    // anchors of its children have nothing to stretch against.
    return Layout{root ? std::optional<UiRect>(root->LocalRect()) : std::nullopt, object.GetTransform().LocalMatrix()};
}

// Computes the layout without writing to the transform. The position is rebuilt from the given
// parent rectangle, so it is current even if the parent was resized after the last placement.
RectTransform::Layout RectTransform::LayoutWithin(const std::optional<UiRect>& parentRect,
                                                  const Canvas* rootCanvasHere) const {
    const Transform& transform = Owner().GetTransform();
    const glm::vec2 size = SizeWithin(parentRect, rootCanvasHere);
    const UiRect own{-PivotWith(rootCanvasHere) * size, size};
    if (rootCanvasHere)
        return Layout{own, transform.LocalMatrix()};
    const glm::vec2 reference = ReferenceWithin(parentRect);
    const glm::vec2 position = AnchoredPositionWith([&] { return reference; }) + reference;
    // Translation * rotation * scale, written out: this runs for every UI object on every walk.
    glm::mat4 matrix = glm::mat4_cast(transform.LocalRotation());
    const glm::vec3& scale = transform.LocalScale();
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = glm::vec4(position, transform.LocalPosition().z, 1.0f);
    return Layout{own, matrix};
}

void RectTransform::ApplyLayoutBelow(GameObject& object, const std::optional<UiRect>& objectRect) {
    for (Transform* child : object.GetTransform().Children()) {
        GameObject& childObject = child->Owner();
        // The anchored position is read from the old placement record before PlaceWithin
        // overwrites it.
        if (RectTransform* rect = Of(childObject))
            rect->PlaceWithin(rect->AnchoredPositionWith([&] { return rect->ReferenceWithin(objectRect); }),
                              objectRect);
        // Goes down after the child is placed, with the child's new rectangle as the parent
        // rectangle of the next level.
        ApplyLayoutBelow(childObject, LayoutOf(childObject, objectRect).rect);
    }
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) { SetAnchors(anchor, m_AnchorMax); }

void RectTransform::SetAnchorMax(const glm::vec2& anchor) { SetAnchors(m_AnchorMin, anchor); }

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    // Read before the anchors change, because after a re-parenting it is measured from a reference
    // that depends on them. The value is kept, so the object moves along with its anchors.
    const glm::vec2 anchored = AnchoredPosition();
    m_AnchorMin = min;
    m_AnchorMax = max;
    SetAnchoredPosition(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    const glm::vec2 anchored = AnchoredPosition();
    // The pivot keeps its anchored position and the rectangle shifts around it: with both anchors
    // at one point, a width of 100 and pivot x going from 0 to 1, it moves 100 to the left.
    m_Pivot = pivot;
    SetAnchoredPosition(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    m_SizeDelta = sizeDelta;
    // The object's own position does not depend on its size, so only the children are placed
    // again.
    ApplyLayoutToChildren();
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) { PlaceWithin(position, ParentLocalRect()); }

void RectTransform::SetOffsetMin(const glm::vec2& offset) {
    // Moving the lower-left corner alone: the size grows by what the corner moved, the pivot moves by its share.
    const glm::vec2 delta = offset - OffsetMin();
    // Keeps the upper-right corner still: with pivot 0.5 and the corner moved by 10, the pivot
    // moves 5 and the size shrinks by 10, half of it on each side of the pivot.
    const glm::vec2 anchored = AnchoredPosition() + delta * (glm::vec2(1.0f) - m_Pivot);
    m_SizeDelta -= delta;
    SetAnchoredPosition(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetOffsetMax(const glm::vec2& offset) {
    const glm::vec2 delta = offset - OffsetMax();
    // The mirror case, with the lower-left corner fixed: pivot 0.25 and a move of 20 shift the
    // pivot by 5 and add 20 to the size.
    const glm::vec2 anchored = AnchoredPosition() + delta * m_Pivot;
    m_SizeDelta += delta;
    SetAnchoredPosition(anchored);
    ApplyLayoutToChildren();
}

void RectTransform::SetStretch() {
    // Fields are set directly so that the children are laid out once, not after each change. A
    // zero anchored position fills the parent for any pivot.
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_SizeDelta = glm::vec2(0.0f);
    SetAnchoredPosition(glm::vec2(0.0f));
    ApplyLayoutToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentLocalRect().value_or(UiRect{}).size[i];
    glm::vec2 sizeDelta = m_SizeDelta;
    // Solves SizeWithin for the delta: a size of 300 in a parent 800 wide with anchors 0 to 1
    // needs -500.
    sizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(sizeDelta);
}

glm::mat4 RectTransform::LocalToCanvas() const {
    const Canvas* root = Canvas::RootOf(Owner());
    const GameObject* stop = root ? &root->Owner() : nullptr;
    std::vector<const GameObject*> chain;
    // Stops below the root canvas, whose own transform must not enter the result; for the canvas
    // object itself the chain is empty and the matrix is the identity.
    for (const GameObject* object = &Owner(); object && object != stop; object = object->Parent())
        chain.push_back(object);
    // Down from the canvas: each level's layout needs its parent's rectangle.
    std::optional<UiRect> parentRect = root ? std::optional<UiRect>(root->LocalRect()) : std::nullopt;
    glm::mat4 matrix(1.0f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Layout layout = LayoutOf(**it, parentRect);
        matrix = matrix * layout.localMatrix;
        parentRect = layout.rect;
    }
    return matrix;
}

UiRect RectTransform::CanvasRect() const {
    const glm::mat4 toCanvas = LocalToCanvas();
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // Takes the bounds of all four corners, so a rotated object gets its enclosing upright box.
    for (const glm::vec2& corner : Rect().Corners()) {
        const glm::vec2 p(toCanvas * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Canvas space has its origin at the root canvas's lower-left corner, not at its pivot.
    const Canvas* root = Canvas::RootOf(Owner());
    // For a centred 800 by 600 canvas the minimum is (-400, -300), so the canvas centre comes out
    // as (400, 300).
    const glm::vec2 origin = root ? root->LocalRect().min : glm::vec2(0.0f);
    return UiRect{low - origin, high - low};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    // Uses the transforms as they stand, unlike LocalToCanvas, which works out each level's layout
    // anew.
    const glm::mat4 toWorld = Owner().GetTransform().LocalToWorld();
    const std::array<glm::vec2, 4> corners = Rect().Corners();
    std::array<glm::vec3, 4> world{};
    for (size_t i = 0; i < 4; ++i)
        world[i] = glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f));
    return world;
}

} // namespace hh
