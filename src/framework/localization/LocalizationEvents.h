#pragma once
#include "framework/LoadEventArgs.h"

namespace hh::fw {

/// A dictionary asset was read and parsed.
class LoadDictionarySuccessEventArgs final : public LoadSuccessEventArgs<LoadDictionarySuccessEventArgs> {};
/// A dictionary asset could not be read or parsed.
class LoadDictionaryFailureEventArgs final : public LoadFailureEventArgs<LoadDictionaryFailureEventArgs> {};

} // namespace hh::fw
