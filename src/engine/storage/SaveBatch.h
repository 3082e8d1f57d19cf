#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/storage/SaveWriter.h"

namespace hh {

class SaveDatabase;

/// Roots written together: Commit() stores every one of them in one durable transaction, or none of them, so the
/// steps of one action (a cost and what it bought) never reach the file apart. Must not outlive its store.
class SaveBatch {
public:
    explicit SaveBatch(SaveDatabase& database) : m_Database(&database) {}
    SaveBatch(SaveBatch&&) noexcept = default;
    SaveBatch& operator=(SaveBatch&&) noexcept = default;

    /// The root's writer in this batch, made (and the root loaded) on the first call for that root.
    SaveWriter& Write(std::string_view root);
    bool Empty() const { return m_Writers.empty(); }

    /// Stores each root exactly as its writer holds it; refuses when a root could not be loaded.
    Status Commit();

private:
    SaveDatabase* m_Database;
    std::vector<SaveWriter> m_Writers;
};

} // namespace hh
