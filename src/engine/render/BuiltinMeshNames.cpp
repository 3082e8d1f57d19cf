/*
 * Keeps names and local bounds of the built-in meshes in one table and looks them up by mesh or by
 * name. Both directions rely on the table's order matching the one-based mesh ids.
 */
#include "engine/render/BuiltinMeshNames.h"

#include <array>

namespace hh {
namespace {

struct BuiltinEntry {
    std::string_view name;
    Aabb bounds;
};

// BuiltinMesh order; the sizes follow MeshLibrary's constructor.
constexpr float kHexHalfWidth = 0.4330127f; // corner radius 0.5, flat sides across x
// A row's position decides its mesh, so reordering rows changes what a name means. The torus
// reaches 0.5 because its ring radius 0.375 and tube radius 0.125 add up.
const std::array<BuiltinEntry, kBuiltinMeshCount> kEntries{{
    {"box", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"roundedBox", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"capsule", {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
    {"cylinder", {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
    {"sphere", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
    {"plane", {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}}},
    {"hexPrism", {{-kHexHalfWidth, -0.5f, -0.5f}, {kHexHalfWidth, 0.5f, 0.5f}}},
    {"torus", {{-0.5f, -0.125f, -0.5f}, {0.5f, 0.125f, 0.5f}}},
}};

// Id 1 is row 0. There is no range check, so the mesh must be a built-in one.
const BuiltinEntry& EntryOf(BuiltinMesh mesh) { return kEntries[MeshIdOf(mesh) - 1]; }

} // namespace

std::string_view BuiltinMeshName(BuiltinMesh mesh) { return EntryOf(mesh).name; }

std::optional<BuiltinMesh> BuiltinMeshFromName(std::string_view name) {
    // The match is exact and case-sensitive; "box" at index 0 becomes id 1.
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (kEntries[i].name == name)
            return static_cast<BuiltinMesh>(i + 1);
    return std::nullopt;
}

std::string_view BuiltinMeshNameList() {
    // Written out separately from kEntries, so a new mesh has to be added in both places.
    return "box, roundedBox, capsule, cylinder, sphere, plane, hexPrism, torus";
}

Aabb BuiltinMeshBounds(BuiltinMesh mesh) { return EntryOf(mesh).bounds; }

} // namespace hh
