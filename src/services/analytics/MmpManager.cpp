/*
 * Gathers the enabled attribution provider in Awake, starts it in Init and fans events and consent
 * out to the list; with attribution switched off the list is empty and these calls reach no
 * provider.
 */
#include "services/analytics/MmpManager.h"

#include "engine/core/GameObject.h"
#include "services/analytics/AttributionProvider.h"
#include "services/core/QuorvelConfig.h"
#include "services/core/QuorvelManager.h"

namespace hh::services {

void MmpManager::Awake() {
    Root()->mmpManager = this;
    // A provider assigned beforehand is kept. The search includes inactive children, because the
    // provider's object is only activated in Init.
    if (!attributionProvider)
        attributionProvider = Owner().GetComponentInChildren<AttributionProvider>(true);
    if (Root()->Config().MmpAttribution && attributionProvider)
        _mmps.push_back(attributionProvider);
}

void MmpManager::Init() {
    for (MmpBaseManager* provider : _mmps) {
        provider->Owner().SetActive(true);
        provider->Init();
    }
    OnMmpsInit.Invoke();
    _isInit = true;
}

void MmpManager::SendEvent(std::string_view name) {
    for (MmpBaseManager* provider : _mmps)
        provider->SendEvent(name);
}

void MmpManager::SetConsent(bool consent) {
    for (MmpBaseManager* provider : _mmps)
        provider->SetConsent(consent);
}

} // namespace hh::services
