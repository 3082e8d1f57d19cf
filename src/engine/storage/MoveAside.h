#pragma once
#include <chrono>
#include <filesystem>

#include "engine/core/Result.h"

namespace hh {

/// Renames a database file that is not ours (a save, the preferences), with its -wal/-shm/-journal companions, to
/// "<file>.corrupt-<UTC YYYYMMDDTHHMMSSZ>" (plus "-2", "-3"... when taken); returns the new name.
Result<std::filesystem::path> MoveDatabaseAside(const std::filesystem::path& file,
                                                std::chrono::system_clock::time_point now);

} // namespace hh
