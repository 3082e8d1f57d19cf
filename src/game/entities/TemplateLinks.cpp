/*
 * Turns object paths in a component's JSON into object pointers in two steps. The paths are read
 * and checked for shape at once, while the search for the objects is deferred until the template
 * root is there to search. Errors of shape therefore come back from LinkObjects itself, and a path
 * that finds nothing fails later, in the deferred link.
 */
#include "game/entities/TemplateLinks.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace hh::game {
namespace {

Status ReadPaths(const nlohmann::json& properties, const char* key, bool many, std::vector<std::string>& out,
                 const LoadContext& at) {
    const auto it = properties.find(key);
    if (it == properties.end())
        return at.Fail(key, many ? "needs an array of object paths" : "needs an object path");
    if (!many) {
        if (!it->is_string())
            return at.Fail(key, "expected an object path");
        out.push_back(it->get<std::string>());
        return {};
    }
    if (!it->is_array())
        return at.Fail(key, "expected an array of object paths");
    // An empty array passes and later gives the setter an empty list.
    for (const auto& path : *it) {
        if (!path.is_string())
            return at.Fail(key, "expected an array of object paths");
        out.push_back(path.get<std::string>());
    }
    return {};
}

} // namespace

Status LinkObjects(const nlohmann::json& properties, const char* key, bool many, const LoadContext& at,
                   LinkSetter set, bool optional) {
    // Only an absent key is forgiven; a null or wrongly shaped value still fails.
    if (optional && !properties.contains(key))
        return {};
    std::vector<std::string> paths;
    if (Status s = ReadPaths(properties, key, many, paths, at); !s)
        return s;
    // The link keeps only the place for its message: holding `at` itself would hold the list the link lives in.
    at.Defer([key, paths, set = std::move(set), where = LoadContext(at.File(), at.JsonPath())](GameObject& root)
                 -> Status {
        std::vector<GameObject*> objects;
        for (const std::string& path : paths) {
            GameObject* object = root.Find(path);
            // The first missing object ends the link before the setter runs, so the setter never
            // sees a partial list.
            if (!object)
                return where.Fail(key, fmt::format("no object at '{}' under '{}'", path, root.Name()));
            objects.push_back(object);
        }
        return set(objects, where);
    });
    return {};
}

} // namespace hh::game
