/*
 * Loads label fonts by name, once each, uploads their atlases and hands out pointers that stay
 * valid while the cache lives.
 */
#include "engine/render/WorldFontCache.h"

#include "engine/core/Log.h"
#include "engine/render/FontBakes.h"
#include "engine/render/Renderer.h"

namespace hh {

WorldFontCache::WorldFontCache(Renderer& renderer, std::filesystem::path fontFolder, FontBakes* bakes)
    : m_Renderer(renderer), m_FontFolder(std::move(fontFolder)), m_Bakes(bakes) {}

void WorldFontCache::StartBake(FontBakes& bakes, const std::filesystem::path& fontFolder, const std::string& name) {
    // Has to build the same path as Find, which later takes the bake by it.
    bakes.Start(fontFolder / (name + ".ttf"));
}

const WorldFontCache::Font* WorldFontCache::Find(const std::string& name) {
    if (auto it = m_Fonts.find(name); it != m_Fonts.end())
        return it->second.get();
    // The entry is made before loading, so a failure below leaves the null that stops a second
    // try.
    std::unique_ptr<Font>& slot = m_Fonts[name];
    const std::filesystem::path file = m_FontFolder / (name + ".ttf");
    Result<FontAtlas> atlas = m_Bakes ? m_Bakes->Take(file) : FontAtlas::Load(file);
    if (!atlas) {
        Log::Error("world labels in font '{}' are not drawn: {}", name, atlas.ErrorMessage());
        return nullptr;
    }
    // The atlas moves into its final place first; the pixels and metrics are then read from there.
    slot = std::make_unique<Font>(Font{std::move(*atlas), 0, {}});
    FontAtlas& baked = slot->atlas;
    slot->texture = m_Renderer.CreateTextureR8(baked.Width(), baked.Height(), baked.Pixels());
    slot->sdf = {float(baked.OnEdge()), baked.DistScale(), baked.BasePixelSize()};
    return slot.get();
}

} // namespace hh
