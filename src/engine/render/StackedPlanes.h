#pragma once
#include <span>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"

namespace hh {

/// Ground planes stacked under one another (a sea under a lagoon under an island's grass) cut so each pixel is shaded
/// about once: a level plane's parts that a higher one hides from the eye are left out, and so is the top of a box
/// that a plane lies on (the island's soil under its grass). On a CPU rasteriser every hidden layer still costs its
/// blocks' depth tests.
class StackedPlanes {
public:
    /// Level rectangles of the built-in plane in `meshes` (opaque, facing up, unrotated), and the tops of unrotated
    /// built-in boxes, each cut by the planes above it (or on it, for a box) as `camera` sees them, the largest first,
    /// by those that hide a tenth of what shows of it and while it stays in four pieces. Afterwards, when Cut(i),
    /// Pieces(i) are the plane pieces left of meshes[i] (of a box: of its top, and the box is drawn without it), else
    /// it is drawn whole.
    void Cut(std::span<const MeshInstance> meshes, const Camera& camera);
    bool Cut(size_t index) const { return index < m_Cut.size() && m_Cut[index]; }
    std::span<const MeshInstance> Pieces(size_t index) const;

private:
    struct Rect {
        float x0, x1, z0, z1;
    };
    struct Level {
        size_t index;
        Rect rect;
        float height;
        bool boxTop;
    };
    /// What `upper` at `upperHeight` hides from `eye` at `lowerHeight`, but for a strip left under its edges so no
    /// crack opens along the cut.
    static Rect Overlap(const Rect& a, const Rect& b);
    static bool Empty(const Rect& r);
    static float Area(const Rect& r);
    /// The ground at `height` that the view can show, as a rectangle around it.
    static Rect Footprint(const Camera& camera, float height);
    static Rect Hidden(const Rect& upper, float upperHeight, float lowerHeight, glm::vec3 eye);
    /// `pieces` less `hidden`, into `into`.
    static void Subtract(const std::vector<Rect>& pieces, const Rect& hidden, std::vector<Rect>& into);

    std::vector<bool> m_Cut;
    std::vector<MeshInstance> m_Pieces;
    std::vector<std::pair<size_t, size_t>> m_PieceRanges; // per mesh: first piece, count
    std::vector<Level> m_Levels;
    std::vector<Rect> m_Work, m_Next;
    std::vector<std::pair<float, Rect>> m_Hiding; // shown area hidden, and where
};

} // namespace hh
