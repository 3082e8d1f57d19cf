/*
 * Collects one frame's draw items. Ribbons and texts vary in length, so their points and glyphs go
 * into shared arrays and each item records only a start and a count. Those ranges hold because the
 * arrays only grow until Clear empties them.
 */
#include "engine/render/RenderFrame.h"

namespace hh {

void RenderFrame::AddMesh(MeshId mesh, const glm::mat4& world, const Material& material, bool castsShadow) {
    meshes.push_back({mesh, world, material, castsShadow});
}

void RenderFrame::AddRibbon(std::span<const glm::vec3> points, float width, glm::vec4 colour) {
    // The start is the array size before the insert: after a ribbon of 5 points, one of 3 records
    // start 5, count 3.
    ribbons.push_back({static_cast<uint32_t>(ribbonPoints.size()), static_cast<uint32_t>(points.size()), width, colour});
    ribbonPoints.insert(ribbonPoints.end(), points.begin(), points.end());
}

void RenderFrame::AddWorldText(glm::vec3 anchor, float emHeight, TextureId atlas,
                               std::span<const SdfGlyphQuad> glyphs, const SdfAtlasParams& sdf,
                               const SdfTextStyle& style, bool overScene) {
    worldTexts.push_back({anchor, emHeight, atlas, static_cast<uint32_t>(worldGlyphs.size()),
                          static_cast<uint32_t>(glyphs.size()), sdf, style, overScene});
    worldGlyphs.insert(worldGlyphs.end(), glyphs.begin(), glyphs.end());
}

// Items and their shared arrays must be emptied together, or old ranges would point at missing or
// wrong data.
void RenderFrame::Clear() {
    meshes.clear();
    ribbons.clear();
    ribbonPoints.clear();
    particles.clear();
    billboards.clear();
    worldTexts.clear();
    worldGlyphs.clear();
    overlay.Clear();
}

} // namespace hh
