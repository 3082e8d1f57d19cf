#include "game/data/BatteryData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/SaturatingMath.h"

namespace hh::game {

float BatteryData::Growth() const { return std::exp2(static_cast<float>(m_Level) / 50.0f * 24.0f); }

int64_t BatteryData::MaxCapacity() const { return TruncateToInt64(240.0f * Growth()); }

int64_t BatteryData::NextLevelPower() const {
    if (m_Level == 0)
        return 0;
    return TruncateToInt64(75.0f * Growth());
}

void BatteryData::SetStoredPower(int64_t power) {
    // The capacity is 240 × a power of two, never below 0, so the bounds stay ordered.
    m_StoredPower = std::clamp<int64_t>(power, 0, MaxCapacity());
}

int64_t BatteryData::AddStoredPower(int64_t power) {
    SetStoredPower(SaturatingAdd(m_StoredPower, power));
    return m_StoredPower;
}

void BatteryData::PayIn(int64_t power) { AddStoredPower(power); }

int64_t BatteryData::TakeAll() {
    const int64_t taken = m_StoredPower;
    SetStoredPower(0);
    return taken;
}

void BatteryData::RaiseLevel() {
    // The level is 32-bit; far beyond any capacity that fits 64 bits it stops rather than wraps to a negative one.
    if (m_Level < std::numeric_limits<int32_t>::max())
        ++m_Level;
}

} // namespace hh::game
