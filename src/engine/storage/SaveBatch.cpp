/*
 * Hands out one writer per root and commits them all as one unit. The load result of each writer
 * is checked before the database is touched, so one unreadable root stops the whole batch.
 */
#include "engine/storage/SaveBatch.h"

#include <fmt/format.h>

#include "engine/storage/SaveDatabase.h"

namespace hh {

SaveWriter& SaveBatch::Write(std::string_view root) {
    for (SaveWriter& writer : m_Writers)
        if (writer.m_Root == root)
            return writer;
    return m_Writers.emplace_back(*m_Database, std::string(root));
}

Status SaveBatch::Commit() {
    std::vector<RootToStore> roots;
    roots.reserve(m_Writers.size());
    for (const SaveWriter& writer : m_Writers) {
        if (writer.m_LoadError)
            return Error{fmt::format("{}; not committing root '{}' over what could not be read",
                                     writer.m_LoadError->message, writer.m_Root)};
        // Points into the writer instead of copying its entries, so m_Writers must not change
        // until StoreRoots returns.
        roots.push_back({writer.m_Root, &writer.m_Entries});
    }
    if (roots.empty())
        return Status::Success();
    return m_Database->StoreRoots(roots);
}

} // namespace hh
