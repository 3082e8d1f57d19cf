#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"

namespace hh {

/// A built-in mesh drawn with fewer triangles, with the same bounds and orientation: `coarse` for what shows at some
/// size, `tiny` for what covers a few pixels on screen or texels in the shadow map.
struct CoarseBuiltinMesh {
    BuiltinMesh mesh;
    MeshData coarse;
    MeshData tiny;
    /// Planes stay fine when an instance is larger than this (metres along its longest axis): a ground the size of
    /// the level needs its vertices for per-vertex fog. 0: every instance may be coarse.
    float largestCoarseSize = 0.0f;
    /// 1 on the axes the shape is round across (its unit extent there is 1): how many segments show depends on the
    /// narrowest of them, as a thin bar is a few pixels across however long it is. All 0: the bounding sphere decides.
    glm::vec3 roundAxes{0.0f, 0.0f, 0.0f};
    /// Between the two, for what is under sixty-odd pixels across; empty: `coarse` down to `tiny`.
    MeshData small{};
    /// Under a few texels across its round side in the shadow map, or a few pixels in view for a shape round
    /// across some axes, where no roundness shows: the fewest triangles that reach the bounds. Empty: `tiny`.
    MeshData speck{};
    /// Pixels across under which `small` stands in; 0: the renderer's own (sixty-four). A ring's facets show less than
    /// a sphere's, so it takes its small stand-in larger.
    float smallBelowPixels = 0.0f;
};

/// Stand-ins for the round built-ins (and small planes) for a software rasteriser, where every triangle costs
/// setup, binning and whole blocks of fragments on the CPU however few pixels it covers.
std::vector<CoarseBuiltinMesh> CoarseBuiltinMeshes();

/// The built-in box without its top face, for a box whose top a ground plane covers: what shows of its top is drawn
/// as plane pieces instead.
MeshData ToplessBox();

} // namespace hh
