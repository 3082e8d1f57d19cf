#pragma once
#include "services/core/ServicesContext.h"

namespace hh::test {

/// A services context of the test's own, current while it lives. Declare it before the world the layer boots in:
/// the root lives in that world and lets go of its context as it goes.
struct CurrentServices {
    services::ServicesContext context;
    services::ServicesContext::Scope current{context};
};

} // namespace hh::test
