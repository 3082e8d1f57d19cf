#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/PerWorld.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEventHandlers.h"
#include "engine/ui/UiNavigation.h"

namespace hh {

class GameObject;
class Graphic;
class Selectable;
class World;

/// Routes pointer and keyboard input to the UI of one world, and keeps its canvases laid out for the screen.
///
/// The platform feeds events as they arrive; each is handled at once. Pointer positions are screen pixels from the
/// top-left corner with y down. A press goes to the first pointer-down handler above the hit graphic, a release to
/// whatever took the press, and a click follows when press and release land on the same click handler. A pointer
/// that moves the drag threshold away from its press starts a drag on the first drag handler above the pressed
/// graphic; a drag handled by another object cancels the click. Pressing selects the first interactable selectable
/// above the hit (or nothing), and keyboard input goes to the selection.
///
/// Keyboard and gamepad move the selection too (FocusNext, Navigate, Submit), among the selectables the pointer
/// could reach (see CollectNavigable). Focus chosen that way is visible; a pointer press selects without showing
/// it. A selection that is hidden, disabled or made non-interactable is dropped after the next LateUpdate.
///
/// Hover follows the UI too: after the behaviours' LateUpdate each pointer's hover is looked at again. An object
/// that stops being above the hovered graphic by re-parenting gets no exit (nothing proves it still exists).
///
/// One per world; it must be destroyed before its world. As a world system it lays out every root canvas after the
/// behaviours' LateUpdate where something changed that the layout reads (Canvas::UpdateLayoutIfChanged), so the
/// drawer sees the current layout.
class UiEventSystem : public WorldSystem, public PerWorld<UiEventSystem> {
public:
    explicit UiEventSystem(World& world);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    const glm::vec2& ScreenSize() const { return m_ScreenSize; }
    /// Lays every root canvas out for the new size.
    void SetScreenSize(const glm::vec2& pixels);
    /// Pixels a pressed pointer moves before a drag begins.
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

    void PointerDown(int pointerId, const glm::vec2& position);
    void PointerMove(int pointerId, const glm::vec2& position);
    void PointerUp(int pointerId, const glm::vec2& position);
    /// The pointer went away (a finger lifted, the mouse left the window): what it hovered is exited.
    void PointerGone(int pointerId);
    /// A scroll at the pointer's last position.
    void Scroll(int pointerId, const glm::vec2& delta);
    void TextInput(std::string_view utf8);
    void KeyDown(UiKey key);

    /// The pointer was over a UI graphic at its last event (so the game ignores it).
    bool IsPointerOverUi(int pointerId) const;
    /// The graphic under the pointer at its last event, or null.
    Graphic* HoveredGraphic(int pointerId) const;

    Selectable* CurrentSelected() const { return m_Selected; }
    /// Deselects the old selection and selects the new one (null for none), without showing focus.
    void SetSelected(Selectable* selectable);
    /// Selects and shows focus as navigation would: where keyboard focus starts on a screen that opens over the rest.
    void Focus(Selectable* selectable);
    /// The selection was chosen by keyboard or gamepad, so it shows its focus.
    bool FocusVisible() const { return m_Selected && m_FocusVisible; }
    /// Focuses the next navigable selectable in reading order (the previous when `backwards`), wrapping round; with
    /// no reachable focus, the first (or last). False when nothing can take focus.
    bool FocusNext(bool backwards);
    /// Focuses the nearest navigable selectable in the direction; with no reachable focus, the first in reading
    /// order. False when focus did not move.
    bool Navigate(NavDirection direction);
    /// Presses the selection as a click would. With nothing selected, or a selection the pointer could not reach
    /// now (covered, off the screen), focuses the first navigable selectable instead and presses nothing. True when
    /// it pressed.
    bool Submit();
    /// Drops the selection; true when it was focus the player could see (chosen by navigation, not covered).
    bool ClearFocus();

    /// Places and lays out every root canvas for the screen.
    void UpdateLayout();
    void LateUpdate(float deltaTime) override;

    /// Drops every reference to a graphic or selectable that is being destroyed.
    void Forget(const Graphic& graphic);
    void Forget(const Selectable& selectable);

private:
    struct Pointer {
        int id = 0;
        glm::vec2 position{0.0f};
        Graphic* hovered = nullptr;
        std::vector<GameObject*> entered; ///< objects sent pointer-enter, leaf first
        bool pressed = false;
        Graphic* pressedGraphic = nullptr;
        glm::vec2 pressPosition{0.0f};
        GameObject* pressTarget = nullptr; ///< took the press; gets the release
        GameObject* clickTarget = nullptr;
        GameObject* dragTarget = nullptr;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    Pointer& PointerFor(int pointerId);
    const Pointer* FindPointer(int pointerId) const;
    PointerEventData EventFor(const Pointer& pointer, const glm::vec2& delta) const;
    /// Moves the pointer, updates what it hovers and sends enter/exit.
    glm::vec2 MoveTo(Pointer& pointer, const glm::vec2& position);
    void SetHovered(Pointer& pointer, Graphic* graphic, const PointerEventData& event);
    /// A remembered target if it is still on the pressed graphic's chain of objects (else it may be gone).
    GameObject* Live(const Pointer& pointer, GameObject* target) const;
    void ClearPress(Pointer& pointer);

    World* m_World;
    glm::vec2 m_ScreenSize{0.0f};
    float m_DragThreshold = 10.0f;
    std::vector<Pointer> m_Pointers;
    Selectable* m_Selected = nullptr;
    bool m_FocusVisible = false;
};

} // namespace hh
