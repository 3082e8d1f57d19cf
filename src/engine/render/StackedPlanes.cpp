#include "engine/render/StackedPlanes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace hh {
namespace {

/// Metres the cut leaves under the plane above: the two edges meet on screen through different triangles.
constexpr float kOverlap = 0.1f;
/// A plane is cut into at most this many pieces: each costs its triangles.
constexpr size_t kMostPieces = 4;
/// A plane above that hides less than this share of what shows of one below is not worth its pieces.
constexpr float kLeastHiddenShare = 0.1f;
/// How far a corner ray above the horizon reaches over the ground.
constexpr float kHorizon = 1000.0f;

// Unrotated, unsheared, upright: its x and z axes span a level rectangle.
bool IsLevel(const glm::mat4& w) {
    constexpr float e = 1e-5f;
    return w[0][0] > 0.0f && w[2][2] > 0.0f && w[1][1] > 0.0f && std::abs(w[0][1]) < e && std::abs(w[0][2]) < e &&
           std::abs(w[2][0]) < e && std::abs(w[2][1]) < e && std::abs(w[1][0]) < e && std::abs(w[1][2]) < e &&
           std::abs(w[0][3]) < e && std::abs(w[1][3]) < e && std::abs(w[2][3]) < e && std::abs(w[3][3] - 1.0f) < e;
}

bool Opaque(const MeshInstance& instance) { return instance.material.alpha >= 1.0f; }

} // namespace

StackedPlanes::Rect StackedPlanes::Overlap(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.z0, b.z0), std::min(a.z1, b.z1)};
}

bool StackedPlanes::Empty(const Rect& r) { return r.x0 >= r.x1 || r.z0 >= r.z1; }

float StackedPlanes::Area(const Rect& r) { return Empty(r) ? 0.0f : (r.x1 - r.x0) * (r.z1 - r.z0); }

StackedPlanes::Rect StackedPlanes::Footprint(const Camera& camera, float height) {
    // Where the view's corner rays meet the height, or reach toward the horizon; the eye's own foot too, as a view
    // looking down across the horizon sees the ground right under it.
    Rect r{camera.position.x, camera.position.x, camera.position.z, camera.position.z};
    const glm::vec2 size = glm::vec2(camera.viewport);
    for (glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size}) {
        const glm::vec3 ray = camera.ScreenRay(corner);
        const float t = ray.y < -1e-4f ? (height - camera.position.y) / ray.y : kHorizon;
        const glm::vec3 at = camera.position + ray * std::min(t, kHorizon);
        r = {std::min(r.x0, at.x), std::max(r.x1, at.x), std::min(r.z0, at.z), std::max(r.z1, at.z)};
    }
    return r;
}

StackedPlanes::Rect StackedPlanes::Hidden(const Rect& upper, float upperHeight, float lowerHeight, glm::vec3 eye) {
    // A point of the lower plane is hidden when the ray from the eye to it crosses the upper rectangle: the upper one
    // scaled about the point under the eye by the ratio of the heights the eye looks down.
    const float grow = (eye.y - lowerHeight) / (eye.y - upperHeight);
    return {eye.x + (upper.x0 - eye.x) * grow + kOverlap, eye.x + (upper.x1 - eye.x) * grow - kOverlap,
            eye.z + (upper.z0 - eye.z) * grow + kOverlap, eye.z + (upper.z1 - eye.z) * grow - kOverlap};
}

void StackedPlanes::Subtract(const std::vector<Rect>& pieces, const Rect& hidden, std::vector<Rect>& into) {
    into.clear();
    for (const Rect& p : pieces) {
        const Rect cut = Overlap(p, hidden);
        if (Empty(cut)) {
            into.push_back(p);
            continue;
        }
        // Full-width bands before and after the cut, then what is left and right of it between them.
        if (p.z0 < cut.z0)
            into.push_back({p.x0, p.x1, p.z0, cut.z0});
        if (cut.z1 < p.z1)
            into.push_back({p.x0, p.x1, cut.z1, p.z1});
        if (p.x0 < cut.x0)
            into.push_back({p.x0, cut.x0, cut.z0, cut.z1});
        if (cut.x1 < p.x1)
            into.push_back({cut.x1, p.x1, cut.z0, cut.z1});
    }
}

void StackedPlanes::Cut(std::span<const MeshInstance> meshes, const Camera& camera) {
    m_Cut.assign(meshes.size(), false);
    m_Pieces.clear();
    m_PieceRanges.assign(meshes.size(), {0, 0});
    m_Levels.clear();
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& instance = meshes[i];
        const bool plane = instance.mesh == MeshIdOf(BuiltinMesh::Plane);
        if (!(plane || instance.mesh == MeshIdOf(BuiltinMesh::Box)) || !Opaque(instance) || !IsLevel(instance.world))
            continue;
        const glm::mat4& w = instance.world;
        const float halfX = w[0][0] * 0.5f, halfZ = w[2][2] * 0.5f;
        const float top = plane ? w[3][1] : w[3][1] + w[1][1] * 0.5f;
        m_Levels.push_back({i, {w[3][0] - halfX, w[3][0] + halfX, w[3][2] - halfZ, w[3][2] + halfZ}, top, !plane});
    }
    const glm::vec3 eye = camera.position;
    for (const Level& lower : m_Levels) {
        if (eye.y <= lower.height)
            continue;
        const Rect shown = Overlap(lower.rect, Footprint(camera, lower.height));
        if (Empty(shown))
            continue;
        m_Hiding.clear();
        for (const Level& upper : m_Levels) {
            // Planes hide; a plane laid on a box's top shows over it.
            const bool above = lower.boxTop ? upper.height >= lower.height : upper.height > lower.height;
            if (upper.boxTop || &upper == &lower || !above || eye.y <= upper.height)
                continue;
            const Rect hidden = Hidden(upper.rect, upper.height, lower.height, eye);
            const float area = Area(Overlap(hidden, shown));
            if (area >= kLeastHiddenShare * Area(shown))
                m_Hiding.emplace_back(area, hidden);
        }
        if (m_Hiding.empty())
            continue;
        std::sort(m_Hiding.begin(), m_Hiding.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        m_Work.assign(1, lower.rect);
        for (const auto& [area, hidden] : m_Hiding) {
            Subtract(m_Work, hidden, m_Next);
            if (m_Next.size() <= kMostPieces)
                m_Work.swap(m_Next);
        }
        m_Cut[lower.index] = true;
        m_PieceRanges[lower.index] = {m_Pieces.size(), m_Work.size()};
        for (const Rect& r : m_Work) {
            MeshInstance piece = meshes[lower.index];
            piece.mesh = MeshIdOf(BuiltinMesh::Plane);
            piece.castsShadow = false; // the whole casts
            piece.world = glm::mat4(1.0f);
            piece.world[0][0] = r.x1 - r.x0;
            piece.world[2][2] = r.z1 - r.z0;
            piece.world[3] = glm::vec4((r.x0 + r.x1) * 0.5f, lower.height, (r.z0 + r.z1) * 0.5f, 1.0f);
            m_Pieces.push_back(piece);
        }
    }
}

std::span<const MeshInstance> StackedPlanes::Pieces(size_t index) const {
    const auto [first, count] = m_PieceRanges[index];
    return std::span<const MeshInstance>(m_Pieces).subspan(first, count);
}

} // namespace hh
