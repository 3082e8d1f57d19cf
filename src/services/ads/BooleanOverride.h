#pragma once

namespace hh::services {

/// A three-state switch the debug window uses to override a configuration flag at run time.
enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

} // namespace hh::services
