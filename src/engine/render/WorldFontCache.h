#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderIds.h"
#include "engine/render/SdfText.h"

namespace hh {

class FontBakes;
class Renderer;

/// SDF font atlases by font name, each baked on first use and uploaded as one texture of the renderer.
class WorldFontCache {
public:
    /// A baked font with its texture.
    struct Font {
        FontAtlas atlas;
        TextureId texture = 0;
        SdfAtlasParams sdf;
    };

    /// Fonts are read from `fontFolder`/<name>.ttf, or taken from `bakes` where their bake was started there.
    WorldFontCache(Renderer& renderer, std::filesystem::path fontFolder, FontBakes* bakes = nullptr);
    /// Where a renderer over that asset root reads its label fonts.
    static std::filesystem::path FolderUnder(const std::filesystem::path& assetRoot) { return assetRoot / "Fonts"; }
    /// Starts baking the font of that name from that folder in `bakes`.
    static void StartBake(FontBakes& bakes, const std::filesystem::path& fontFolder, const std::string& name);

    /// The font, baked the first time it is asked for; null when its file cannot be read (logged once).
    const Font* Find(const std::string& name);

private:
    Renderer& m_Renderer;
    std::filesystem::path m_FontFolder;
    FontBakes* m_Bakes;
    std::unordered_map<std::string, std::unique_ptr<Font>> m_Fonts; ///< A null entry remembers a failed load.
};

} // namespace hh
