/*
 * Turns the build information's JSON text into a BuildInfo. ParseBuildInfo checks that the root is
 * an object, then hands each known key to a typed reader that either fills its field, leaves the
 * default or returns an error. The caller gets a complete BuildInfo or an error, not a half-filled
 * one.
 */
#include "game/flow/BuildInfo.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/JsonFile.h"

namespace hh::game {
namespace {

Status ReadString(const nlohmann::json& json, const char* key, std::string& out, std::string_view fileName) {
    const auto it = json.find(key);
    if (it == json.end())
        return {};
    if (!it->is_string())
        return Error{fmt::format("{}: /{}: expected a string", fileName, key)};
    out = it->get<std::string>();
    return {};
}

Status ReadInt32(const nlohmann::json& json, const char* key, int32_t& out, std::string_view fileName) {
    const auto it = json.find(key);
    if (it == json.end())
        return {};
    // The type test must come first: get<int64_t> throws on a string, and the || stops before it.
    // The value is read as 64 bits so that 2147483648 is refused, not wrapped to a negative
    // number.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max())
        return Error{fmt::format("{}: /{}: expected a 32-bit whole number", fileName, key)};
    out = it->get<int32_t>();
    return {};
}

} // namespace

Result<BuildInfo> ParseBuildInfo(std::string_view text, std::string_view fileName) {
    auto json = ParseJson(text, fileName);
    if (!json)
        return json.TakeError();
    if (!json->is_object())
        return Error{fmt::format("{}: /: expected a JSON object", fileName)};
    BuildInfo info;
    // The list runs all the readers before the loop starts; with several bad keys, the first one
    // in this order is reported.
    for (Status s : {ReadString(*json, "GameVersion", info.GameVersion, fileName),
                     ReadInt32(*json, "InternalGameVersion", info.InternalGameVersion, fileName),
                     ReadString(*json, "CheckVersionUrl", info.CheckVersionUrl, fileName),
                     ReadString(*json, "WindowsAppUrl", info.WindowsAppUrl, fileName),
                     ReadString(*json, "MacOSAppUrl", info.MacOSAppUrl, fileName),
                     ReadString(*json, "IOSAppUrl", info.IOSAppUrl, fileName),
                     ReadString(*json, "AndroidAppUrl", info.AndroidAppUrl, fileName)})
        if (!s)
            return Error{s.ErrorMessage()};
    return info;
}

} // namespace hh::game
