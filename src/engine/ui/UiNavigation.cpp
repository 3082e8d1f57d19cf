/*
 * Works out which controls keyboard-style navigation can move between, and picks the next one.
 * CollectNavigable turns the UI's graphics into one screen box per control, keeps the controls
 * that a pointer could really hit, and sorts them in reading order. NextInReadingOrder and
 * NearestInDirection then choose from that list; they return pointers into the caller's vector,
 * which must stay alive and unchanged while the result is used.
 */
#include "engine/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGraphics.h"

namespace hh {
namespace {

/// Sideways distance counts this much more than distance along the move, so a move keeps to its row or column.
constexpr float kSidewaysWeight = 2.0f;

/// The selectable a pointer press on the object would select (the first live one from the object upwards).
Selectable* SelectableAbove(GameObject* from) {
    // A disabled selectable does not end the search; it goes on through the remaining components
    // and then the parents.
    for (GameObject* object = from; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* selectable = dynamic_cast<Selectable*>(component.get());
                selectable && selectable->IsActiveAndEnabled())
                return selectable;
    return nullptr;
}

/// The graphic's bounding box on the screen (pixels, top-left origin, y down).
NavTarget ScreenBox(const UiGraphicEntry& entry) {
    const Canvas& root = *entry.rootCanvas;
    // localToCanvas gives points relative to the canvas's pivot, while CanvasToScreen is given
    // points measured from its minimum corner. For an 800 by 600 canvas with a centred pivot the
    // minimum is (-400,-300), so the pivot point (0,0) becomes (400,300).
    const glm::vec2 pivotToCorner = root.LocalRect().min;
    NavTarget box;
    // The box starts inside out so that the first corner sets both ends. All corners are needed
    // because a rotation or the flip of y can make any of them the extreme one.
    box.min = glm::vec2(std::numeric_limits<float>::max());
    box.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const glm::vec2& corner : entry.rect.Corners()) {
        const glm::vec4 canvas = entry.localToCanvas * glm::vec4(corner, 0.0f, 1.0f);
        const glm::vec2 screen = root.CanvasToScreen(glm::vec2(canvas) - pivotToCorner);
        box.min = glm::min(box.min, screen);
        box.max = glm::max(box.max, screen);
    }
    return box;
}

// Leaves out graphics that a pointer would pass through, and also those faded out completely by
// their canvas groups.
bool CanBeHit(const UiGraphicEntry& entry) {
    return entry.raycastable && entry.group.blocksRaycasts && entry.group.alpha > 0.0f &&
           entry.graphic->RaycastTarget() && entry.rootCanvas->IsScreenSpace();
}

/// Rows top to bottom (a target joins the row of the first one whose height spans its centre), then left to right.
void SortInReadingOrder(std::vector<NavTarget>& targets) {
    // Sorting by centre first lets each row be a contiguous run. If the first target spans y
    // 100..140, one centred at 130 joins its row and one at 145 starts the next. The limit stays
    // that of the first target, so a row cannot creep downwards as targets join.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const NavTarget& a, const NavTarget& b) { return a.Centre().y < b.Centre().y; });
    for (size_t rowStart = 0; rowStart < targets.size();) {
        const float rowBottom = targets[rowStart].max.y;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < targets.size() && targets[rowEnd].Centre().y < rowBottom)
            ++rowEnd;
        std::stable_sort(targets.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         targets.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const NavTarget& a, const NavTarget& b) { return a.Centre().x < b.Centre().x; });
        rowStart = rowEnd;
    }
}

const NavTarget* Find(const std::vector<NavTarget>& targets, const Selectable* selectable) {
    for (const NavTarget& target : targets)
        if (target.selectable == selectable)
            return &target;
    return nullptr;
}

} // namespace

// IsInteractable is not asked here: CollectNavigable falls back on this test when it is false for
// the focused control, so that control can stay in the list as a starting point.
bool CanKeepFocus(const Selectable& selectable) {
    if (!selectable.IsActiveAndEnabled() || selectable.Owner().IsDestroyed())
        return false;
    const CanvasGroup::State group = CanvasGroup::EffectiveState(selectable.Owner());
    return group.interactable && group.alpha > 0.0f && group.blocksRaycasts &&
           Canvas::RootOf(selectable.Owner()) != nullptr;
}

