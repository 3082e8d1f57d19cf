#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderIds.h"

namespace hh {

/// Wall milliseconds of each pass of a frame, when the backend was asked to time them (else all 0).
struct PassTimes {
    double prepare = 0.0; ///< Sorting, culling and uploading instances, ribbons and sprites.
    double shadow = 0.0;  ///< The shadow map.
    double world = 0.0;   ///< Sky, meshes, ribbons, billboards and particles (and a scaled scene's stretch).
    double overlay = 0.0; ///< The 2D overlay: the UI.
};

/// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int instances = 0;      ///< Mesh instances submitted.
    int ribbons = 0;
    int particles = 0;
    int billboards = 0;     ///< Billboards plus world text runs.
    int overlayCommands = 0;
    int64_t frames = 0;     ///< Frames rendered since creation.
    PassTimes passTimes;
};

/// Draws RenderFrames. The game never knows which backend it has; meshes and textures get the same ids on all.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Built-in and user meshes; add user meshes here, their ids work on every backend.
    MeshLibrary& Meshes() { return m_Meshes; }
    const MeshLibrary& Meshes() const { return m_Meshes; }

    /// Loads an image file as a texture. A missing or broken file logs an error naming it and gives the magenta
    /// placeholder's id.
    virtual TextureId LoadTexture(const std::filesystem::path& file) = 0;
    /// An RGBA8 texture from width * height * 4 bytes, rows top to bottom.
    virtual TextureId CreateTextureRgba8(int width, int height, std::span<const uint8_t> pixels) = 0;
    /// A single-channel texture (SDF font atlases) from width * height bytes.
    virtual TextureId CreateTextureR8(int width, int height, std::span<const uint8_t> pixels) = 0;
    /// Replaces all pixels of a texture created with one of the Create calls; same size and format.
    virtual void UpdateTexture(TextureId texture, std::span<const uint8_t> pixels) = 0;
    virtual glm::ivec2 TextureSize(TextureId texture) const = 0;
    /// The texture shown for anything that failed to load.
    virtual TextureId PlaceholderTexture() const = 0;

    /// Draws the frame into the current target.
    virtual void Render(const RenderFrame& frame) = 0;
    virtual const RenderStats& Stats() const = 0;

private:
    MeshLibrary m_Meshes;
};

} // namespace hh
