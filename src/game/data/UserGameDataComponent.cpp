/*
 * Holds the session's progress in memory and moves it to the save in whole commits.
 * InitUserGameData must run first, as it sets the live and the committed copy to what the file
 * holds. From then on, watched records feed the live copy, EndFrame or Flush compares it with the
 * committed one, and a successful commit makes the two equal. A failed commit leaves the committed
 * copy alone, so the same differences are found and written on a later try.
 */
#include "game/data/UserGameDataComponent.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/data/BatteryData.h"
#include "game/data/PartnerData.h"
#include "game/data/PlayerData.h"

namespace hh::game {

UserGameDataComponent::UserGameDataComponent(SaveStore& store) : m_Store(store), m_Saved(store) {}

void UserGameDataComponent::InitUserGameData() {
    if (Status written = m_Saved.WriteDefaults(); !written) {
        Log::Error("cannot write the save's first-launch defaults: {}", written.ErrorMessage());
        m_CommitAll = true;
    }
    // Both copies start from the values after clamping, so a corrected value does not count as a
    // change and causes no commit by itself.
    m_Live = m_Committed = m_Saved.Read();
}

GameProgress UserGameDataComponent::Progress() const {
    GameProgress progress = m_Live;
    // Level and LastSeen are not taken from any record; they come straight from m_Live, where
    // SaveLevel and SaveLastSeen put them.
    if (m_Player) {
        progress.Player.Strength = m_Player->Strength();
        progress.Player.Power = m_Player->Power();
        progress.Player.GuideStep = m_Player->GuideStep();
    }
    for (size_t index = 0; index < m_Partners.size(); ++index)
        if (const auto& partner = m_Partners[index])
            progress.Partners[index] = {partner->Strength(), partner->IsUnlocked()};
    if (m_Battery)
        progress.Battery = {m_Battery->Level(), m_Battery->StoredPower()};
    return progress;
}

UserPartnerGameData UserGameDataComponent::GetUserPartnerGameData(int32_t index) const {
    HH_ASSERT(index >= 0 && index < Constant::UserGameData::PartnerCount, "no partner with that index");
    return Progress().Partners[static_cast<size_t>(index)];
}

void UserGameDataComponent::SaveLevel(int32_t level) { m_Live.Player.Level = level; }

void UserGameDataComponent::WatchPlayer(std::shared_ptr<const PlayerData> player) {
    // This must come before the swap. Changes made to the old record since the last EndFrame exist
    // only in that record and would be lost with it. Afterwards the new record's values take over,
    // or the taken ones remain if the new pointer is null.
    TakeFromRecords();
    m_Player = std::move(player);
}

void UserGameDataComponent::WatchPartner(int32_t index, std::shared_ptr<const PartnerData> partner) {
    HH_ASSERT(index >= 0 && index < Constant::UserGameData::PartnerCount, "no partner with that index");
    TakeFromRecords();
    m_Partners[static_cast<size_t>(index)] = std::move(partner);
}

void UserGameDataComponent::WatchBattery(std::shared_ptr<const BatteryData> battery) {
    TakeFromRecords();
    m_Battery = std::move(battery);
}

void UserGameDataComponent::EndFrame(double unscaledTime) {
    TakeFromRecords();
    if (m_Live == m_Committed && !m_CommitAll)
        return;
    // While a retry is not due the changes simply stay in m_Live, and later ones join them in the
    // next commit.
    if (m_Retry.Due(unscaledTime) && Commit(unscaledTime))
        CheckpointIfDue();
}

// Skips the Due check and the checkpoint that EndFrame would do, and reports success when there is
// nothing to write.
bool UserGameDataComponent::Flush() {
    TakeFromRecords();
    if (m_Live == m_Committed && !m_CommitAll)
        return true;
    return Commit(0.0);
}

bool UserGameDataComponent::Commit(double now) {
    SaveBatch batch = m_Store.Batch();
    SavedProgress::WriteChanges(batch, m_Committed, m_Live, m_CommitAll);
    if (Status committed = batch.Commit(); !committed) {
        ++m_Stats.FailedCommits;
        const bool diskFull = m_Store.LastFailureWasDiskFull();
        m_Retry.Failed(now, diskFull ? SaveProblem::DiskFull : SaveProblem::StorageFailed, committed.ErrorMessage());
        // A journal folded into the file starts over in the space it already has, so the retry needs no new space.
        if (diskFull && m_Store.Checkpoint())
            m_CheckpointWanted = false;
        return false;
    }
    m_Retry.Succeeded();
    ++m_Stats.Commits;
    std::error_code noWal;
    // The error code overload keeps a missing WAL file from throwing; the recorded maximum then
    // stays as it was.
    const uintmax_t walFile = std::filesystem::file_size(m_Store.File().string() + "-wal", noWal);
    if (!noWal)
        m_Stats.LargestWalFileBytes = std::max(m_Stats.LargestWalFileBytes, static_cast<int64_t>(walFile));
    // The levels must be compared before m_Committed is overwritten below, after which they would
    // always be equal.
    if (m_Live.Player.Level != m_Committed.Player.Level)
        m_CheckpointWanted = true;
    m_Committed = m_Live;
    m_CommitAll = false;
    return true;
}

void UserGameDataComponent::CheckpointIfDue() {
    // A wanted checkpoint stays wanted until one succeeds, even when the journal is small.
    if (!m_CheckpointWanted && m_Store.WalBytes() < CheckpointWalBytes)
        return;
    // A failed checkpoint loses nothing: the commits stay in the journal and the next commit tries again.
    if (m_Store.Checkpoint()) {
        m_CheckpointWanted = false;
        ++m_Stats.Checkpoints;
    }
}

} // namespace hh::game
