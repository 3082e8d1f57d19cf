#pragma once
#include "services/core/BaseManager.h"

namespace hh::services {

/// Starts the social SDK when the configuration names its app, and reports the app's activation to it.
class SocialManager : public BaseManager {
protected:
    void Awake() override;

private:
    void OnInitialized();
    void OnVisibility(bool gameShown);
};

} // namespace hh::services
