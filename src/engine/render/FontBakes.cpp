/*
 * Keeps a list of font bakes matched by file and options. Start adds an entry holding a future,
 * and Take waits for the matching one, removes it and hands over its atlas, or bakes on the
 * calling thread if there is none. The list has no lock, so calls on one object must not overlap.
 */
#include "engine/render/FontBakes.h"

#include <algorithm>

namespace hh {
namespace {

bool SameOptions(const FontAtlasOptions& a, const FontAtlasOptions& b) {
    return a.basePixelSize == b.basePixelSize && a.padding == b.padding && a.onEdge == b.onEdge &&
           a.extraCodepoints == b.extraCodepoints;
}

} // namespace

FontBakes::~FontBakes() {
    for (Bake& bake : m_Bakes)
        bake.atlas.wait();
}

std::vector<FontBakes::Bake>::iterator FontBakes::Find(const std::filesystem::path& file,
                                                       const FontAtlasOptions& options) {
    return std::find_if(m_Bakes.begin(), m_Bakes.end(),
                        [&](const Bake& bake) { return bake.file == file && SameOptions(bake.options, options); });
}

void FontBakes::Start(const std::filesystem::path& file, const FontAtlasOptions& options) {
    if (Find(file, options) != m_Bakes.end())
        return;
#if defined(__EMSCRIPTEN__)
    constexpr std::launch kLaunch = std::launch::deferred; // the page has one thread: a bake runs when taken
#else
    constexpr std::launch kLaunch = std::launch::async;
#endif
    // The lambda captures copies, because it may run after the caller's arguments are gone.
    m_Bakes.push_back({file, options, std::async(kLaunch, [file, options] { return FontAtlas::Load(file, options); })});
}

Result<FontAtlas> FontBakes::Take(const std::filesystem::path& file, const FontAtlasOptions& options) {
    const auto bake = Find(file, options);
    if (bake == m_Bakes.end())
        return FontAtlas::Load(file, options);
    // get() empties the future, so the entry must go too: the destructor's wait() needs a valid
    // one.
    Result<FontAtlas> atlas = bake->atlas.get();
    m_Bakes.erase(bake);
    return atlas;
}

} // namespace hh
