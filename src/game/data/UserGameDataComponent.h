#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/data/UserGameData.h"

namespace hh {
class SaveStore;
class SaveWriter;
} // namespace hh

namespace hh::game {

class PlayerData;

/// The player's progress in the save file: roots "Player", "Partner_<index>" and "Battery". Every save writes its
/// keys and commits at once; every read opens a fresh reader, so nothing is cached here. A failed commit or read is
/// logged naming the file and the game goes on with what it has. A saved value the game never writes (a negative
/// level, strength or power; a guide step below −1; a level above LevelData::HighestLevel) reads as the
/// nearest valid value with one warning per key; the file keeps it until the game saves that key.
class UserGameDataComponent {
public:
    /// The record of the player shown now, or null before it is shown (the entity layer supplies it).
    using LivePlayerSupplier = std::function<const PlayerData*()>;

    /// The store must outlive the component.
    explicit UserGameDataComponent(SaveStore& store) : m_Store(store) {}

    /// Lets GetStrength and GetPower prefer the live player over the saved values.
    void SetLivePlayer(LivePlayerSupplier supplier) { m_LivePlayer = std::move(supplier); }

    /// First-launch defaults of the "Player" keys (Level 0, Strength 1, Power 0, GuideStep 0, as 32-bit values),
    /// each written only when missing; makes sure the partner roots and "Battery" exist.
    void InitUserGameData();

    /// The four "Player" keys; a key that cannot be read is logged and reads as its default.
    UserGameData GetLocalUserGameData() const;
    int32_t GetLevel() const;
    void SaveLevel(int32_t level);
    /// The live player's Strength when it is shown, else the saved value.
    int64_t GetStrength() const;
    void SaveStrength(int64_t strength);
    /// The live player's Power when it is shown, else the saved value.
    int64_t GetPower() const;
    void SavePower(int64_t power);
    void SaveGuideStep(int32_t step);
    /// The wall-clock second the game last ran until; none in a save from before it was kept.
    std::optional<int64_t> GetLastSeen() const;
    void SaveLastSeen(int64_t seconds);

    UserPartnerGameData GetUserPartnerGameData(int32_t index) const;
    /// Writes both partner keys of that partner's root only.
    void SaveUserPartnerGameData(int32_t index, int64_t strength, bool isUnlocked);
    UserBatteryGameData GetUserBatteryGameData() const;
    void SaveUserBatteryLevel(int32_t level);
    void SaveUserBatteryStoredPower(int64_t power);

    /// "Partner_" + index.
    static std::string GetPartnerRootName(int32_t index);

    static constexpr std::string_view PlayerRoot = "Player";
    static constexpr std::string_view BatteryRoot = "Battery";

private:
    /// Commits the writer of root, logging a failure.
    static void Commit(SaveWriter& writer, std::string_view root);
    /// value within [min, max]; a value outside is warned about once per root and key.
    template <class T>
    T InRange(std::string_view root, std::string_view key, T value, T min, T max) const;

    SaveStore& m_Store;
    LivePlayerSupplier m_LivePlayer;
    mutable std::set<std::string, std::less<>> m_WarnedKeys;
};

} // namespace hh::game
