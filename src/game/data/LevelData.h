#pragma once
#include <cstdint>

#include "game/common/EntityData.h"

namespace hh::game {

/// The level entity's record: the level number (0-based; shown as Level + 1) and the strength thresholds of the
/// levels. Level L spans GetLevelStrengthRequired(L) points of strength from GetLevelStrengthBase(L) on; the results
/// saturate at the largest 64-bit value for levels far beyond play.
class LevelData final : public EntityData {
public:
    /// The game shows the level with type id 80000.
    LevelData(int32_t entityId, int32_t typeId, int32_t level) : EntityData(entityId, typeId), m_Level(level) {}

    int32_t Level() const { return m_Level; }
    void SetLevel(int32_t level) { m_Level = level; }

    /// 100 + 50 × level: the strength level `level` spans.
    static int64_t GetLevelStrengthRequired(int32_t level);
    /// Sum of the spans of the levels before: 100 × level + 25 × level × (level − 1); 0 for level ≤ 0.
    static int64_t GetLevelStrengthBase(int32_t level);
    /// Strength at which the next level opens: GetLevelStrengthBase(level + 1).
    static int64_t GetNextLevelRequired(int32_t level);
    /// 0 up to strength 100, else the lowest level L ≥ 1 whose GetNextLevelRequired(L) reaches strength.
    static int32_t LevelFindWithStrength(int64_t strength);
    /// How far strength is through the level's span, as float(strength − base) / float(span); below 0 under the
    /// level's base.
    static float StrengthProgress(int64_t strength, int32_t level);

    int64_t LevelStrengthBase() const { return GetLevelStrengthBase(m_Level); }
    int64_t NextLevelRequired() const { return GetNextLevelRequired(m_Level); }

private:
    int32_t m_Level;
};

} // namespace hh::game
