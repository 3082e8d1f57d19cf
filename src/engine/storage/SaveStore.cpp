/*
 * Hands out writers, batches and readers over one owned database and forwards maintenance calls to
 * it. A move leaves the source store's pointer null, so each method that uses the database asserts
 * on it first. Open() passes on the error of a failed database open, so a store is built only
 * around an opened database.
 */
#include "engine/storage/SaveStore.h"

#include <string>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveDatabase.h"

namespace hh {

Result<SaveStore> SaveStore::Open(const std::filesystem::path& file, const std::string& vfs) {
    Result<std::unique_ptr<SaveDatabase>> database = SaveDatabase::Open(file, vfs);
    if (!database)
        return database.TakeError();
    return SaveStore(std::move(*database));
}

SaveStore::SaveStore(std::unique_ptr<SaveDatabase> database) : m_Database(std::move(database)) {}
// Defaulted here and not in the header because deleting through the unique_ptr needs the complete
// SaveDatabase, which the header only forward-declares.
SaveStore::SaveStore(SaveStore&&) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&&) noexcept = default;
SaveStore::~SaveStore() = default;

SaveWriter SaveStore::Write(std::string_view root) {
    HH_ASSERT(m_Database, "Write() on a moved-from SaveStore");
    return SaveWriter(*m_Database, std::string(root));
}

SaveBatch SaveStore::Batch() {
    HH_ASSERT(m_Database, "Batch() on a moved-from SaveStore");
    return SaveBatch(*m_Database);
}

SaveReader SaveStore::Read(std::string_view root) const {
    HH_ASSERT(m_Database, "Read() on a moved-from SaveStore");
    Result<LoadedRoot> loaded = m_Database->LoadRoot(root);
    if (!loaded) {
        // A failed load does not stop the caller: it is logged and travels inside the reader that
        // is returned.
        Log::Error("{}", loaded.ErrorMessage());
        return SaveReader(m_Database->File().string(), std::string(root), loaded.TakeError());
    }
    // The exists flag goes along because an empty map alone could not tell a root stored empty
    // from one never stored.
    return SaveReader(m_Database->File().string(), std::string(root), loaded->exists, std::move(loaded->entries));
}

Status SaveStore::Checkpoint() {
    HH_ASSERT(m_Database, "Checkpoint() on a moved-from SaveStore");
    return m_Database->Checkpoint();
}

int64_t SaveStore::WalBytes() const {
    HH_ASSERT(m_Database, "WalBytes() on a moved-from SaveStore");
    return m_Database->WalBytes();
}

bool SaveStore::LastFailureWasDiskFull() const {
    HH_ASSERT(m_Database, "LastFailureWasDiskFull() on a moved-from SaveStore");
    return m_Database->LastFailureWasDiskFull();
}

const std::filesystem::path& SaveStore::File() const {
    HH_ASSERT(m_Database, "File() on a moved-from SaveStore");
    return m_Database->File();
}

} // namespace hh
