#pragma once
#include <glm/vec2.hpp>

#include "engine/render/MeshData.h"

namespace hh {

// Procedural meshes centred on the origin. Boxes, prisms and caps are flat-shaded for the low-poly look;
// round surfaces are smooth.

MeshData MakeBox(glm::vec3 size);
/// A box whose edges and corners are rounded with `radius` over `segments` steps.
MeshData MakeRoundedBox(glm::vec3 size, float radius, int segments);
MeshData MakeSphere(float radius, int segments, int rings);
/// A capsule along Y; `height` is the full height including both caps.
MeshData MakeCapsule(float radius, float height, int segments, int rings);
MeshData MakeCylinder(float radius, float height, int segments);
/// A flat rectangle in the XZ plane facing +Y, split into `subdivisions` squares per side.
MeshData MakePlane(glm::vec2 size, int subdivisions);
/// A hexagonal prism along Y with flat sides; `radius` is centre to corner.
MeshData MakeHexPrism(float radius, float height);
/// A torus lying in the XZ plane.
MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);

} // namespace hh
