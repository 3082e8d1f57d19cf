/*
 * Returns the version text the build supplies through the HH_VERSION macro.
 */
#include "app/Version.h"

namespace hh::app {

const char* Version() { return HH_VERSION; }

} // namespace hh::app
