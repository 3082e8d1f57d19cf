#include "services/ui/QuorvelInvertedToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace hh::services {

void QuorvelInvertedToggle::Start() {
    m_Toggle = Owner().GetComponent<Toggle>();
    if (!m_Toggle)
        return;
    // The toggle shows its own check mark before telling its listeners, so this runs last and wins.
    m_Listener = m_Toggle->OnValueChanged().AddListener([this](bool) { Apply(); });
    Apply();
}

void QuorvelInvertedToggle::Apply() {
    if (Graphic* mark = m_Toggle ? m_Toggle->CheckMark() : nullptr)
        mark->SetRendererAlpha(m_Toggle->IsOn() ? 0.0f : 1.0f);
}

void QuorvelInvertedToggle::OnDestroy() {
    // The toggle may have been removed on its own before; when the object goes, it is still whole here.
    if (m_Toggle && Owner().GetComponent<Toggle>() == m_Toggle)
        m_Toggle->OnValueChanged().RemoveListener(m_Listener);
}

} // namespace hh::services
