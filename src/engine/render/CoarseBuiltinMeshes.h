#pragma once
#include <vector>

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
};

/// Stand-ins for the round built-ins (and small planes) for a software rasteriser, where every triangle costs
/// setup, binning and whole blocks of fragments on the CPU however few pixels it covers.
std::vector<CoarseBuiltinMesh> CoarseBuiltinMeshes();

} // namespace hh
