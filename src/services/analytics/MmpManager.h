#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/Signal.h"
#include "services/core/BaseManager.h"

namespace hh::services {

class AttributionProvider;
class MmpBaseManager;

/// The attribution layer: forwards milestone events and consent to the active providers, which start once the
/// mediation SDK has.
class MmpManager : public BaseManager {
public:
    /// Raised once the providers were started.
    Signal<> OnMmpsInit;
    /// The provider in the root's template (on an inactive child until the layer starts).
    AttributionProvider* attributionProvider = nullptr;

    /// Starts every provider, then raises OnMmpsInit.
    void Init();
    void SendEvent(std::string_view name);
    void SetConsent(bool consent);
    bool IsInit() const { return _isInit; }
    const std::vector<MmpBaseManager*>& Providers() const { return _mmps; }

protected:
    void Awake() override;

private:
    std::vector<MmpBaseManager*> _mmps;
    bool _isInit = false;
};

} // namespace hh::services
