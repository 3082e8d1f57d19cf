#pragma once
#include <string_view>

#include "services/core/BaseManager.h"

namespace hh::services {

/// Base of an attribution provider: each one forwards milestone events and consent to its SDK.
class MmpBaseManager : public BaseManager {
public:
    virtual void Init() {}
    virtual void SendEvent(std::string_view /*eventName*/) {}
    virtual void SetConsent(bool /*consent*/) {}
};

} // namespace hh::services
