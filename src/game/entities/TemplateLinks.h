#pragma once
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace hh {
class GameObject;
}

namespace hh::game {

/// Hands over the objects a property names, in order, once the whole template exists.
using LinkSetter = std::function<Status(std::vector<GameObject*>& objects, const LoadContext& where)>;

/// Reads `key` as one object path under the template root, or as an array of them when `many`, and resolves it
/// once the template is built; a missing key, a bad shape or a path that names no object fails naming the key.
/// With `optional` a missing key links nothing.
Status LinkObjects(const nlohmann::json& properties, const char* key, bool many, const LoadContext& at,
                   LinkSetter set, bool optional = false);

} // namespace hh::game
