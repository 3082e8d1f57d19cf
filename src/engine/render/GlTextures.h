#pragma once
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/GlApi.h"
#include "engine/render/RenderIds.h"

namespace hh {

/// The GL backend's textures by id, with the built-ins every frame needs.
class GlTextures {
public:
    /// With `cpuMipmaps` mipmapped textures get their smaller levels averaged here instead of by the driver: a
    /// software rasteriser builds them by drawing, and its first such draw compiles a shader, tens of milliseconds
    /// of a window's start.
    explicit GlTextures(bool cpuMipmaps = false);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    static constexpr TextureId kPlaceholder = 1; ///< Magenta: shown for anything that failed to load.
    static constexpr TextureId kWhite = 2;
    static constexpr TextureId kSoftDot = 3;     ///< Default particle.

    TextureId Load(const std::filesystem::path& file);
    TextureId CreateRgba8(int width, int height, std::span<const uint8_t> pixels, bool mipmaps);
    TextureId CreateR8(int width, int height, std::span<const uint8_t> pixels);
    void Update(TextureId texture, std::span<const uint8_t> pixels);
    glm::ivec2 Size(TextureId texture) const;
    /// The GL name to bind for an id; unknown ids give the placeholder.
    GLuint Handle(TextureId texture) const;

private:
    struct Texture {
        GLuint handle;
        glm::ivec2 size;
        bool singleChannel;
        bool mipmaps;
    };
    TextureId Add(Texture texture);
    /// Fills the levels below the bound RGBA8 texture's first, which holds `pixels`.
    void MakeMipmaps(int width, int height, std::span<const uint8_t> pixels);

    bool m_CpuMipmaps;
    std::vector<uint8_t> m_Level; ///< scratch for the CPU's mipmap levels
    std::vector<uint8_t> m_Next;
    std::vector<Texture> m_Textures; // index = id - 1
};

} // namespace hh
