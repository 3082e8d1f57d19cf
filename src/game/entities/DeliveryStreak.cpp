/*
 * Turns the gaps between deliveries into a pitch factor, from 1 to 2^(7/12), about 1.498.
 */
#include "game/entities/DeliveryStreak.h"

#include <algorithm>
#include <cmath>

namespace hh::game {

float DeliveryStreak::Next(float now) {
    m_Steps = now - m_Last <= WindowSeconds ? std::min(m_Steps + 1, MaxSteps) : 0;
    m_Last = now;
    return std::pow(2.0f, static_cast<float>(m_Steps) / 12.0f);
}

} // namespace hh::game
