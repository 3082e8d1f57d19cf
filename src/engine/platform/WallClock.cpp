/*
 * Reads the system clock and truncates its time since the epoch to whole seconds.
 */
#include "engine/platform/WallClock.h"

#include <chrono>

namespace hh {

int64_t WallClock::NowSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace hh
