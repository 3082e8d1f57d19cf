/*
 * Splits initialisation in two: Init only stores the app id and delegates, and the next Tick
 * settles the outcome and calls the init delegate.
 */
#include "sdk/social/SocialSdk.h"

#include "engine/core/Log.h"

namespace hh::sdk {

void SocialSdk::Init(std::string appId, InitDelegate onInit, VisibilityDelegate onVisibility) {
    m_AppId = std::move(appId);
    m_OnInit = std::move(onInit);
    m_OnVisibility = std::move(onVisibility);
    m_InitRequested = true;
    Log::Info("[Social] initialising");
}

void SocialSdk::ActivateApp() {
    m_Activated = true;
    Log::Info("[Social] app activated");
}

void SocialSdk::Tick() {
    if (!m_InitRequested)
        return;
    m_InitRequested = false;
    // An empty app id leaves the SDK uninitialised, yet the delegate still runs.
    m_Initialized = !m_AppId.empty();
    Log::Info("[Social] initialised: {}", m_Initialized ? "yes" : "no");
    if (m_OnInit)
        m_OnInit();
}

} // namespace hh::sdk
