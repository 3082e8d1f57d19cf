#pragma once
#include "framework/LoadEventArgs.h"

namespace hh::fw {

/// A table asset was read and all its rows added.
class LoadDataTableSuccessEventArgs final : public LoadSuccessEventArgs<LoadDataTableSuccessEventArgs> {};
/// A table asset could not be read or held a bad row; the table gained no rows from it.
class LoadDataTableFailureEventArgs final : public LoadFailureEventArgs<LoadDataTableFailureEventArgs> {};

} // namespace hh::fw
