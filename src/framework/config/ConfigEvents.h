#pragma once
#include "framework/LoadEventArgs.h"

namespace hh::fw {

/// A config asset was read and all its values added.
class LoadConfigSuccessEventArgs final : public LoadSuccessEventArgs<LoadConfigSuccessEventArgs> {};
/// A config asset could not be read or held a malformed row; none of its values were added.
class LoadConfigFailureEventArgs final : public LoadFailureEventArgs<LoadConfigFailureEventArgs> {};

} // namespace hh::fw
