#pragma once
#include "engine/core/Assert.h"
#include "framework/GameEventArgs.h"

namespace hh::fw {

class UIForm;

/// A form was opened: its logic ran OnOpen. Carries the user data given to OpenUIForm.
class OpenUIFormSuccessEventArgs : public EventArgsOf<OpenUIFormSuccessEventArgs> {
public:
    void Fill(fw::UIForm& form, float duration, fw::UserData userData) {
        m_UIForm = &form;
        m_Duration = duration;
        m_UserData = std::move(userData);
    }

    fw::UIForm& UIForm() const {
        HH_ASSERT(m_UIForm != nullptr, "an empty open-form success record");
        return *m_UIForm;
    }
    /// Seconds the asset took to load (0 for a pooled instance).
    float Duration() const { return m_Duration; }
    const fw::UserData& UserData() const { return m_UserData; }

    void Clear() override {
        m_UIForm = nullptr;
        m_Duration = 0.0f;
        m_UserData.reset();
    }

private:
    fw::UIForm* m_UIForm = nullptr;
    float m_Duration = 0.0f;
    fw::UserData m_UserData;
};

} // namespace hh::fw
