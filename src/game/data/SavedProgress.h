#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "game/data/UserGameData.h"

namespace hh {
class SaveBatch;
class SaveStore;
} // namespace hh

namespace hh::game {

/// How the player's progress lies in the save file: roots "Player", "Partner_<index>" and "Battery" with their keys,
/// the first launch's defaults, reading it back with every value in range, and writing the keys that changed.
class SavedProgress {
public:
    /// The store must outlive this.
    explicit SavedProgress(SaveStore& store) : m_Store(store) {}

    /// First-launch defaults of the "Player" keys (Level 0, Strength 1, Power 0, GuideStep 0, as 32-bit values),
    /// each written only when missing, and the partner roots and "Battery" made to exist, in one commit.
    Status WriteDefaults();
    /// The progress the file holds. A key that is missing reads as its default; one stored as another kind is
    /// logged and reads as its default; a value the game never writes (a negative level, strength or power, a guide
    /// step below −1, a level above LevelData::HighestLevel) reads as the nearest valid one with one warning per
    /// key, and the file keeps it until the game saves that key.
    GameProgress Read() const;
    /// Puts into the batch every key whose value differs between the two (every key when all is set).
    static void WriteChanges(SaveBatch& batch, const GameProgress& before, const GameProgress& after, bool all);

    /// "Partner_" + index.
    static std::string PartnerRootName(int32_t index);

    static constexpr std::string_view PlayerRoot = "Player";
    static constexpr std::string_view BatteryRoot = "Battery";

private:
    /// value within [min, max]; a value outside is warned about once per root and key.
    template <class T>
    T InRange(std::string_view root, std::string_view key, T value, T min, T max) const;

    SaveStore& m_Store;
    mutable std::set<std::string, std::less<>> m_WarnedKeys;
};

} // namespace hh::game
