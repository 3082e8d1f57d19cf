/*
 * Edits an in-memory copy of one root and hands the whole map to the database on commit. The
 * constructor fills the copy, the typed setters all funnel into Set(), and nothing is stored
 * before Commit(). Nothing here clears a load error, so a writer that failed to load refuses each
 * commit.
 */
#include "engine/storage/SaveWriter.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveDatabase.h"

namespace hh {

SaveWriter::SaveWriter(SaveDatabase& database, std::string root) : m_Database(&database), m_Root(std::move(root)) {
    Result<LoadedRoot> loaded = database.LoadRoot(m_Root);
    if (loaded) {
        m_Entries = std::move(loaded->entries);
        return;
    }
    Log::Error("{}", loaded.ErrorMessage());
    m_LoadError = loaded.TakeError();
}

bool SaveWriter::Exists(std::string_view key) const { return m_Entries.find(key) != m_Entries.end(); }

void SaveWriter::SetInt32(std::string_view key, int32_t value) { Set(key, value); }
void SaveWriter::SetInt64(std::string_view key, int64_t value) { Set(key, value); }
void SaveWriter::SetBool(std::string_view key, bool value) { Set(key, value); }
void SaveWriter::SetFloat(std::string_view key, float value) {
    HH_ASSERT(!std::isnan(value), "a save value cannot be NaN");
    Set(key, value);
}
// Copies the text into an owned string, so the caller's buffer may go away before the commit.
void SaveWriter::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool SaveWriter::Remove(std::string_view key) {
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return false;
    m_Entries.erase(found);
    return true;
}

Status SaveWriter::Commit() {
    // After a failed load the map holds only keys set since, and storing it would drop the root's
    // other values.
    if (m_LoadError)
        return Error{fmt::format("{}; not committing root '{}' over what could not be read", m_LoadError->message,
                                 m_Root)};
    // The entries are passed by pointer and stay in the writer, which can be edited further and
    // committed again.
    const RootToStore root{m_Root, &m_Entries};
    return m_Database->StoreRoots(std::span(&root, 1));
}

void SaveWriter::Set(std::string_view key, SaveValue value) {
    // The map's transparent comparison allows a lookup by view, so a key string is built only for
    // a new key.
    auto found = m_Entries.find(key);
    if (found != m_Entries.end())
        found->second = std::move(value);
    else
        m_Entries.emplace(std::string(key), std::move(value));
}

} // namespace hh
