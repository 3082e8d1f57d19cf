/*
 * Bakes a font's atlas the first time its name is asked for, uploads it as a texture and keeps
 * both for later calls.
 */
#include "engine/render/WorldFontCache.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace hh {

WorldFontCache::WorldFontCache(Renderer& renderer, std::filesystem::path fontFolder)
    : m_Renderer(renderer), m_FontFolder(std::move(fontFolder)) {}

const WorldFontCache::Font* WorldFontCache::Find(const std::string& name) {
    if (auto it = m_Fonts.find(name); it != m_Fonts.end())
        return it->second.get();
    // The empty slot is made before loading, so after a failure it stays behind as null and the
    // next call returns it without another attempt or log line.
    std::unique_ptr<Font>& slot = m_Fonts[name];
    Result<FontAtlas> atlas = FontAtlas::Load(m_FontFolder / (name + ".ttf"));
    if (!atlas) {
        Log::Error("world labels in font '{}' are not drawn: {}", name, atlas.ErrorMessage());
        return nullptr;
    }
    slot = std::make_unique<Font>(Font{std::move(*atlas), 0, {}});
    FontAtlas& baked = slot->atlas;
    slot->texture = m_Renderer.CreateTextureR8(baked.Width(), baked.Height(), baked.Pixels());
    slot->sdf = {float(baked.OnEdge()), baked.DistScale(), baked.BasePixelSize()};
    return slot.get();
}

} // namespace hh
