#pragma once
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/RenderFrame.h"

namespace hh {

/// Optional extras for the gallery that need resources the renderer holds.
struct GalleryExtras {
    TextureId fontAtlas = 0;                 ///< An SDF atlas; with glyphs, draws a title in the panel and over a head.
    std::span<const SdfGlyphQuad> glyphs;    ///< A laid-out title at the atlas pixel size, origin top-left.
    SdfAtlasParams sdf;
    TextureId sprite = 0;                    ///< An RGBA sprite shown in the panel.
};

/// One place where every mesh kind, a cable, a particle burst, billboards and a 2D panel are seen lit together.
/// `time` advances the particles (seconds after the burst).
void BuildGalleryFrame(RenderFrame& frame, glm::ivec2 viewport, float time = 0.4f, const GalleryExtras& extras = {});

/// Where BuildGalleryFrame puts each mesh kind, in BuiltinMesh order (for tests that look at them).
std::span<const glm::vec3> GalleryMeshPositions();

} // namespace hh
