#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderIds.h"

namespace hh {

/// One glyph of laid-out text: a quad in text pixels (y down) and its region of the atlas.
struct SdfGlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// How a single-channel signed-distance atlas encodes distance.
struct SdfAtlasParams {
    float onEdge = 128.0f;   ///< Texel value (0..255) exactly on the glyph outline.
    float distScale = 16.0f; ///< Texel value change per atlas pixel of distance; inside is brighter.
    float pixelSize = 32.0f; ///< Pixel height of an em the atlas was rasterised at.
};

/// The look of SDF text: fill, optional outline and drop shadow.
struct SdfTextStyle {
    glm::vec4 colour{1.0f};
    glm::vec4 outlineColour{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;      ///< In text pixels; limited by the atlas padding.
    glm::vec2 shadowOffset{0.0f};   ///< In text pixels, y down; (0, 0) draws no shadow.
    glm::vec4 shadowColour{0.0f, 0.0f, 0.0f, 0.5f};
};

} // namespace hh
