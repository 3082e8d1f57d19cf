#pragma once
#include <chrono>
#include <filesystem>

#include "engine/core/Result.h"

namespace hh {

/// Renames a file that is not a save, with its -wal/-shm/-journal companions, to
/// "<file>.corrupt-<UTC YYYYMMDDTHHMMSSZ>" (plus "-2", "-3"... when taken); returns the new name.
Result<std::filesystem::path> MoveSaveAside(const std::filesystem::path& file,
                                            std::chrono::system_clock::time_point now);

} // namespace hh
