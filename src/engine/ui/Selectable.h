#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEventHandlers.h"

namespace hh {

class Graphic;

/// Tints a selectable's target graphic by state; the drawer multiplies the graphic's colour by the tint.
struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
    /// The outline the drawer puts around the selectable while it shows keyboard or gamepad focus (not tinted).
    glm::vec4 focusRing{1.0f, 0.84f, 0.0f, 1.0f};
};

/// The base of every control: whether it reacts, its hover, press and focus state and the tint that state gives.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };

    ~Selectable() override;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    /// Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    /// The graphic tinted by state: the one set, else the graphic on this object.
    Graphic* TargetGraphic() const;
    /// The graphic must live as long as this control (it normally sits in the same subtree).
    void SetTargetGraphic(Graphic* graphic) { m_TargetGraphic = graphic; }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition transition) { m_Transition = transition; }

    State CurrentState() const;
    /// The state, given whether the canvas groups above allow interaction (for walks that know it already).
    State StateWith(bool groupsAllowInteraction) const;
    /// Colour the drawer multiplies the target graphic's colour by; white without a colour tint.
    glm::vec4 CurrentTint() const { return TintFor(CurrentState()); }
    glm::vec4 TintFor(State state) const;
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsPointerDown() const { return m_PointerDown; }
    /// The event system's current selection (keyboard focus).
    bool IsSelected() const;
    /// Selected by keyboard or gamepad navigation, so it draws highlighted with a focus ring.
    bool ShowsFocus() const;

    /// Called by the event system when this becomes its current selection, and when it stops being it.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    Graphic* m_TargetGraphic = nullptr;
    ColorBlock m_Colors;
    Transition m_Transition = Transition::ColorTint;
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

} // namespace hh
