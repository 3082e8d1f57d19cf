#include "app/BotBudget.h"

#include "game/data/SaturatingMath.h"

namespace hh::app {

/// Repetitions' worth of Power a battery must hold before the bot walks to it.
constexpr int64_t kCollectRepetitions = 2;

bool CheapBesideTraining(int64_t cost, int64_t repetitions, int64_t repetitionCost) {
    return cost <= game::SaturatingMul(repetitions, repetitionCost);
}

bool WorthCollecting(int64_t stored, bool full, int64_t repetitionCost) {
    if (stored <= 0)
        return false;
    return full || stored >= game::SaturatingMul(kCollectRepetitions, repetitionCost);
}

} // namespace hh::app
