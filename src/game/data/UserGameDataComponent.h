#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/SaveRetry.h"
#include "game/data/SavedProgress.h"
#include "game/data/UserGameData.h"

namespace hh {
class SaveStore;
} // namespace hh

namespace hh::game {

class BatteryData;
class PartnerData;
class PlayerData;

/// The progress service: the only writer of the save. It reads the save once at launch; from then on the live
/// progress is authoritative for the session: the records it watches (the player's, the partners', the battery's)
/// as game code changes them, and the level set through SaveLevel. After each frame's logic EndFrame commits
/// whatever changed since the last commit in one transaction, so the steps of one player action (a cost and its
/// gain) reach the file together or not at all, and nothing is written from inside a physics callback. While the
/// store fails the game goes on from the live progress; see SaveRetry for the note, the log line and the retries.
/// The journal is checkpointed after a level change and whenever it passes CheckpointWalBytes.
class UserGameDataComponent {
public:
    /// What the service did to the file over the session, for the run report.
    struct Stats {
        int64_t Commits = 0;
        int64_t FailedCommits = 0;
        int64_t Checkpoints = 0;
        /// The largest the WAL file was after a commit.
        int64_t LargestWalFileBytes = 0;
    };

    /// The WAL size past which a commit is followed by a checkpoint.
    static constexpr int64_t CheckpointWalBytes = 1024 * 1024;

    /// The store must outlive the component.
    explicit UserGameDataComponent(SaveStore& store);

    /// Writes the first-launch defaults (SavedProgress::WriteDefaults) and reads the save into the live progress.
    void InitUserGameData();

    /// The live progress: the watched records' values over what was read or set.
    GameProgress Progress() const;
    /// The four "Player" values of the live progress.
    UserGameData GetLocalUserGameData() const { return Progress().Player; }
    int32_t GetLevel() const { return m_Live.Player.Level; }
    /// The live player's Strength and Power (the shown player's record once it is watched).
    int64_t GetStrength() const;
    int64_t GetPower() const;
    UserPartnerGameData GetUserPartnerGameData(int32_t index) const;
    UserBatteryGameData GetUserBatteryGameData() const { return Progress().Battery; }

    /// The level the next level start builds; committed at the frame's end, then the journal is checkpointed.
    void SaveLevel(int32_t level);
    /// The wall-clock second the game last ran until; none in a save from before it was kept.
    std::optional<int64_t> GetLastSeen() const { return m_Live.LastSeen; }
    /// Committed at the frame's end like the rest.
    void SaveLastSeen(int64_t seconds) { m_Live.LastSeen = seconds; }

    /// Makes the record the live source of its part of the progress, taking what the one it replaces holds first.
    void WatchPlayer(std::shared_ptr<const PlayerData> player);
    void WatchPartner(int32_t index, std::shared_ptr<const PartnerData> partner);
    void WatchBattery(std::shared_ptr<const BatteryData> battery);

    /// After the frame's logic: commits what changed, unless a failed commit's retry is not due yet.
    void EndFrame(double unscaledTime);
    /// Commits what changed now, whatever the retry rhythm (at exit); false when it could not.
    bool Flush();

    /// Set while the progress cannot be saved: the player sees a note.
    std::optional<SaveProblem> Problem() const { return m_Retry.Problem(); }
    const Stats& GetStats() const { return m_Stats; }
    /// Whether the live progress holds changes the file does not have yet.
    bool HasUnsavedChanges() const { return m_CommitAll || Progress() != m_Committed; }

    /// "Partner_" + index.
    static std::string GetPartnerRootName(int32_t index) { return SavedProgress::PartnerRootName(index); }

    static constexpr std::string_view PlayerRoot = SavedProgress::PlayerRoot;
    static constexpr std::string_view BatteryRoot = SavedProgress::BatteryRoot;

private:
    /// Takes the watched records' values into the live progress.
    void TakeFromRecords() { m_Live = Progress(); }
    bool Commit(double now);
    void CheckpointIfDue();

    SaveStore& m_Store;
    SavedProgress m_Saved;
    GameProgress m_Live;
    /// What the file holds as far as this session knows.
    GameProgress m_Committed;
    /// The file's state is unknown (its defaults could not be written): the next commit writes every key.
    bool m_CommitAll = false;
    bool m_CheckpointWanted = false;
    SaveRetry m_Retry;
    Stats m_Stats;
    std::shared_ptr<const PlayerData> m_Player;
    std::array<std::shared_ptr<const PartnerData>, Constant::UserGameData::PartnerCount> m_Partners;
    std::shared_ptr<const BatteryData> m_Battery;
};

} // namespace hh::game
