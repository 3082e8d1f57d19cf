/*
 * Turns asset names into fonts and textures on the renderer and remembers each answer, failures
 * included. A font request passes two caches, one by name and weight, then one by file path, so
 * names that lead to one file share a face. A miss in the first starts a search that may call back
 * into it, from bold to regular and from there to the default font. Textures need only a cache by
 * name. StartBakes can run before an object exists, and has to pick the file and options a later
 * load will ask for.
 */
#include "engine/render/UiResources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/FontBakes.h"
#include "engine/render/Renderer.h"

namespace hh {
namespace {

// Besides what every atlas bakes: the arrows, checks and dots UI widgets are drawn with (where the font has them).
const std::vector<char32_t> kWidgetSymbols = {U'▲', U'▼', U'◀', U'▶', U'✔', U'✖', U'●', U'○'};

// The error_code overload makes a failed query answer false instead of throwing; a directory of
// that name gives false as well.
bool Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// Shared by StartBakes and LoadFace, so a face baked ahead is asked for with the same glyphs as
// one baked on demand.
FontAtlasOptions UiFontOptions() {
    FontAtlasOptions options;
    options.extraCodepoints = kWidgetSymbols;
    return options;
}

} // namespace

SdfAtlasParams UiFontFace::Sdf() const {
    return {static_cast<float>(atlas.OnEdge()), atlas.DistScale(), atlas.BasePixelSize()};
}

UiResources::UiResources(Renderer& renderer, std::filesystem::path assetRoot, FontBakes* bakes)
    : m_Renderer(&renderer), m_AssetRoot(std::move(assetRoot)), m_Bakes(bakes) {}

void UiResources::StartBakes(FontBakes& bakes, const std::filesystem::path& assetRoot) {
    const std::string bold = std::string(kDefaultFont) + "-Bold";
    // Only the first file present is started, in the order FindFont tries them, as that is the one
    // LoadFace asks for first.
    for (const std::filesystem::path& file : FontFiles(assetRoot, bold))
        if (Exists(file)) {
            bakes.Start(file, UiFontOptions());
            return;
        }
}

UiResources::~UiResources() = default;

std::array<std::filesystem::path, 2> UiResources::FontFiles(const std::filesystem::path& assetRoot,
                                                            std::string_view name) {
    std::filesystem::path file(name);
    // Only a bare name is completed: "Foo" becomes "Foo.ttf", while "Foo.v2" counts as having an
    // extension and stays as it is.
    if (!file.has_extension())
        file += ".ttf";
    return {assetRoot / "GameMain/Fonts" / file, assetRoot / "Fonts" / file};
}

std::array<std::filesystem::path, 2> UiResources::Candidates(std::string_view name, std::string_view extension,
                                                             bool texture) const {
    if (!texture)
        return FontFiles(m_AssetRoot, name);
    std::filesystem::path file(name);
    if (!file.has_extension())
        file += extension;
    return {m_AssetRoot / "GameMain/UI/Sprites" / file, m_AssetRoot / "Sprites" / file};
}

const UiFontFace* UiResources::LoadFace(const std::filesystem::path& file) {
    auto it = m_Faces.find(file.string());
    if (it != m_Faces.end())
        return it->second.get();
    std::unique_ptr<UiFontFace> face;
    Result<FontAtlas> atlas = m_Bakes ? m_Bakes->Take(file, UiFontOptions()) : FontAtlas::Load(file, UiFontOptions());
    if (atlas) {
        face = std::make_unique<UiFontFace>();
        face->atlas = std::move(*atlas);
        // Reads from the face's own atlas, since the result has just been moved from.
        face->texture = m_Renderer->CreateTextureR8(face->atlas.Width(), face->atlas.Height(), face->atlas.Pixels());
    } else {
        Log::Error("UI font: {}", atlas.ErrorMessage());
    }
    // A null face is stored too, so a broken file is neither read nor logged again. The map owns
    // faces by pointer, so addresses handed out survive a rehash.
    return m_Faces.emplace(file.string(), std::move(face)).first->second.get();
}

const UiFontFace* UiResources::Font(std::string_view name, bool bold) {
    ByName<const UiFontFace*>& fonts = m_Fonts[bold ? 1 : 0];
    if (auto it = fonts.find(name); it != fonts.end())
        return it->second;
    const UiFontFace* face = FindFont(name, bold);
    // Added only after the search, because FindFont may itself insert into this map through
    // Font("", false).
    fonts.emplace(std::string(name), face);
    return face;
}

const UiFontFace* UiResources::FindFont(std::string_view name, bool bold) {
    const std::string base(name.empty() ? kDefaultFont : name);
    if (bold) {
        // "Font.ttf" has its bold face in "Font-Bold.ttf"; a font without one is drawn in its regular face.
        std::filesystem::path boldName(base);
        const std::string extension = boldName.extension().string();
        boldName.replace_extension();
        boldName += "-Bold" + extension;
        for (const std::filesystem::path& file : Candidates(boldName.string(), ".ttf", false))
            if (Exists(file))
                if (const UiFontFace* face = LoadFace(file))
                    return face;
        // Asks Font rather than searching on, so the regular answer is cached under its own weight
        // too.
        return Font(name, false);
    }
    const std::array<std::filesystem::path, 2> files = Candidates(base, ".ttf", false);
    for (const std::filesystem::path& file : files)
        if (Exists(file))
            if (const UiFontFace* face = LoadFace(file))
                return face;
    const bool isDefault = base == kDefaultFont;
    // A file that exists but does not load was already logged by LoadFace; only a missing one is
    // reported here.
    if (!std::any_of(files.begin(), files.end(), Exists))
        Log::Error("UI font '{}' not found: looked for '{}' and '{}'{}", base, files[0].string(), files[1].string(),
                   isDefault ? "; UI text is not drawn" : "; using the default font");
    // Null for the default ends the chain of fallbacks; asking again would recurse without end.
    return isDefault ? nullptr : Font("", false);
}

const UiTexture& UiResources::Texture(std::string_view name) {
    if (auto it = m_Textures.find(name); it != m_Textures.end())
        return it->second;
    UiTexture texture;
    const std::array<std::filesystem::path, 2> files = Candidates(name, ".png", true);
    const auto found = std::find_if(files.begin(), files.end(), Exists);
    if (found != files.end()) {
        // The renderer logs a broken file itself and hands back its placeholder.
        texture.texture = m_Renderer->LoadTexture(*found);
    } else {
        Log::Error("UI sprite '{}' not found: looked for '{}' and '{}'; drawing the placeholder", name,
                   files[0].string(), files[1].string());
        texture.texture = m_Renderer->PlaceholderTexture();
    }
    // Comparing ids covers both ways to the placeholder: no file found, and a file the renderer
    // could not load.
    texture.placeholder = texture.texture == m_Renderer->PlaceholderTexture();
    texture.size = m_Renderer->TextureSize(texture.texture);
    // References to unordered_map elements survive later insertions, so the result stays valid as
    // long as this object.
    return m_Textures.emplace(std::string(name), texture).first->second;
}

} // namespace hh
