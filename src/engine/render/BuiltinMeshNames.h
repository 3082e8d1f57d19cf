#pragma once
#include <optional>
#include <string_view>

#include "engine/render/Aabb.h"
#include "engine/render/MeshLibrary.h"

namespace hh {

/// The name scene files use for a built-in mesh: "box", "roundedBox", "capsule", "cylinder", "sphere", "plane",
/// "hexPrism", "torus".
std::string_view BuiltinMeshName(BuiltinMesh mesh);
std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name);
/// Every built-in name, comma separated, for error messages.
std::string_view BuiltinMeshNameList();

/// The local bounds of a built-in mesh as MeshLibrary builds it.
Aabb BuiltinMeshBounds(BuiltinMesh mesh);

} // namespace hh
