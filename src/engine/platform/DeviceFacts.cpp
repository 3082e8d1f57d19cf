/*
 * Collects facts about the machine from uname, sysconf, the C++ runtime and /proc/cpuinfo, and
 * keeps a random identifier in the data directory. A fact that cannot be found keeps its empty or
 * zero default instead of failing the query. The identifier is read back if the file holds a
 * well-formed one, else made anew and stored.
 */
#include "engine/platform/DeviceFacts.h"

#include <fstream>
#include <thread>

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/JsonFile.h"
#include "engine/core/Uuid.h"

namespace hh {
namespace {

/// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Matches at the start of the line only, so a key found inside a value does not count.
        if (line.rfind(key, 0) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

// Accepts the 8-4-4-4-12 form with lower-case hex digits; upper-case ones are refused.
bool IsUuidText(std::string_view text) {
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

DeviceFacts DeviceFacts::Query() {
    DeviceFacts facts;
    utsname names{};
    if (uname(&names) == 0) {
        facts.model = fmt::format("{} {} machine", names.machine, names.sysname);
        facts.osVersion = fmt::format("{} {}", names.sysname, names.release);
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Multiplied as long long before the division: 2097152 pages of 4096 bytes give 8192.
    if (pages > 0 && pageSize > 0)
        facts.memoryMb = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    facts.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    facts.processorType = CpuInfo("model name");
    const std::string mhz = CpuInfo("cpu MHz");
    // No such line leaves the frequency at 0; a value like "2400.12" is cut to 2400.
    if (!mhz.empty())
        facts.processorFrequencyMhz = static_cast<int>(std::strtod(mhz.c_str(), nullptr));
    return facts;
}

Result<std::string> DeviceUniqueIdentifier(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "device-id";
    if (std::filesystem::exists(file)) {
        auto text = ReadTextFile(file);
        // An unreadable file is an error, not a reason to replace an identifier that may still be
        // good.
        if (!text)
            return text.TakeError();
        std::string id = *text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
            id.pop_back();
        if (IsUuidText(id))
            return id;
    }
    // A missing or damaged file gets a new identifier: the old one identified nothing any more.
    const std::string id = NewUuidV4();
    // Written beside the target and renamed over it, so a reader finds the old file or the new
    // one, not a half-written one. The inner block closes the stream before the rename.
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        if (!out)
            return Error{fmt::format("{}: cannot write", temp.string())};
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec)
        return Error{fmt::format("{}: cannot write: {}", file.string(), ec.message())};
    return id;
}

} // namespace hh
