#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace hh {

/// Draws nothing and counts what it was given; for headless runs. Texture files are still decoded so a missing
/// asset is reported the same way as with a real renderer.
class NullRenderer final : public Renderer {
public:
    NullRenderer();

    TextureId LoadTexture(const std::filesystem::path& file) override;
    TextureId CreateTextureRgba8(int width, int height, std::span<const uint8_t> pixels) override;
    TextureId CreateTextureR8(int width, int height, std::span<const uint8_t> pixels) override;
    void UpdateTexture(TextureId texture, std::span<const uint8_t> pixels) override;
    glm::ivec2 TextureSize(TextureId texture) const override;
    TextureId PlaceholderTexture() const override { return 1; }

    void Render(const RenderFrame& frame) override;
    const RenderStats& Stats() const override { return m_Stats; }

private:
    TextureId Add(int width, int height, int channels);

    struct TextureInfo {
        glm::ivec2 size;
        int channels;
    };
    std::vector<TextureInfo> m_Textures; // index = id - 1
    RenderStats m_Stats;
};

} // namespace hh
