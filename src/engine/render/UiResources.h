#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/FontAtlas.h"
#include "engine/render/RenderIds.h"
#include "engine/render/SdfText.h"

namespace hh {

class FontBakes;
class Renderer;

/// A font ready to draw: its metrics and its atlas on the renderer.
struct UiFontFace {
    FontAtlas atlas;
    TextureId texture = 0;

    /// How the atlas encodes distance, for the overlay's glyph runs.
    SdfAtlasParams Sdf() const;
};

/// A texture found by asset name, with its size in pixels.
struct UiTexture {
    TextureId texture = 0;
    glm::ivec2 size{0};
    bool placeholder = false; ///< The file was missing or broken; the renderer's placeholder stands in.
};

/// The fonts and textures UI graphics name, loaded through the renderer on first use and kept for its lifetime.
///
/// Fonts: "<root>/GameMain/Fonts/<name>.ttf", else "<root>/Fonts/<name>.ttf"; the bold face is "<name>-Bold.ttf"
/// beside it. Textures: "<root>/GameMain/UI/Sprites/<name>.png", else "<root>/Sprites/<name>.png". A name that
/// already has an extension is used as it is. Each missing asset is logged once.
class UiResources {
public:
    /// The font an empty name stands for.
    static constexpr std::string_view kDefaultFont = "DejaVuSans";

    /// Fonts come from `bakes` where they were started there (see StartBakes), else are baked at first use.
    UiResources(Renderer& renderer, std::filesystem::path assetRoot, FontBakes* bakes = nullptr);
    /// Starts baking the face UI text is drawn in unless it names another font (the default font's bold face), so
    /// the first frame with text does not bake it.
    static void StartBakes(FontBakes& bakes, const std::filesystem::path& assetRoot);
    /// Where the font of that name may be under the asset root, in the order they are tried.
    static std::array<std::filesystem::path, 2> FontFiles(const std::filesystem::path& assetRoot,
                                                          std::string_view name);
    ~UiResources();
    UiResources(const UiResources&) = delete;
    UiResources& operator=(const UiResources&) = delete;

    /// The named font ("" for the default), in its bold face when asked and there is one; a font that does not load
    /// falls back to the default. Null only when the default font itself does not load.
    const UiFontFace* Font(std::string_view name, bool bold);
    /// A sprite or texture by name; a missing or broken file gives the placeholder.
    const UiTexture& Texture(std::string_view name);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    const UiFontFace* FindFont(std::string_view name, bool bold);
    /// The face from that file, or null when it does not load (logged once per file).
    const UiFontFace* LoadFace(const std::filesystem::path& file);
    /// Where an asset of that name may be, in the order they are tried.
    std::array<std::filesystem::path, 2> Candidates(std::string_view name, std::string_view extension,
                                                    bool texture) const;

    Renderer* m_Renderer;
    std::filesystem::path m_AssetRoot;
    FontBakes* m_Bakes;
    ByName<const UiFontFace*> m_Fonts[2];        ///< by name: regular, bold
    ByName<std::unique_ptr<UiFontFace>> m_Faces; ///< by file; null for a file that failed
    ByName<UiTexture> m_Textures;
};

} // namespace hh
