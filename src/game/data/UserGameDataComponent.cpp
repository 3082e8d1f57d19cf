#include "game/data/UserGameDataComponent.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/kits/SaveStore.h"
#include "game/data/LevelData.h"
#include "game/data/PlayerData.h"
#include "game/common/Constant.h"

namespace hh::game {
namespace {

namespace Keys = Constant::UserGameData;

// The "Player" keys always exist after InitUserGameData; a read that still fails (a key stored as another kind)
// is logged and the game goes on with the default.
template <class T>
T ReadOrDefault(Result<T> value, T fallback) {
    if (value)
        return *value;
    Log::Error("{}; using {}", value.ErrorMessage(), fallback);
    return fallback;
}

constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
/// The guide writes −1 when it is over; a lower step is one it never saves.
constexpr int32_t kGuideFinished = -1;

} // namespace

template <class T>
T UserGameDataComponent::InRange(std::string_view root, std::string_view key, T value, T min, T max) const {
    const T clamped = std::clamp(value, min, max);
    if (clamped != value && m_WarnedKeys.insert(fmt::format("{}/{}", root, key)).second)
        Log::Warn("{}: root '{}' key '{}' holds {}, which the game never saves; reading it as {}",
                  m_Store.File().string(), root, key, value, clamped);
    return clamped;
}

void UserGameDataComponent::InitUserGameData() {
    SaveWriter player = m_Store.Write(PlayerRoot);
    const std::pair<std::string_view, int32_t> defaults[] = {
        {Keys::Level, 0}, {Keys::Strength, 1}, {Keys::Power, 0}, {Keys::GuideStep, 0}};
    for (const auto& [key, value] : defaults)
        if (!player.Exists(key))
            player.SetInt32(key, value);
    Commit(player, PlayerRoot);

    for (int32_t index = 0; index < Keys::PartnerCount; ++index) {
        const std::string root = GetPartnerRootName(index);
        SaveWriter partner = m_Store.Write(root);
        Commit(partner, root);
    }
    SaveWriter battery = m_Store.Write(BatteryRoot);
    Commit(battery, BatteryRoot);
}

UserGameData UserGameDataComponent::GetLocalUserGameData() const {
    const SaveReader player = m_Store.Read(PlayerRoot);
    UserGameData data;
    data.Level = InRange(PlayerRoot, Keys::Level, ReadOrDefault(player.GetInt32(Keys::Level), 0), 0,
                         LevelData::HighestLevel());
    data.Strength = InRange(PlayerRoot, Keys::Strength, ReadOrDefault(player.GetInt64(Keys::Strength), int64_t{1}),
                            int64_t{0}, kNoLimit);
    data.Power = InRange(PlayerRoot, Keys::Power, ReadOrDefault(player.GetInt64(Keys::Power), int64_t{0}), int64_t{0},
                         kNoLimit);
    data.GuideStep = InRange(PlayerRoot, Keys::GuideStep, ReadOrDefault(player.GetInt32(Keys::GuideStep), 0),
                             kGuideFinished, std::numeric_limits<int32_t>::max());
    return data;
}

int32_t UserGameDataComponent::GetLevel() const {
    return InRange(PlayerRoot, Keys::Level, ReadOrDefault(m_Store.Read(PlayerRoot).GetInt32(Keys::Level), 0), 0,
                   LevelData::HighestLevel());
}

void UserGameDataComponent::SaveLevel(int32_t level) {
    SaveWriter player = m_Store.Write(PlayerRoot);
    player.SetInt32(Keys::Level, level);
    Commit(player, PlayerRoot);
}

int64_t UserGameDataComponent::GetStrength() const {
    if (const PlayerData* live = m_LivePlayer ? m_LivePlayer() : nullptr)
        return live->Strength();
    return InRange(PlayerRoot, Keys::Strength,
                   ReadOrDefault(m_Store.Read(PlayerRoot).GetInt64(Keys::Strength), int64_t{1}), int64_t{0}, kNoLimit);
}

void UserGameDataComponent::SaveStrength(int64_t strength) {
    SaveWriter player = m_Store.Write(PlayerRoot);
    player.SetInt64(Keys::Strength, strength);
    Commit(player, PlayerRoot);
}

int64_t UserGameDataComponent::GetPower() const {
    if (const PlayerData* live = m_LivePlayer ? m_LivePlayer() : nullptr)
        return live->Power();
    return InRange(PlayerRoot, Keys::Power, ReadOrDefault(m_Store.Read(PlayerRoot).GetInt64(Keys::Power), int64_t{0}),
                   int64_t{0}, kNoLimit);
}

void UserGameDataComponent::SavePower(int64_t power) {
    SaveWriter player = m_Store.Write(PlayerRoot);
    player.SetInt64(Keys::Power, power);
    Commit(player, PlayerRoot);
}

std::optional<int64_t> UserGameDataComponent::GetLastSeen() const {
    int64_t seconds = 0;
    if (!m_Store.Read(PlayerRoot).TryGetInt64(Keys::LastSeen, seconds))
        return std::nullopt;
    return seconds;
}

void UserGameDataComponent::SaveLastSeen(int64_t seconds) {
    SaveWriter player = m_Store.Write(PlayerRoot);
    player.SetInt64(Keys::LastSeen, seconds);
    Commit(player, PlayerRoot);
}

void UserGameDataComponent::SaveGuideStep(int32_t step) {
    SaveWriter player = m_Store.Write(PlayerRoot);
    player.SetInt32(Keys::GuideStep, step);
    Commit(player, PlayerRoot);
}

UserPartnerGameData UserGameDataComponent::GetUserPartnerGameData(int32_t index) const {
    const std::string root = GetPartnerRootName(index);
    const SaveReader partner = m_Store.Read(root);
    UserPartnerGameData data;
    partner.TryGetInt64(Constant::UserPartnerGameData::Strength, data.Strength);
    partner.TryGetBool(Constant::UserPartnerGameData::IsUnlocked, data.IsUnlocked);
    data.Strength = InRange(root, Constant::UserPartnerGameData::Strength, data.Strength, int64_t{0}, kNoLimit);
    return data;
}

void UserGameDataComponent::SaveUserPartnerGameData(int32_t index, int64_t strength, bool isUnlocked) {
    const std::string root = GetPartnerRootName(index);
    SaveWriter partner = m_Store.Write(root);
    partner.SetInt64(Constant::UserPartnerGameData::Strength, strength);
    partner.SetBool(Constant::UserPartnerGameData::IsUnlocked, isUnlocked);
    Commit(partner, root);
}

UserBatteryGameData UserGameDataComponent::GetUserBatteryGameData() const {
    const SaveReader battery = m_Store.Read(BatteryRoot);
    UserBatteryGameData data;
    battery.TryGetInt32(Constant::UserBatteryGameData::Level, data.Level);
    battery.TryGetInt64(Constant::UserBatteryGameData::StoredPower, data.StoredPower);
    data.Level = InRange(BatteryRoot, Constant::UserBatteryGameData::Level, data.Level, 0,
                         std::numeric_limits<int32_t>::max());
    data.StoredPower = InRange(BatteryRoot, Constant::UserBatteryGameData::StoredPower, data.StoredPower, int64_t{0},
                               kNoLimit);
    return data;
}

void UserGameDataComponent::SaveUserBatteryLevel(int32_t level) {
    SaveWriter battery = m_Store.Write(BatteryRoot);
    battery.SetInt32(Constant::UserBatteryGameData::Level, level);
    Commit(battery, BatteryRoot);
}

void UserGameDataComponent::SaveUserBatteryStoredPower(int64_t power) {
    SaveWriter battery = m_Store.Write(BatteryRoot);
    battery.SetInt64(Constant::UserBatteryGameData::StoredPower, power);
    Commit(battery, BatteryRoot);
}

std::string UserGameDataComponent::GetPartnerRootName(int32_t index) { return fmt::format("Partner_{}", index); }

void UserGameDataComponent::Commit(SaveWriter& writer, std::string_view root) {
    // The value stays live in the game; the next save of the same root tries again with the whole root.
    if (Status committed = writer.Commit(); !committed)
        Log::Error("saving root '{}' failed: {}", root, committed.ErrorMessage());
}

} // namespace hh::game
