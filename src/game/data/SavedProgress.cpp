/*
 * Translates between the save store's roots and keys and a GameProgress value. WriteDefaults fills
 * in what a first launch lacks, Read then builds the progress from the three kinds of root and
 * clamps its numbers, and WriteChanges later compares two such values and queues the differing
 * keys. WriteChanges only fills the caller's batch, so nothing it queues reaches the store until
 * the caller commits, whereas WriteDefaults commits its own batch.
 */
#include "game/data/SavedProgress.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/data/LevelData.h"

namespace hh::game {
namespace {

namespace Keys = Constant::UserGameData;
namespace PartnerKeys = Constant::UserPartnerGameData;
namespace BatteryKeys = Constant::UserBatteryGameData;

// The "Player" keys always exist after WriteDefaults; a read that still fails (a key stored as another kind) is
// logged and the game goes on with the default.
template <class T>
T ReadOrDefault(const SaveReader& reader, Result<T> value, T fallback) {
    // T is deduced from both the result and the fallback, so the two types must match exactly.
    // That is why the 64-bit callers pass int64_t{0} or int64_t{1} instead of a plain literal.
    if (value)
        return *value;
    // A root that does not exist explains the failed read by itself, so the fallback is then used
    // without a log line.
    if (reader.RootExists())
        Log::Error("{}; using {}", value.ErrorMessage(), fallback);
    return fallback;
}

// As an upper bound this can never cut an int64_t value, so clamping with it only enforces the
// lower bound.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
/// The guide writes −1 when it is over; a lower step is one it never saves.
constexpr int32_t kGuideFinished = -1;

/// Sets the key when the value changed (or when everything is written).
template <class T, class Setter>
void WriteIfChanged(SaveBatch& batch, std::string_view root, std::string_view key, T before, T after, bool all,
                    Setter set) {
    // The root is opened in the batch only when a key in it is really written, so an unchanged
    // root adds nothing to the batch.
    if (all || before != after)
        (batch.Write(root).*set)(key, after);
}

} // namespace

template <class T>
T SavedProgress::InRange(std::string_view root, std::string_view key, T value, T min, T max) const {
    const T clamped = std::clamp(value, min, max);
    // insert reports true only the first time a root and key pair is added, which limits the
    // warning to one per key for the life of this object. For example, a stored Level of −3 reads
    // as 0 and warns once; another Read returns 0 again silently. The set is mutable because Read
    // is const.
    if (clamped != value && m_WarnedKeys.insert(fmt::format("{}/{}", root, key)).second)
        Log::Warn("{}: root '{}' key '{}' holds {}, which the game never saves; reading it as {}",
                  m_Store.File().string(), root, key, value, clamped);
    return clamped;
}

Status SavedProgress::WriteDefaults() {
    SaveBatch batch = m_Store.Batch();
    SaveWriter& player = batch.Write(PlayerRoot);
    const std::pair<std::string_view, int32_t> defaults[] = {
        {Keys::Level, 0}, {Keys::Strength, 1}, {Keys::Power, 0}, {Keys::GuideStep, 0}};
    // The check runs per key, so a save that has Level and Strength but no GuideStep gains only
    // GuideStep and keeps its other values.
    for (const auto& [key, value] : defaults)
        if (!player.Exists(key))
            player.SetInt32(key, value);
    // Asking the batch for a root without setting a key is enough to make it exist. The partner
    // and battery keys stay absent until their values first change or everything is written.
    for (int32_t index = 0; index < Keys::PartnerCount; ++index)
        batch.Write(PartnerRootName(index));
    batch.Write(BatteryRoot);
    return batch.Commit();
}

GameProgress SavedProgress::Read() const {
    GameProgress progress;
    const SaveReader player = m_Store.Read(PlayerRoot);
    UserGameData& data = progress.Player;
    // The fallback is applied before the clamp, so the clamp sees either the stored number or a
    // default that is already within range.
    data.Level = InRange(PlayerRoot, Keys::Level, ReadOrDefault(player, player.GetInt32(Keys::Level), 0), 0,
                         LevelData::HighestLevel());
    data.Strength = InRange(PlayerRoot, Keys::Strength,
                            ReadOrDefault(player, player.GetInt64(Keys::Strength), int64_t{1}), int64_t{0}, kNoLimit);
    data.Power = InRange(PlayerRoot, Keys::Power, ReadOrDefault(player, player.GetInt64(Keys::Power), int64_t{0}),
                         int64_t{0}, kNoLimit);
    data.GuideStep = InRange(PlayerRoot, Keys::GuideStep, ReadOrDefault(player, player.GetInt32(Keys::GuideStep), 0),
                             kGuideFinished, std::numeric_limits<int32_t>::max());
    // LastSeen stays empty when the key is absent, which keeps "never recorded" apart from a
    // recorded 0. It is the one number read here without a range check.
    if (int64_t lastSeen = 0; player.TryGetInt64(Keys::LastSeen, lastSeen))
        progress.LastSeen = lastSeen;

    for (int32_t index = 0; index < Keys::PartnerCount; ++index) {
        const std::string root = PartnerRootName(index);
        const SaveReader reader = m_Store.Read(root);
        UserPartnerGameData& partner = progress.Partners[static_cast<size_t>(index)];
        // A missing key is normal here, since WriteDefaults creates these roots without keys. The
        // result of the read is therefore ignored, and nothing is logged.
        reader.TryGetInt64(PartnerKeys::Strength, partner.Strength);
        reader.TryGetBool(PartnerKeys::IsUnlocked, partner.IsUnlocked);
        partner.Strength = InRange(root, PartnerKeys::Strength, partner.Strength, int64_t{0}, kNoLimit);
    }

    const SaveReader battery = m_Store.Read(BatteryRoot);
    UserBatteryGameData& stored = progress.Battery;
    battery.TryGetInt32(BatteryKeys::Level, stored.Level);
    battery.TryGetInt64(BatteryKeys::StoredPower, stored.StoredPower);
    stored.Level = InRange(BatteryRoot, BatteryKeys::Level, stored.Level, 0, std::numeric_limits<int32_t>::max());
    stored.StoredPower = InRange(BatteryRoot, BatteryKeys::StoredPower, stored.StoredPower, int64_t{0}, kNoLimit);
    return progress;
}

// Before is what the file is believed to hold and after is what it should hold. With equal values
// and all unset, the batch receives no keys. The setter passed for each key fixes its stored
// width, so Strength, first written as a 32-bit default, becomes 64-bit the first time it changes.
void SavedProgress::WriteChanges(SaveBatch& batch, const GameProgress& before, const GameProgress& after, bool all) {
    const UserGameData& was = before.Player;
    const UserGameData& is = after.Player;
    WriteIfChanged(batch, PlayerRoot, Keys::Level, was.Level, is.Level, all, &SaveWriter::SetInt32);
    WriteIfChanged(batch, PlayerRoot, Keys::Strength, was.Strength, is.Strength, all, &SaveWriter::SetInt64);
    WriteIfChanged(batch, PlayerRoot, Keys::Power, was.Power, is.Power, all, &SaveWriter::SetInt64);
    WriteIfChanged(batch, PlayerRoot, Keys::GuideStep, was.GuideStep, is.GuideStep, all, &SaveWriter::SetInt32);
    // A time can be missing on either side. Without one in after there is nothing to write.
    // Without one in before the write is forced, because value_or(0) would make a new value of 0
    // look unchanged and the key would never be stored.
    if (after.LastSeen)
        WriteIfChanged(batch, PlayerRoot, Keys::LastSeen, before.LastSeen.value_or(0), *after.LastSeen,
                       all || !before.LastSeen, &SaveWriter::SetInt64);
    for (int32_t index = 0; index < Keys::PartnerCount; ++index) {
        const std::string root = PartnerRootName(index);
        const UserPartnerGameData& partnerWas = before.Partners[static_cast<size_t>(index)];
        const UserPartnerGameData& partnerIs = after.Partners[static_cast<size_t>(index)];
        WriteIfChanged(batch, root, PartnerKeys::Strength, partnerWas.Strength, partnerIs.Strength, all,
                       &SaveWriter::SetInt64);
        WriteIfChanged(batch, root, PartnerKeys::IsUnlocked, partnerWas.IsUnlocked, partnerIs.IsUnlocked, all,
                       &SaveWriter::SetBool);
    }
    WriteIfChanged(batch, BatteryRoot, BatteryKeys::Level, before.Battery.Level, after.Battery.Level, all,
                   &SaveWriter::SetInt32);
    WriteIfChanged(batch, BatteryRoot, BatteryKeys::StoredPower, before.Battery.StoredPower,
                   after.Battery.StoredPower, all, &SaveWriter::SetInt64);
}

std::string SavedProgress::PartnerRootName(int32_t index) { return fmt::format("Partner_{}", index); }

} // namespace hh::game
