/*
 * Checks the keys and number ranges of component JSON and walks paths between objects. The JSON
 * checks report failure through the LoadContext, the path walk by returning null.
 */
#include "engine/ui/UiJson.h"

#include <algorithm>

#include "engine/core/JsonProperties.h"

namespace hh {

Status RejectUnknownKeys(const nlohmann::json& properties, std::initializer_list<std::string_view> own,
                         std::initializer_list<std::string_view> shared, const LoadContext& at) {
    if (!properties.is_object())
        return at.Fail("", "expected an object");
    for (const auto& [key, value] : properties.items()) {
        // "type" passes without being in either list; the first other key found in neither ends
        // the check.
        if (key == "type" || std::find(own.begin(), own.end(), key) != own.end() ||
            std::find(shared.begin(), shared.end(), key) != shared.end())
            continue;
        return at.Fail(key, "unknown property");
    }
    return {};
}

Status ReadInRange(const nlohmann::json& properties, std::string_view key, float& out, float min, float max,
                   const LoadContext& at) {
    // Works on a copy, so `out` keeps its value when the read or the range check fails; both
    // bounds are allowed.
    float value = out;
    if (Status s = ReadProperty(properties, key, value, at); !s)
        return s;
    if (value < min || value > max)
        return at.Fail(key, fmt::format("{} is outside {}..{}", value, min, max));
    out = value;
    return {};
}

GameObject* ResolveObjectPath(GameObject& from, std::string_view path) {
    // "../Panel/Icon" goes to the parent, then Panel, then Icon. Empty parts and "." stay put, and
    // a missing step ends the walk.
    GameObject* current = &from;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name == "..")
            current = current->Parent();
        else if (name != "." && !name.empty())
            current = current->Find(name);
    }
    return current;
}

} // namespace hh
