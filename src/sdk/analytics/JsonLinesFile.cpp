/*
 * Opens the file anew for each line; after one logged failure, later appends are still tried but
 * fail without a message.
 */
#include "sdk/analytics/JsonLinesFile.h"

#include <fstream>

#include "engine/core/Log.h"

namespace hh::sdk {

void JsonLinesFile::Append(const nlohmann::json& line) {
    std::ofstream out(m_Path, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    if (out || m_Reported)
        return;
    m_Reported = true;
    Log::Error("{}: cannot append events; later ones are dropped too", m_Path.string());
}

} // namespace hh::sdk
