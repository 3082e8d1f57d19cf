/*
 * Keeps one group's forms in a list, top first, and works out from that order which are covered,
 * paused or updated. Adding, removing and refocusing only change the list; the caller then runs
 * Refresh, which walks it and fires the hooks for whatever changed. Flags are changed through Set,
 * so a hook runs on a real change and not on each refresh.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

#include "framework/ui/UIFormLogic.h"

namespace hh::fw {

UIGroup::UIGroup(std::string name, int depth, GameObject& holder, IUIGroupHelper* helper)
    : m_Name(std::move(name)), m_Depth(depth), m_Holder(&holder) {
    // A helper passed in stays owned by the caller; only the default one is owned by the group.
    if (!helper) {
        m_DefaultHelper = std::make_unique<DefaultUIGroupHelper>();
        helper = m_DefaultHelper.get();
    }
    m_Helper = helper;
    m_Helper->SetDepth(depth);
}

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth)
        return;
    m_Depth = depth;
    m_Helper->SetDepth(depth);
    // Each form was last told the old group depth, so this walk sends OnDepthChanged even to forms
    // that keep their place.
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause)
        return;
    m_Pause = pause;
    Refresh();
}

UIForm* UIGroup::GetUIForm(int serialId) const {
    for (const FormState& state : m_Forms)
        if (state.form->SerialId() == serialId)
            return state.form;
    return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
    for (const FormState& state : m_Forms)
        if (state.form->UIFormAssetName() == assetName)
            return state.form;
    return nullptr;
}

std::vector<UIForm*> UIGroup::GetUIForms(const std::string& assetName) const {
    std::vector<UIForm*> found;
    for (const FormState& state : m_Forms)
        if (state.form->UIFormAssetName() == assetName)
            found.push_back(state.form);
    return found;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
    std::vector<UIForm*> all;
    for (const FormState& state : m_Forms)
        all.push_back(state.form);
    return all;
}

// The entry starts paused and covered, so in a group that is not paused the next Refresh runs
// OnResume and OnReveal on the new top form.
void UIGroup::AddUIForm(UIForm& form) { m_Forms.insert(m_Forms.begin(), FormState{&form}); }

void UIGroup::RemoveUIForm(UIForm& form) {
    Set(form, &FormState::covered, true, &UIFormLogic::OnCover);
    Set(form, &FormState::paused, true, &UIFormLogic::OnPause);
    m_Forms.erase(std::remove_if(m_Forms.begin(), m_Forms.end(), [&](const FormState& s) { return s.form == &form; }),
                  m_Forms.end());
}

void UIGroup::RefocusUIForm(UIForm& form) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const FormState& s) { return s.form == &form; });
    // Rotating keeps the order and flags of the others: with A, B, C from the top, refocusing C
    // gives C, A, B.
    if (it != m_Forms.end())
        std::rotate(m_Forms.begin(), it, std::next(it));
}

UIGroup::FormState* UIGroup::Find(const UIForm& form) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [&](const FormState& s) { return s.form == &form; });
    return it == m_Forms.end() ? nullptr : &*it;
}

void UIGroup::Set(UIForm& form, bool FormState::*flag, bool value, void (UIFormLogic::*hook)()) {
    FormState* state = Find(form);
    if (!state || state->*flag == value)
        return;
    // Written before the hook runs: the hook may add or remove forms, which can leave state
    // dangling, and a nested refresh must see the new value.
    state->*flag = value;
    (form.Logic().*hook)();
}

// Example: A, B, C from the top, where B pauses covered forms. A gets depth 2 and is resumed and
// revealed; B gets depth 1, is resumed but covered, and turns pause on; C gets depth 0 and is
// covered and paused.
void UIGroup::Refresh() {
    // Hooks may open or close forms (which refresh again): walk a snapshot and look each form up afresh.
    const std::vector<UIForm*> forms = GetAllUIForms();
    bool pause = m_Pause;
    bool cover = false;
    int depth = static_cast<int>(forms.size());
    for (UIForm* form : forms) {
        --depth;
        if (!Find(*form))
            continue;
        form->m_DepthInUIGroup = depth;
        if (form->m_NotifiedGroupDepth != m_Depth || form->m_NotifiedDepth != depth) {
            form->m_NotifiedGroupDepth = m_Depth;
            form->m_NotifiedDepth = depth;
            form->Logic().OnDepthChanged(m_Depth, depth);
        }
        if (pause) {
            Set(*form, &FormState::covered, true, &UIFormLogic::OnCover);
            Set(*form, &FormState::paused, true, &UIFormLogic::OnPause);
            continue;
        }
        Set(*form, &FormState::paused, false, &UIFormLogic::OnResume);
        if (form->PauseCoveredUIForm())
            pause = true;
        if (cover) {
            Set(*form, &FormState::covered, true, &UIFormLogic::OnCover);
        } else {
            Set(*form, &FormState::covered, false, &UIFormLogic::OnReveal);
            cover = true;
        }
    }
}

void UIGroup::Update(float elapsed, float realElapsed) {
    // Walks a snapshot and looks each form up again, since an OnUpdate may close or pause a form
    // further down.
    for (UIForm* form : GetAllUIForms())
        if (const FormState* state = Find(*form); state && !state->paused)
            form->Logic().OnUpdate(elapsed, realElapsed);
}

} // namespace hh::fw
