#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/kits/SaveReader.h"
#include "engine/kits/SaveWriter.h"

namespace hh {

class SaveDatabase;

/// Named roots of typed values in one SQLite file (WAL, synchronous FULL); each commit is one transaction
/// storing a whole root, so a crash at any moment leaves every acknowledged commit. Main thread only.
class SaveStore {
public:
    /// Opens or creates the store; a file that is not a save is moved aside (logged), never overwritten.
    static Result<SaveStore> Open(const std::filesystem::path& file);

    SaveStore(SaveStore&&) noexcept;
    SaveStore& operator=(SaveStore&&) noexcept;
    /// Checkpoints the WAL into the file and closes it.
    ~SaveStore();

    /// A writer that starts with what the root holds; Commit() stores it whole.
    SaveWriter Write(std::string_view root);
    /// A snapshot of the root; a missing root reads as empty.
    SaveReader Read(std::string_view root) const;
    /// Folds committed pages into the file without waiting; call it at quiet moments such as a level change.
    Status Checkpoint();

    const std::filesystem::path& File() const;

private:
    explicit SaveStore(std::unique_ptr<SaveDatabase> database);

    // Behind a pointer so writers keep a stable database when the store is moved.
    std::unique_ptr<SaveDatabase> m_Database;
};

} // namespace hh
