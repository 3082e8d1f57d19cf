/*
 * Stands in for texture storage with a list of sizes and channel counts, and turns each frame into
 * statistics without drawing. Loading and creating both end in Add, which only appends, so an id
 * stays valid for the renderer's lifetime and later calls look it up as index plus one.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace hh {

// This first entry gets id 1, the value PlaceholderTexture returns, so it has to be added before
// any other texture.
NullRenderer::NullRenderer() { Add(2, 2, 4); }

// The id is the list size after the push: the third texture sits at index 2 and gets id 3, which
// leaves 0 free to mean none.
TextureId NullRenderer::Add(int width, int height, int channels) {
    m_Textures.push_back({{width, height}, channels});
    return static_cast<TextureId>(m_Textures.size());
}

TextureId NullRenderer::LoadTexture(const std::filesystem::path& file) {
    Result<PixelImage> image = LoadImageFile(file);
    if (!image) {
        Log::Error("{}; using the placeholder texture", image.ErrorMessage());
        return PlaceholderTexture();
    }
    return Add(image->width, image->height, 4);
}

TextureId NullRenderer::CreateTextureRgba8(int width, int height, std::span<const uint8_t> pixels) {
    HH_ASSERT(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4, "RGBA8 texture size mismatch");
    return Add(width, height, 4);
}

TextureId NullRenderer::CreateTextureR8(int width, int height, std::span<const uint8_t> pixels) {
    HH_ASSERT(pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height), "R8 texture size mismatch");
    return Add(width, height, 1);
}

void NullRenderer::UpdateTexture(TextureId texture, std::span<const uint8_t> pixels) {
    // Starting above 1 refuses both the empty id 0 and the shared placeholder.
    HH_ASSERT(texture > 1 && texture <= m_Textures.size(), "update of an unknown texture");
    const TextureInfo& info = m_Textures[texture - 1];
    HH_ASSERT(pixels.size() == static_cast<size_t>(info.size.x) * static_cast<size_t>(info.size.y) * static_cast<size_t>(info.channels),
              "texture update size mismatch");
}

glm::ivec2 NullRenderer::TextureSize(TextureId texture) const {
    if (texture == 0 || texture > m_Textures.size())
        return {0, 0};
    return m_Textures[texture - 1].size;
}

void NullRenderer::Render(const RenderFrame& frame) {
    m_Stats.drawCalls = 0;
    m_Stats.triangles = 0;
    m_Stats.instances = static_cast<int>(frame.meshes.size());
    m_Stats.ribbons = static_cast<int>(frame.ribbons.size());
    m_Stats.particles = static_cast<int>(frame.particles.size());
    // World text runs count as billboards: 3 billboards and 2 texts report 5.
    m_Stats.billboards = static_cast<int>(frame.billboards.size() + frame.worldTexts.size());
    m_Stats.overlayCommands = static_cast<int>(frame.overlay.Commands().size());
    ++m_Stats.frames;
}

} // namespace hh
