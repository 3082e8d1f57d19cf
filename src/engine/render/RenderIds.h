#pragma once
#include <cstdint>

namespace hh {

/// Meshes are named by plain ids across module borders; 0 names none.
using MeshId = uint32_t;
/// Textures are named by plain ids across module borders; 0 names none.
using TextureId = uint32_t;

} // namespace hh
