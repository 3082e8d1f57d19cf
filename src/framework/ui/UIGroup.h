#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroupHelper.h"

namespace hh {
class GameObject;
}

namespace hh::fw {

class UIFormLogic;

/// A stack of open forms, top first, at a depth among the groups. After every change the group walks its forms
/// from the top: each gets its depth in the group (the bottom one 0); the top form is revealed; the forms below
/// it are covered; once a form that pauses covered forms is passed, every form further down is paused (hidden, not
/// updated), and with the group's own pause flag set every form is.
class UIGroup {
public:
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    /// Tells the helper and gives every form its new depth.
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    IUIGroupHelper& Helper() const { return *m_Helper; }
    /// The object the group's forms live under ("UI Form Instances/<name>").
    GameObject& Holder() const { return *m_Holder; }

    int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
    /// The top form, or null.
    UIForm* CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.front().form; }
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    UIForm* GetUIForm(int serialId) const;
    /// The topmost form of that asset, or null.
    UIForm* GetUIForm(const std::string& assetName) const;
    std::vector<UIForm*> GetUIForms(const std::string& assetName) const;
    /// Top first.
    std::vector<UIForm*> GetAllUIForms() const;

private:
    friend class UIManager;

    struct FormState {
        UIForm* form;
        bool paused = true;
        bool covered = true;
    };

    UIGroup(std::string name, int depth, GameObject& holder, IUIGroupHelper* helper);

    /// On top, paused and covered until the next refresh.
    void AddUIForm(UIForm& form);
    /// Covers and pauses the form (if it was not), then takes it out.
    void RemoveUIForm(UIForm& form);
    /// Moves the form to the top.
    void RefocusUIForm(UIForm& form);
    void Refresh();
    /// Ticks every form that is not paused.
    void Update(float elapsed, float realElapsed);
    FormState* Find(const UIForm& form);
    /// Sets a state flag and runs the hook when it changes; nothing if the form has left the group meanwhile.
    void Set(UIForm& form, bool FormState::*flag, bool value, void (UIFormLogic::*hook)());

    std::string m_Name;
    int m_Depth;
    bool m_Pause = false;
    GameObject* m_Holder;
    std::unique_ptr<IUIGroupHelper> m_DefaultHelper;
    IUIGroupHelper* m_Helper;
    std::vector<FormState> m_Forms; ///< top first
};

} // namespace hh::fw
