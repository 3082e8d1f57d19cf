#pragma once
#include <string>

namespace hh::test {

/// What a soak of dragged cables came to.
struct CableSoakResult {
    int steps = 0;
    int nonFinite = 0;  ///< steps in which some weight's position or velocity was not a finite number
    int escaped = 0;    ///< steps in which some weight was off the map
    int arrayFaults = 0; ///< checks in which the solver's array did not hold each live cable exactly once
    std::string firstFault; ///< what went wrong first, for the message
};

/// Drags `cables` weights in circles, turning back now and then at up to 10 m/s, on a 60 m map for `seconds` of
/// simulated time; every ten seconds one cable goes and a new one comes. Checks every step.
CableSoakResult SoakCables(int cables, float seconds);

} // namespace hh::test
