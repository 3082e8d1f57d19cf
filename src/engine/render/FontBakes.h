#pragma once
#include <filesystem>
#include <future>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/FontAtlas.h"

namespace hh {

/// Font atlases baked on worker threads ahead of their first use. Baking a font's distance fields takes tens of
/// milliseconds; a program starts the bakes it knows it needs at launch, while its window and GL context open, and
/// the font caches take them when they first draw text instead of baking then, in the middle of a frame.
class FontBakes {
public:
    FontBakes() = default;
    /// Waits for bakes nobody took.
    ~FontBakes();
    FontBakes(const FontBakes&) = delete;
    FontBakes& operator=(const FontBakes&) = delete;

    /// Starts baking the file with those options on a thread of its own, unless that bake is already under way.
    void Start(const std::filesystem::path& file, const FontAtlasOptions& options = {});
    /// The atlas of that file and those options: the bake started for them (waited for, and handed over once), else
    /// one baked now.
    Result<FontAtlas> Take(const std::filesystem::path& file, const FontAtlasOptions& options = {});
    /// Bakes started and not taken yet.
    size_t Pending() const { return m_Bakes.size(); }

private:
    struct Bake {
        std::filesystem::path file;
        FontAtlasOptions options;
        std::future<Result<FontAtlas>> atlas;
    };

    std::vector<Bake>::iterator Find(const std::filesystem::path& file, const FontAtlasOptions& options);

    std::vector<Bake> m_Bakes;
};

} // namespace hh
