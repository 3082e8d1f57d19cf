#include "game/data/LevelData.h"

#include <limits>

#include "game/data/SaturatingMath.h"

namespace hh::game {

int64_t LevelData::GetLevelStrengthRequired(int32_t level) { return 100 + 50 * static_cast<int64_t>(level); }

int64_t LevelData::GetLevelStrengthBase(int32_t level) {
    if (level <= 0)
        return 0;
    const int64_t l = level;
    return SaturatingAdd(100 * l, SaturatingMul(25 * l, l - 1));
}

int64_t LevelData::GetNextLevelRequired(int32_t level) {
    return SaturatingAdd(GetLevelStrengthBase(level), GetLevelStrengthRequired(level));
}

int32_t LevelData::LevelFindWithStrength(int64_t strength) {
    if (strength <= 100)
        return 0;
    // GetNextLevelRequired rises with the level (and saturates at the top), so the first level reaching the
    // strength is found by bisection even for the largest strengths.
    int32_t low = 1;
    int32_t high = std::numeric_limits<int32_t>::max();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (GetNextLevelRequired(middle) >= strength)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int32_t LevelData::HighestLevel() {
    static const int32_t highest = LevelFindWithStrength(std::numeric_limits<int32_t>::max());
    return highest;
}

float LevelData::StrengthProgress(int64_t strength, int32_t level) {
    return static_cast<float>(SaturatingSub(strength, GetLevelStrengthBase(level))) /
           static_cast<float>(GetLevelStrengthRequired(level));
}

} // namespace hh::game
