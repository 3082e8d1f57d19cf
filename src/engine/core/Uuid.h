#pragma once
#include <string>

namespace hh {

/// A random (version 4) UUID in its 36-character text form, drawn from the system's entropy.
std::string NewUuidV4();

} // namespace hh
