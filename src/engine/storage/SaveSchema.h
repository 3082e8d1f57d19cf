#pragma once
#include <string>

#include "engine/core/Result.h"

struct sqlite3;

namespace hh {

/// What the file at the save path turned out to be.
struct SaveFileVerdict {
    enum class Kind {
        Empty,      ///< No tables yet: a new file, or one whose creation never committed.
        Save,       ///< A save of the version this build reads.
        NotASave,   ///< Anything else that SQLite could read or judge damaged; must be moved aside.
        Unreadable, ///< SQLite could not look at it (locked, I/O error); leave it where it is.
    };
    Kind kind = Kind::Empty;
    std::string problem; ///< For NotASave and Unreadable: what is wrong, e.g. "is not an SQLite database".
};

/// Looks at a freshly opened connection without writing to the file.
SaveFileVerdict InspectSaveFile(sqlite3* db);

/// Creates the tables and stamps the file as a save of the current version, in one transaction.
Status CreateSaveSchema(sqlite3* db);

} // namespace hh
