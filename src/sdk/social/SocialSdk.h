#pragma once
#include <functional>
#include <string>

namespace hh::sdk {

/// A local stand-in for the social SDK: it initialises on the next tick and logs what it is asked.
class SocialSdk {
public:
    using InitDelegate = std::function<void()>;
    /// Called with false when the SDK covers the game, true when it uncovers it again.
    using VisibilityDelegate = std::function<void(bool gameShown)>;

    bool IsInitialized() const { return m_Initialized; }
    void Init(std::string appId, InitDelegate onInit, VisibilityDelegate onVisibility);
    void ActivateApp();
    bool Activated() const { return m_Activated; }
    void Tick();

private:
    std::string m_AppId;
    InitDelegate m_OnInit;
    VisibilityDelegate m_OnVisibility;
    bool m_InitRequested = false;
    bool m_Initialized = false;
    bool m_Activated = false;
};

} // namespace hh::sdk
