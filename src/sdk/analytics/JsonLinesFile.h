#pragma once
#include <filesystem>

#include <nlohmann/json.hpp>

namespace hh::sdk {

/// Appends one JSON object per line to a file, so a test or a person can read what an SDK would have sent.
/// A failed write is logged once and the line dropped: an outside service going silent never stops the game.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : m_Path(std::move(file)) {}
    void Append(const nlohmann::json& line);
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
    bool m_Reported = false;
};

} // namespace hh::sdk
