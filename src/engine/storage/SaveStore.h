#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/storage/SaveBatch.h"
#include "engine/storage/SaveReader.h"
#include "engine/storage/SaveWriter.h"

namespace hh {

class SaveDatabase;

/// Named roots of typed values in one SQLite file (WAL, synchronous FULL); each commit is one transaction
/// storing whole roots (one writer's, or every root of a batch), so a crash at any moment leaves every acknowledged
/// commit and no commit half-written. Main thread only.
class SaveStore {
public:
    /// Opens or creates the store; a file that is not a save is moved aside (logged), never overwritten. A VFS name
    /// routes the file through that registered SQLite VFS (tests inject storage failures that way).
    static Result<SaveStore> Open(const std::filesystem::path& file, const std::string& vfs = {});

    SaveStore(SaveStore&&) noexcept;
    SaveStore& operator=(SaveStore&&) noexcept;
    /// Checkpoints the WAL into the file and closes it.
    ~SaveStore();

    /// A writer that starts with what the root holds; Commit() stores it whole.
    SaveWriter Write(std::string_view root);
    /// Roots to commit together in one transaction.
    SaveBatch Batch();
    /// A snapshot of the root; a missing root reads as empty.
    SaveReader Read(std::string_view root) const;
    /// Folds committed pages into the file without waiting; call it at quiet moments such as a level change.
    Status Checkpoint();
    /// Bytes committed to the WAL since it last started over; a complete checkpoint lets the next commit restart it.
    int64_t WalBytes() const;
    /// Whether the last failed commit or checkpoint found the disk full (else it failed for another reason).
    bool LastFailureWasDiskFull() const;

    const std::filesystem::path& File() const;

private:
    explicit SaveStore(std::unique_ptr<SaveDatabase> database);

    // Behind a pointer so writers keep a stable database when the store is moved.
    std::unique_ptr<SaveDatabase> m_Database;
};

} // namespace hh
