/*
 * Hands out the version and commit strings fixed at compile time.
 */
#include "app/Version.h"

#include "app/BuildCommit.h"

namespace hh::app {

const char* Version() { return HH_VERSION; }

const char* BuildCommit() { return HH_BUILD_COMMIT; }

} // namespace hh::app
