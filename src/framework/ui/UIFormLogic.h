#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "framework/Object.h"

namespace hh {
class Transform;
}

namespace hh::fw {

class UIForm;
class UIGroup;
class UIManager;

/// Base of a form's behaviour, a component of the form's template (the first one on its root object). The UI
/// manager and the form's group call the hooks; an override runs the base hook first. The form instance is pooled:
/// OnInit runs once per instance, OnRecycle each time a closed instance is opened again.
class UIFormLogic : public Behaviour {
public:
    /// The framework form this logic belongs to; set before OnInit.
    fw::UIForm& UIForm() const;
    /// True between open and close.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    /// Activates or deactivates the form's object; refused (with a warning) while the form is not available.
    void SetVisible(bool visible);
    Transform& CachedTransform() const { return GetTransform(); }
    /// The form object's name.
    const std::string& Name() const;
    void SetName(std::string name);

protected:
    /// First open of this instance.
    virtual void OnInit(const UserData& /*userData*/) {}
    /// A closed instance is about to be opened again (OnOpen follows).
    virtual void OnRecycle() {}
    /// Makes the form available and visible.
    virtual void OnOpen(const UserData& userData);
    /// Hides the form and makes it unavailable; isShutdown when the manager goes away.
    virtual void OnClose(bool isShutdown, const UserData& userData);
    /// A form above pauses this one: hidden, no updates.
    virtual void OnPause();
    /// Shown again and updated.
    virtual void OnResume();
    /// Another form is above this one.
    virtual void OnCover() {}
    /// No form is above this one any more.
    virtual void OnReveal() {}
    /// The form was moved to the top of its group.
    virtual void OnRefocus(const UserData& /*userData*/) {}
    /// Every manager update while open and not paused.
    virtual void OnUpdate(float /*elapsed*/, float /*realElapsed*/) {}
    /// The group's depth or the form's place in it changed; 0 is the bottom of the group.
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}

private:
    friend class UIGroup;
    friend class UIManager;

    fw::UIForm* m_UIForm = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace hh::fw
