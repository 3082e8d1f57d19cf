#pragma once
#include <cstdint>

namespace hh {

/// The date and time of day as the device tells them, in whole seconds since 1970. Unlike the engine's clock it
/// goes on while the program is closed, and the user may set it backwards or forwards; tests give their own.
class WallClock {
public:
    virtual ~WallClock() = default;
    /// Seconds since 1970-01-01 00:00 UTC by the system clock.
    virtual int64_t NowSeconds() const;
};

} // namespace hh
