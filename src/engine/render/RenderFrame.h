#pragma once
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderIds.h"
#include "engine/render/SdfText.h"

namespace hh {

/// The sun: one directional light. Colours are sRGB and light adds up in sRGB, the flat stylised way.
struct DirectionalLight {
    glm::vec3 direction{-0.45f, -1.0f, -0.35f}; ///< The way the light travels.
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 0.5f;
};

/// Hemisphere ambient: surfaces facing up get the sky colour, facing down the ground colour.
struct AmbientLight {
    glm::vec3 skyColour{0.84f, 0.90f, 1.0f};
    glm::vec3 groundColour{0.72f, 0.66f, 0.62f};
    float intensity = 0.68f;
};

/// One shadow map fitted to a box around the point the camera follows.
struct ShadowSettings {
    bool enabled = true;
    glm::vec3 focus{0.0f};
    float halfExtent = 16.0f;  ///< Half the width of the square the map covers, in metres.
    float depthRange = 60.0f;  ///< Depth of the box along the light, centred on the focus.
    float strength = 0.8f;     ///< 1 removes all sunlight in shadow; lower keeps some.
};

/// Vertical gradient behind everything; the horizon colour is also the fog colour.
struct SkySettings {
    glm::vec3 zenithColour{0.45f, 0.70f, 0.98f};
    glm::vec3 horizonColour{0.85f, 0.92f, 1.0f};
    glm::vec3 groundColour{0.80f, 0.85f, 0.92f}; ///< Below the horizon, where no geometry covers it.
};

/// Linear distance fog towards the sky's horizon colour.
struct FogSettings {
    bool enabled = true;
    float start = 30.0f;
    float end = 90.0f;
};

/// Surface look of a mesh instance. Colours are sRGB.
struct Material {
    glm::vec3 baseColour{1.0f};
    glm::vec3 emission{0.0f};
    float alpha = 1.0f;          ///< Below 1 the instance is drawn transparent, sorted back to front.
    bool vertexColours = false;  ///< Multiplies the base colour by the mesh's vertex colours.
    bool unlit = false;          ///< Shows the base colour as is: no light, no shadow.
};

struct MeshInstance {
    MeshId mesh = 0;
    glm::mat4 world{1.0f};
    Material material;
    bool castsShadow = true;
};

/// A camera-facing strip along a polyline (cables); the points sit in RenderFrame::ribbonPoints.
struct Ribbon {
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
    float width = 0.1f;
    glm::vec4 colour{1.0f};
};

/// An additive camera-facing sprite.
struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 0.2f;        ///< Full width in metres.
    glm::vec4 colour{1.0f};   ///< Alpha scales the glow.
    float rotation = 0.0f;    ///< Radians, about the view axis.
    TextureId texture = 0;    ///< 0 is the built-in soft dot.
};

/// A camera-facing textured quad in the world, alpha blended.
struct Billboard {
    glm::vec3 position{0.0f}; ///< Centre of the quad.
    glm::vec2 size{1.0f};     ///< Width and height in metres.
    TextureId texture = 0;
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec4 colour{1.0f};
};

/// SDF text facing the camera in the world (titles over heads); glyphs sit in RenderFrame::worldGlyphs, laid out
/// in text pixels around the anchor (y down).
struct WorldText {
    glm::vec3 anchor{0.0f};
    float emHeight = 0.5f;    ///< Metres per em; the atlas pixel size maps to it.
    TextureId atlas = 0;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    SdfAtlasParams sdf;
    SdfTextStyle style;
    /// Drawn over the world's geometry (a name tag that a roof must not hide), after everything else in the world.
    bool overScene = false;
};

/// Everything one frame shows, as plain data. Fill it, hand it to a Renderer, clear it.
struct RenderFrame {
    Camera camera;
    DirectionalLight sun;
    AmbientLight ambient;
    ShadowSettings shadow;
    SkySettings sky;
    FogSettings fog;

    std::vector<MeshInstance> meshes;
    std::vector<Ribbon> ribbons;
    std::vector<glm::vec3> ribbonPoints;
    std::vector<ParticleSprite> particles;
    std::vector<Billboard> billboards;
    std::vector<WorldText> worldTexts;
    std::vector<SdfGlyphQuad> worldGlyphs;
    DrawList2D overlay;

    void AddMesh(MeshId mesh, const glm::mat4& world, const Material& material, bool castsShadow = true);
    void AddRibbon(std::span<const glm::vec3> points, float width, glm::vec4 colour);
    void AddWorldText(glm::vec3 anchor, float emHeight, TextureId atlas, std::span<const SdfGlyphQuad> glyphs,
                      const SdfAtlasParams& sdf, const SdfTextStyle& style, bool overScene = false);
    /// Empties the lists and keeps camera, lights and settings.
    void Clear();
};

} // namespace hh
