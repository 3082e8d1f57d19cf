#pragma once
// A tiny SDF font baker for render tests, so they do not depend on the game's font module.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/render/SdfText.h"

namespace hh::test {

struct TestSdfText {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<SdfGlyphQuad> quads; ///< Laid out at sdf.pixelSize, origin top-left of the line.
    SdfAtlasParams sdf;
};

/// Bakes the glyphs of `text` (ASCII) into an atlas and lays them out on one line. Empty on a bad font file.
inline TestSdfText BakeSdfText(const std::filesystem::path& fontFile, const std::string& text, float pixelSize) {
    TestSdfText out;
    std::ifstream in(fontFile, std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0))
        return out;
    const int padding = 6;
    const float distScale = 128.0f / padding;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    out.sdf = {128.0f, distScale, pixelSize};
    out.width = 1024;
    out.height = static_cast<int>(pixelSize) + 2 * padding + 8;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    int atlasX = 0;
    float penX = 0.0f, baseline = static_cast<float>(ascent) * scale;
    for (char c : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, c, padding, 128, distScale, &w, &h, &xoff, &yoff);
        if (sdf && atlasX + w < out.width && h < out.height) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    out.pixels[static_cast<size_t>(y * out.width + atlasX + x)] = sdf[y * w + x];
            glm::vec2 min{penX + static_cast<float>(xoff), baseline + static_cast<float>(yoff)};
            out.quads.push_back({min, min + glm::vec2(w, h),
                                 {static_cast<float>(atlasX) / static_cast<float>(out.width), 0.0f},
                                 {static_cast<float>(atlasX + w) / static_cast<float>(out.width), static_cast<float>(h) / static_cast<float>(out.height)}});
            atlasX += w + 1;
        }
        if (sdf)
            stbtt_FreeSDF(sdf, nullptr);
        penX += static_cast<float>(advance) * scale;
    }
    return out;
}

} // namespace hh::test