std::vector<NavTarget> CollectNavigable(const World& world, const Selectable* focused) {
    const std::vector<UiGraphicEntry> entries = CollectUiGraphics(world);
    struct Found {
        NavTarget target;
        bool hasOwnGraphic = false; ///< the box is the graphic on the selectable's own object
        bool reachable = false;
    };
    // Several graphics can lead to one selectable, such as a button's background and its label;
    // they share one entry here.
    std::unordered_map<Selectable*, Found> found;
    std::vector<Selectable*> order; // keeps the result independent of hashing
    for (const UiGraphicEntry& entry : entries) {
        if (!CanBeHit(entry))
            continue;
        Selectable* selectable = SelectableAbove(&entry.graphic->Owner());
        if (!selectable || (!selectable->IsInteractable() && !(selectable == focused && CanKeepFocus(*selectable))))
            continue;
        const NavTarget box = ScreenBox(entry);
        auto [it, added] = found.try_emplace(selectable);
        Found& f = it->second;
        if (added) {
            order.push_back(selectable);
            f.target = box;
        }
        const bool own = &entry.graphic->Owner() == &selectable->Owner();
        // The control's own graphic replaces whatever box its children had built up, and later
        // children no longer extend it. Without one, the box grows to cover all its graphics that
        // can be hit.
        if (own && !f.hasOwnGraphic) {
            f.target = box;
            f.hasOwnGraphic = true;
        } else if (!f.hasOwnGraphic) {
            f.target.min = glm::min(f.target.min, box.min);
            f.target.max = glm::max(f.target.max, box.max);
        }
        if (f.reachable)
            continue;
        // Probe the middle of the part that is on the screen: the front hit there says whether anything covers it.
        const glm::vec2 screen = entry.rootCanvas->ScreenSize();
        const glm::vec2 lo = glm::max(box.min, glm::vec2(0.0f));
        const glm::vec2 hi = glm::min(box.max, screen);
        // Empty when the box lies off the screen. A box spanning x -20..60 is cut to 0..60 and
        // probed at x 30.
        if (!(lo.x < hi.x && lo.y < hi.y))
            continue;
        // The front hit may be a different graphic of the same control, such as a label over its
        // background, so the selectables are compared, not the graphics. One successful probe is
        // enough for the control.
        const Graphic* front = RaycastUiEntries(entries, (lo + hi) * 0.5f);
        f.reachable = front && SelectableAbove(&front->Owner()) == selectable;
    }
    std::vector<NavTarget> targets;
    for (Selectable* selectable : order)
        if (const Found& f = found.at(selectable); f.reachable) {
            targets.push_back(f.target);
            targets.back().selectable = selectable;
        }
    SortInReadingOrder(targets);
    return targets;
}

const NavTarget* NextInReadingOrder(const std::vector<NavTarget>& targets, const Selectable* from, bool backwards) {
    if (targets.empty())
        return nullptr;
    // Without a current target, moving starts at the first one, or at the last when going
    // backwards.
    const NavTarget* current = Find(targets, from);
    if (!current)
        return backwards ? &targets.back() : &targets.front();
    const auto count = static_cast<std::ptrdiff_t>(targets.size());
    const std::ptrdiff_t index = current - targets.data();
    // Wraps at both ends. Going back adds count - 1 so the sum never turns negative: with 4
    // targets, index 0 gives 3 % 4 = 3, and forwards index 3 gives 4 % 4 = 0.
    return &targets[static_cast<size_t>((index + (backwards ? count - 1 : 1)) % count)];
}

// Unlike the reading-order move this needs a current target and does not wrap: null means nothing
// lies that way.
const NavTarget* NearestInDirection(const std::vector<NavTarget>& targets, const Selectable* from,
                                    NavDirection direction) {
    const NavTarget* current = Find(targets, from);
    if (!current)
        return nullptr;
    glm::vec2 axis(0.0f);
    switch (direction) {
    case NavDirection::Up: axis = {0.0f, -1.0f}; break;
    case NavDirection::Down: axis = {0.0f, 1.0f}; break;
    case NavDirection::Left: axis = {-1.0f, 0.0f}; break;
    case NavDirection::Right: axis = {1.0f, 0.0f}; break;
    }
    const glm::vec2 origin = current->Centre();
    const NavTarget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const NavTarget& target : targets) {
        if (&target == current)
            continue;
        const glm::vec2 offset = target.Centre() - origin;
        const float along = glm::dot(offset, axis);
        // A neighbour a few pixels lower on the same row is beside the current one, not below it.
        const float extent = std::min(std::abs(glm::dot(current->max - current->min, axis)),
                                      std::abs(glm::dot(target.max - target.min, axis)));
        // Requires more than half the smaller extent along the move: with heights 40 and 60, a
        // target below must be over 20 pixels lower. The 0.5 floor keeps boxes without extent from
        // matching at the same position.
        if (along <= std::max(0.5f * extent, 0.5f))
            continue;
        // The cross product with the unit axis gives the distance off the line of movement. A
        // target 100 along and 30 aside scores 160, and beats one 60 along and 55 aside at 170.
        const float sideways = std::abs(offset.x * axis.y - offset.y * axis.x);
        const float score = along + kSidewaysWeight * sideways;
        // The strict comparison leaves a tie with the target that comes earlier in the list.
        if (score < bestScore) {
            bestScore = score;
            best = &target;
        }
    }
    return best;
}

} // namespace hh
