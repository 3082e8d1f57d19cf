/*
 * Turns pointer, keyboard and gamepad input into calls on the handler interfaces of UI components.
 * Pointer input first moves the pointer and raycasts the UI, which updates the hovered chain and
 * sends enter and exit; press, drag, click and scroll then go to the nearest handler above the hit
 * graphic. A press remembers its graphic and targets until release, and they are checked against
 * the graphic's parents before use. Keys and text go to the one current selection, which presses
 * and navigation change. Handlers may run any code, so pointers are looked up again after calls,
 * and dying graphics and selectables must be passed to Forget.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGraphics.h"

namespace hh {
namespace {

/// A component takes events only while it runs (a plain component always does).
bool IsLive(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get()) && IsLive(*component))
            return true;
    return false;
}

/// The first object from `from` upwards with a live component implementing the handler.
template <class Handler>
GameObject* HandlerAbove(GameObject* from) {
    // The search starts at the object itself. A disabled handler does not stop it, so the event
    // passes on to a parent with a live one.
    for (GameObject* object = from; object; object = object->Parent())
        if (HasHandler<Handler>(*object))
            return object;
    return nullptr;
}

/// Calls every live component of the object that implements the handler.
template <class Handler, class Call>
void Execute(GameObject* target, Call call) {
    if (!target)
        return;
    // Collected before the first call, so a handler that adds a component does not disturb the
    // loop over Components(). The receivers are fixed here: one that an earlier handler disables
    // is still called.
    std::vector<Handler*> handlers;
    for (const auto& component : target->Components())
        if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && IsLive(*component))
            handlers.push_back(handler);
    for (Handler* handler : handlers)
        call(*handler);
}

// The graphic's own object comes first, then its parents up to the root. A null graphic gives an
// empty chain, which is how "nothing hovered" and "nothing pressed" are handled without special
// cases.
std::vector<GameObject*> ChainOf(const Graphic* graphic) {
    std::vector<GameObject*> chain;
    for (GameObject* object = graphic ? &graphic->Owner() : nullptr; object; object = object->Parent())
        chain.push_back(object);
    return chain;
}

bool Contains(const std::vector<GameObject*>& objects, const GameObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

bool IsAmong(const std::vector<NavTarget>& targets, const Selectable* selectable) {
    return selectable && std::any_of(targets.begin(), targets.end(),
                                     [selectable](const NavTarget& t) { return t.selectable == selectable; });
}

// Stops at the nearest live selectable even if it is not interactable, so a press on a locked
// control never selects another one further up.
Selectable* FirstSelectableAbove(GameObject* from) {
    for (GameObject* object = from; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* selectable = dynamic_cast<Selectable*>(component.get()); selectable && IsLive(*selectable))
                return selectable;
    return nullptr;
}

} // namespace

// The world must outlive this object: the destructor goes through m_World to remove the system
// again.
UiEventSystem::UiEventSystem(World& world) : PerWorld(world), m_World(&world) { world.AddSystem(*this); }

UiEventSystem::~UiEventSystem() { m_World->RemoveSystem(*this); }

void UiEventSystem::SetScreenSize(const glm::vec2& pixels) {
    m_ScreenSize = pixels;
    UpdateLayout();
}

void UiEventSystem::UpdateLayout() {
    for (Canvas* canvas : CollectRootCanvases(*m_World))
        canvas->UpdateLayout();
}

// Layout comes first so that the raycasts below work on this frame's rectangles. The hover events
// carry a zero delta, because it is the UI that moved and not the pointer.
void UiEventSystem::LateUpdate(float) {
    for (Canvas* canvas : CollectRootCanvases(*m_World))
        canvas->UpdateLayoutIfChanged();
    if (m_Selected && !CanKeepFocus(*m_Selected))
        SetSelected(nullptr);
    // The UI may have moved or gone under a still pointer.
    for (Pointer& pointer : m_Pointers)
        SetHovered(pointer, RaycastUi(*m_World, pointer.position), EventFor(pointer, glm::vec2(0.0f)));
}

// Adds an entry for an id not seen before, so a call may grow m_Pointers. Queries use FindPointer,
// which never adds one.
UiEventSystem::Pointer& UiEventSystem::PointerFor(int pointerId) {
    for (Pointer& pointer : m_Pointers)
        if (pointer.id == pointerId)
            return pointer;
    Pointer& pointer = m_Pointers.emplace_back();
    pointer.id = pointerId;
    return pointer;
}

const UiEventSystem::Pointer* UiEventSystem::FindPointer(int pointerId) const {
    for (const Pointer& pointer : m_Pointers)
        if (pointer.id == pointerId)
            return &pointer;
    return nullptr;
}

PointerEventData UiEventSystem::EventFor(const Pointer& pointer, const glm::vec2& delta) const {
    PointerEventData event;
    event.pointerId = pointer.id;
    event.position = pointer.position;
    event.delta = delta;
    event.pressPosition = pointer.pressPosition;
    event.hit = pointer.hovered;
    event.dragging = pointer.dragging;
    return event;
}

// The position is stored before the event is built, so enter and exit carry the new one. Moving
// from (100, 50) to (104, 47) returns (4, -3), which callers need for their own events because the
// old position is gone by then.
glm::vec2 UiEventSystem::MoveTo(Pointer& pointer, const glm::vec2& position) {
    const glm::vec2 delta = position - pointer.position;
    pointer.position = position;
    SetHovered(pointer, RaycastUi(*m_World, position), EventFor(pointer, delta));
    return delta;
}

// Compares the objects already entered with the new chain. Going from icon, button, panel to
// label, button, panel sends exit to the icon and enter to the label, and nothing to the two
// shared parents. All exits are sent before the first enter.
void UiEventSystem::SetHovered(Pointer& pointer, Graphic* graphic, const PointerEventData& base) {
    // Only objects still on the old graphic's chain are known to be alive.
    const std::vector<GameObject*> oldChain = ChainOf(pointer.hovered);
    std::vector<GameObject*> stillEntered;
    for (GameObject* object : pointer.entered)
        if (Contains(oldChain, object))
            stillEntered.push_back(object);
    const std::vector<GameObject*> newChain = ChainOf(graphic);
    // Stored before any handler runs, so a handler that asks for the hovered graphic gets the new
    // one.
    pointer.hovered = graphic;
    pointer.entered = newChain;

    PointerEventData event = base;
    // The base event was built while the old graphic was still hovered, so its hit has to be
    // replaced.
    event.hit = graphic;
    for (GameObject* object : stillEntered)
        if (!Contains(newChain, object))
            Execute<IPointerExitHandler>(object, [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    for (GameObject* object : newChain)
        if (!Contains(stillEntered, object))
            Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

// Returns the target only while it is still on the pressed graphic's chain, otherwise null, which
// Execute ignores. The target is only compared by address, so a stale pointer is never followed.
GameObject* UiEventSystem::Live(const Pointer& pointer, GameObject* target) const {
    if (!target)
        return nullptr;
    const std::vector<GameObject*> chain = ChainOf(pointer.pressedGraphic);
    return Contains(chain, target) ? target : nullptr;
}

// Hover state and position are left alone, since the pointer may stay over the UI after the
// release.
void UiEventSystem::ClearPress(Pointer& pointer) {
    pointer.pressed = false;
    pointer.pressedGraphic = nullptr;
    pointer.pressTarget = nullptr;
    pointer.clickTarget = nullptr;
    pointer.dragTarget = nullptr;
    pointer.dragging = false;
    pointer.eligibleForClick = false;
}

void UiEventSystem::PointerDown(int pointerId, const glm::vec2& position) {
    if (const Pointer* existing = FindPointer(pointerId); existing && existing->pressed)
        PointerUp(pointerId, position); // a press without a release: finish the old one first
    Pointer& pointer = PointerFor(pointerId);
    // Moving first makes the hit current even for a touch that lands without an earlier move.
    const glm::vec2 delta = MoveTo(pointer, position);
    Graphic* hit = pointer.hovered;
    pointer.pressed = true;
    pointer.pressedGraphic = hit;
    pointer.pressPosition = position;
    pointer.eligibleForClick = true;
    pointer.dragging = false;

    GameObject* object = hit ? &hit->Owner() : nullptr;
    Selectable* selectable = FirstSelectableAbove(object);
    // Runs before OnPointerDown, so handlers already see the new selection. A press on empty space
    // or on a locked control clears it.
    SetSelected(selectable && selectable->IsInteractable() ? selectable : nullptr);

    // Selection hooks may have run any code; look the pointer up again.
    Pointer& current = PointerFor(pointerId);
    // With nothing hit, the press stands without targets. A different pressedGraphic means that a
    // selection hook ended the press or had the graphic forgotten.
    if (!object || current.pressedGraphic != hit)
        return;
    const PointerEventData event = EventFor(current, delta);
    // The targets are found separately and may be different objects: in a scrolling list, a button
    // can take the click while the list takes the drag.
    current.clickTarget = HandlerAbove<IPointerClickHandler>(object);
    current.dragTarget = HandlerAbove<IDragHandler>(object);
    // Without a press handler the click target stands in. An object that takes both clicks and
    // drags then counts as the press owner in PointerMove and keeps its click when its own drag
    // starts.
    current.pressTarget = HandlerAbove<IPointerDownHandler>(object);
    if (current.pressTarget)
        Execute<IPointerDownHandler>(current.pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
    else
        current.pressTarget = current.clickTarget;
}

void UiEventSystem::PointerMove(int pointerId, const glm::vec2& position) {
    Pointer& pointer = PointerFor(pointerId);
    const glm::vec2 delta = MoveTo(pointer, position);
    if (!pointer.pressed)
        return;
    GameObject* drag = Live(pointer, pointer.dragTarget);
    // Measured from the press position, so slow moves add up. With a threshold of 10, going from
    // (100, 100) to (106, 108) is exactly 10 pixels and starts the drag; that same move sends
    // OnBeginDrag and then OnDrag.
    if (drag && !pointer.dragging && glm::distance(position, pointer.pressPosition) >= m_DragThreshold) {
        pointer.dragging = true;
        const PointerEventData event = EventFor(pointer, delta);
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(event); });
    }
    if (!pointer.dragging)
        return;
    Pointer& current = PointerFor(pointerId);
    const PointerEventData event = EventFor(current, delta);
    // Later moves of the same drag find no press target here, and Execute does nothing for null,
    // so OnPointerUp is sent once.
    if (GameObject* press = Live(current, current.pressTarget); press != drag) {
        // Another object took the drag: the press ends here, without a click.
        current.pressTarget = nullptr;
        current.eligibleForClick = false;
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    }
    // Looked up and checked once more, because OnPointerUp may have ended the press or removed the
    // target.
    Execute<IDragHandler>(Live(PointerFor(pointerId), drag), [&](IDragHandler& h) { h.OnDrag(event); });
}

void UiEventSystem::PointerUp(int pointerId, const glm::vec2& position) {
    Pointer& pointer = PointerFor(pointerId);
    const glm::vec2 delta = MoveTo(pointer, position);
    if (!pointer.pressed)
        return;
    // Take everything out of the pointer first: handlers may press again or drop what they hold.
    Pointer released = pointer;
    ClearPress(pointer);
    const PointerEventData event = EventFor(released, delta);
    // Found from the release point before any handler runs. Pressing a button's label and
    // releasing on its icon still clicks, since both lead up to the button.
    GameObject* releaseClick = released.hovered ? HandlerAbove<IPointerClickHandler>(&released.hovered->Owner()) : nullptr;

    Execute<IPointerUpHandler>(Live(released, released.pressTarget),
                               [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    // A drag does not rule out a click by itself: an object that owns both the press and the drag
    // gets OnPointerUp, OnPointerClick and then OnEndDrag if released over itself.
    if (GameObject* click = Live(released, released.clickTarget);
        click && click == releaseClick && released.eligibleForClick)
        Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (released.dragging)
        Execute<IDragHandler>(Live(released, released.dragTarget), [&](IDragHandler& h) { h.OnEndDrag(event); });
}

void UiEventSystem::PointerGone(int pointerId) {
    const Pointer* existing = FindPointer(pointerId);
    if (!existing)
        return;
    if (existing->pressed) {
        // Released where it was last seen, but a pointer that left cannot click.
        Pointer& pointer = PointerFor(pointerId);
        pointer.eligibleForClick = false;
        PointerUp(pointerId, pointer.position);
    }
    // The release handlers may have changed m_Pointers, hence the new lookup. The hovered objects
    // get their exit before the entry is erased.
    Pointer& pointer = PointerFor(pointerId);
    SetHovered(pointer, nullptr, EventFor(pointer, glm::vec2(0.0f)));
    std::erase_if(m_Pointers, [pointerId](const Pointer& p) { return p.id == pointerId; });
}

// Uses the hover from the last move or LateUpdate, without a new raycast.
void UiEventSystem::Scroll(int pointerId, const glm::vec2& delta) {
    Pointer& pointer = PointerFor(pointerId);
    if (!pointer.hovered)
        return;
    PointerEventData event = EventFor(pointer, glm::vec2(0.0f));
    event.scrollDelta = delta;
    Execute<IScrollHandler>(HandlerAbove<IScrollHandler>(&pointer.hovered->Owner()),
                            [&](IScrollHandler& h) { h.OnScroll(event); });
}

void UiEventSystem::TextInput(std::string_view utf8) {
    // The cast gives null for no selection as well as for a control that takes no keyboard input;
    // either way the text is dropped.
    if (auto* keyboard = dynamic_cast<IKeyboardHandler*>(m_Selected); keyboard && m_Selected->IsActiveAndEnabled())
        keyboard->OnTextInput(utf8);
}

void UiEventSystem::KeyDown(UiKey key) {
    if (auto* keyboard = dynamic_cast<IKeyboardHandler*>(m_Selected); keyboard && m_Selected->IsActiveAndEnabled())
        keyboard->OnKey(key);
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const { return HoveredGraphic(pointerId) != nullptr; }

Graphic* UiEventSystem::HoveredGraphic(int pointerId) const {
    const Pointer* pointer = FindPointer(pointerId);
    return pointer ? pointer->hovered : nullptr;
}

void UiEventSystem::SetSelected(Selectable* selectable) {
    // Cleared before the early return, so clicking a control that already has the focus hides its
    // ring.
    m_FocusVisible = false;
    if (selectable == m_Selected)
        return;
    Selectable* old = m_Selected;
    m_Selected = selectable;
    if (old)
        old->OnDeselect();
    if (selectable && m_Selected == selectable) // a deselect hook may have chosen another selection
        selectable->OnSelect();
}

void UiEventSystem::Focus(Selectable* selectable) {
    SetSelected(selectable);
    // Set afterwards because SetSelected clears it. The comparison keeps the ring off when a
    // selection hook moved the selection elsewhere.
    m_FocusVisible = m_Selected != nullptr && m_Selected == selectable;
}

bool UiEventSystem::FocusNext(bool backwards) {
    const std::vector<NavTarget> targets = CollectNavigable(*m_World, m_Selected);
    const NavTarget* next = NextInReadingOrder(targets, m_Selected, backwards);
    if (!next)
        return false;
    Focus(next->selectable);
    return true;
}

bool UiEventSystem::Navigate(NavDirection direction) {
    const std::vector<NavTarget> targets = CollectNavigable(*m_World, m_Selected);
    const NavTarget* next = nullptr;
    // The selection is a starting point only while it is among the reachable targets. If no target
    // is found, the focus stays where it is.
    if (IsAmong(targets, m_Selected))
        next = NearestInDirection(targets, m_Selected, direction);
    else if (!targets.empty())
        next = &targets.front(); // nothing reachable has focus: start at the top
    if (!next)
        return false;
    Focus(next->selectable);
    return true;
}

// True only when OnSubmit was called. If the selection cannot be reached, this press only shows
// the focus and a second one is needed to activate the control.
bool UiEventSystem::Submit() {
    const std::vector<NavTarget> targets = CollectNavigable(*m_World, m_Selected);
    if (!IsAmong(targets, m_Selected)) {
        // Never press something the player cannot see: show where focus starts instead.
        if (!targets.empty())
            Focus(targets.front().selectable);
        return false;
    }
    auto* handler = dynamic_cast<ISubmitHandler*>(m_Selected);
    if (!handler || !m_Selected->IsInteractable())
        return false; // a locked control keeps the focus and takes the press as nothing
    handler->OnSubmit();
    return true;
}

bool UiEventSystem::ClearFocus() {
    // Worked out before SetSelected resets the flag. The selection is cleared either way; the
    // result tells whether a visible focus was taken away.
    const bool seen = FocusVisible() && IsAmong(CollectNavigable(*m_World, m_Selected), m_Selected);
    SetSelected(nullptr);
    return seen;
}

// Sends no exit or release events. The press itself stays open without targets until PointerUp
// clears it.
void UiEventSystem::Forget(const Graphic& graphic) {
    for (Pointer& pointer : m_Pointers) {
        if (pointer.hovered == &graphic) {
            pointer.hovered = nullptr;
            pointer.entered.clear();
        }
        if (pointer.pressedGraphic == &graphic) {
            pointer.pressedGraphic = nullptr;
            pointer.pressTarget = pointer.clickTarget = pointer.dragTarget = nullptr;
        }
    }
}

void UiEventSystem::Forget(const Selectable& selectable) {
    if (m_Selected == &selectable) {
        // Set directly instead of through SetSelected, so OnDeselect is not called on the control
        // being forgotten.
        m_Selected = nullptr;
        m_FocusVisible = false;
    }
}

} // namespace hh
