#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace hh::sdk {

/// Appends one JSON object per line to a file, so a test or a person can read what an SDK would have sent.
/// A failed write (a full disk shows only when the line is flushed) is logged once and the line dropped: an outside
/// service going silent never stops the game. A line left without its end (a killed session, a failed write) is
/// ended before the next one, so no event is glued onto a torn one.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : m_Path(std::move(file)) {}
    void Append(const nlohmann::json& line);
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    /// Whether the file is known to end with a whole line; unknown until the first append and after a failed one.
    bool m_EndsWithLine = false;
    bool m_Failing = false;
};

} // namespace hh::sdk
