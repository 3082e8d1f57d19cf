#pragma once
#include <cstdint>

namespace hh::app {

// Power, costs and stored Power are the game's signed 64-bit values; a long session reaches their saturated top, so
// the bot's sums saturate as the game's do instead of overflowing.

/// Whether an upgrade costing `cost` is cheap beside training: no more than `repetitions` times the next workout
/// repetition's cost.
bool CheapBesideTraining(int64_t cost, int64_t repetitions, int64_t repetitionCost);

/// Whether a battery holding `stored` Power is worth the walk: it pays for a couple of repetitions, or it is full and
/// the partners' work is being lost.
bool WorthCollecting(int64_t stored, bool full, int64_t repetitionCost);

} // namespace hh::app
