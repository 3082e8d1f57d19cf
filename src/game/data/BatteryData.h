#pragma once
#include <cstdint>

#include "game/common/EntityData.h"

namespace hh::game {

/// The battery's record: its level (0 = no battery yet) and the Power it holds. Capacity and upgrade cost grow as
/// 2^(0.48 × level), computed in single precision and saturated at the largest 64-bit value.
class BatteryData final : public EntityData {
public:
    /// Level and stored power are taken as given, without the capacity limit (a save is trusted as it is).
    BatteryData(int32_t entityId, int32_t typeId, int32_t level, int64_t storedPower)
        : EntityData(entityId, typeId), m_Level(level), m_StoredPower(storedPower) {}

    int32_t Level() const { return m_Level; }
    void SetLevel(int32_t level) { m_Level = level; }
    int64_t StoredPower() const { return m_StoredPower; }
    /// Stores the value cut to [0, MaxCapacity]: Power above capacity is lost, and the store never holds a debt.
    void SetStoredPower(int64_t power);
    /// Adds a payment through the capacity limit; the sum saturates instead of wrapping. Returns what is stored.
    int64_t AddStoredPower(int64_t power);

    // The game's changes; the progress service saves them at the frame's end.
    /// A partner's earnings, added through the capacity limit.
    void PayIn(int64_t power);
    /// The player's collection: returns everything stored and leaves the battery empty.
    int64_t TakeAll();
    /// One level up; the Power it costs is the caller's to pay.
    void RaiseLevel();

    /// 240 × 2^(0.48 × level), truncated.
    int64_t MaxCapacity() const;
    /// StoredPower ≥ MaxCapacity.
    bool IsFull() const { return m_StoredPower >= MaxCapacity(); }
    /// The Power cost of the next upgrade: 0 at level 0 (the first battery is free), else 75 × 2^(0.48 × level).
    int64_t NextLevelPower() const;
    /// There is a battery on the map: Level > 0.
    bool Enable() const { return m_Level > 0; }

private:
    /// 2^(Level / 50 × 24) in single precision.
    float Growth() const;

    int32_t m_Level;
    int64_t m_StoredPower;
};

} // namespace hh::game
