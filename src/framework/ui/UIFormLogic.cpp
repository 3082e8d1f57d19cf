/*
 * Keeps a form's availability and visibility flags in step with its object's active state. The
 * open, close, pause and resume hooks all go through SetVisible, which acts only on an available
 * form and only when the value changes.
 */
#include "framework/ui/UIFormLogic.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hh::fw {

UIForm& UIFormLogic::UIForm() const {
    HH_ASSERT(m_UIForm != nullptr, "form logic used before the UI manager opened it");
    return *m_UIForm;
}

void UIFormLogic::SetVisible(bool visible) {
    if (!m_Available) {
        Log::Warn("UI form '{}' is not available; its visibility cannot change", Name());
        return;
    }
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    Owner().SetActive(visible);
}

const std::string& UIFormLogic::Name() const { return Owner().Name(); }

void UIFormLogic::SetName(std::string name) { Owner().SetName(std::move(name)); }

void UIFormLogic::OnOpen(const UserData& /*userData*/) {
    // Must come first, as SetVisible refuses an unavailable form.
    m_Available = true;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool /*isShutdown*/, const UserData& /*userData*/) {
    // Hidden while still available; with the two steps swapped the form would stay visible.
    SetVisible(false);
    m_Available = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }

void UIFormLogic::OnResume() { SetVisible(true); }

} // namespace hh::fw
