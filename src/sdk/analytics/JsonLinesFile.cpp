#include "sdk/analytics/JsonLinesFile.h"

#include <fstream>
#include <optional>

#include "engine/core/Log.h"

namespace hh::sdk {
namespace {

/// The size of a regular file; nothing for a missing file or a device.
std::optional<std::uintmax_t> RegularFileSize(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    return size;
}

bool EndsMidLine(const std::filesystem::path& file, std::uintmax_t size) {
    if (size == 0)
        return false;
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(size - 1));
    char last = '\n';
    in.get(last);
    return in && last != '\n';
}

} // namespace

void JsonLinesFile::Append(const nlohmann::json& line) {
    const std::optional<std::uintmax_t> sizeBefore = RegularFileSize(m_Path);
    std::ofstream out(m_Path, std::ios::app | std::ios::binary);
    if (!m_EndsWithLine && sizeBefore && EndsMidLine(m_Path, *sizeBefore))
        out << '\n';
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // The line sits in the stream's buffer until the flush, and only the flush meets a full disk.
    out.close();
    if (!out.fail()) {
        m_EndsWithLine = true;
        if (m_Failing)
            Log::Info("{}: events are appended again", m_Path.string());
        m_Failing = false;
        return;
    }
    // Nothing half-written stays behind where the file can be cut back; where it cannot, the next append ends the line.
    if (sizeBefore) {
        std::error_code ignored;
        std::filesystem::resize_file(m_Path, *sizeBefore, ignored);
    }
    m_EndsWithLine = false;
    if (m_Failing)
        return;
    m_Failing = true;
    Log::Error("{}: cannot append events; they are dropped until it can", m_Path.string());
}

} // namespace hh::sdk
