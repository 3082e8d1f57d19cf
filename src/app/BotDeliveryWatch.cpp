/*
 * Tracks the least load since Start; each new low restarts the stall clock.
 */
#include "app/BotDeliveryWatch.h"

namespace hh::app {

void BotDeliveryWatch::Start(int64_t carried, float now) {
    m_Least = carried;
    m_ProgressAt = now;
}

void BotDeliveryWatch::Observe(int64_t carried, float now) {
    // From 5, a load going to 6 and back leaves the clock alone.
    if (carried >= m_Least)
        return;
    m_Least = carried;
    m_ProgressAt = now;
}

} // namespace hh::app
