/*
 * Uploads pixels as GL textures and hands out integer ids for them, each the index in m_Textures
 * plus one. The constructor creates the built-in textures first, so their ids match the constants
 * in the header. MakeTexture leaves the new texture bound, and MakeMipmaps fills the levels of
 * whatever is bound, so the two must run in that order with no other bind between. Creation,
 * updates and destruction all need the GL context to be current.
 */
#include "engine/render/GlTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"

namespace hh {
namespace {

/// One level down: each texel the rounded mean of the (up to) 2x2 above it.
void HalveRgba8(const std::vector<uint8_t>& from, int width, int height, std::vector<uint8_t>& to) {
    // A side stops at 1, so 5x1 becomes 2x1 and then 1x1. An odd side above 1 loses its last row
    // or column: width 5 gives 2 texels, read from columns 0 to 3.
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    to.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The clamp matters when a side is already 1: the second sample repeats the first instead of
    // reading past the image.
    const auto at = [&](int x, int y, int c) {
        return static_cast<int>(from[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                      static_cast<size_t>(std::min(x, width - 1))) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a sum of 510 gives 128, not 127. The largest sum,
                // 1020, still gives 255.
                to[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
}

GLuint MakeTexture(int width, int height, GLenum internalFormat, GLenum format, const uint8_t* pixels,
                   bool mipmaps) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    // Rows come without padding, while GL assumes 4-byte alignment by default and would read a
    // 3-texel R8 row as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    // A mipmap filter needs the levels down to 1x1 to exist, or the texture is incomplete, so
    // other textures get plain linear filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#if !defined(__EMSCRIPTEN__)
    if (format == GL_RED) {
        // A single channel reads as white with that alpha: SDF atlases and masks alike.
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
#endif
    return handle;
}

std::vector<uint8_t> SoftDotPixels(int size) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Texel centres map to -1..1: at size 64, x = 0 gives about -0.984 and x = 63 about
            // 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            float glow = std::max(0.0f, 1.0f - r);
            float core = std::max(0.0f, 1.0f - r * 2.5f);
            // The core fades out at r = 0.4, leaving the wide glow: r = 0.5 gives 0.25 * 0.8 =
            // 0.2. At the centre the sum nears 1.8, hence the cap.
            float a = std::min(1.0f, glow * glow * 0.8f + core * core);
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            // Transparent texels are white too, so filtering does not bleed a dark colour into the
            // edge.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    return pixels;
}

#if defined(__EMSCRIPTEN__)
/// WebGL2 has no texture swizzle: a single channel is stored as white with that alpha instead.
std::vector<uint8_t> WhiteWithAlpha(std::span<const uint8_t> alpha) {
    std::vector<uint8_t> rgba(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i)
        rgba[i * 4 + 3] = alpha[i];
    return rgba;
}
#endif

} // namespace

GlTextures::GlTextures(bool cpuMipmaps) : m_CpuMipmaps(cpuMipmaps) {
    const uint8_t magenta[] = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
    CreateRgba8(2, 2, magenta, false);
    const uint8_t white[] = {255, 255, 255, 255};
    CreateRgba8(1, 1, white, false);
    constexpr int kDotSize = 64;
    CreateRgba8(kDotSize, kDotSize, SoftDotPixels(kDotSize), true);
}

GlTextures::~GlTextures() {
    for (const Texture& texture : m_Textures)
        glDeleteTextures(1, &texture.handle);
}

TextureId GlTextures::Add(Texture texture) {
    m_Textures.push_back(texture);
    // Read after the push, so the first id is 1 and 0 never names a texture.
    return static_cast<TextureId>(m_Textures.size());
}

TextureId GlTextures::Load(const std::filesystem::path& file) {
    Result<PixelImage> image = LoadImageFile(file);
    if (!image) {
        Log::Error("{}; using the placeholder texture", image.ErrorMessage());
        // Nothing is added to the table, so failed loads share this one id.
        return kPlaceholder;
    }
    return CreateRgba8(image->width, image->height, image->pixels, true);
}

TextureId GlTextures::CreateRgba8(int width, int height, std::span<const uint8_t> pixels, bool mipmaps) {
    HH_ASSERT(width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
              "RGBA8 texture size mismatch");
    const GLuint handle = MakeTexture(width, height, GL_RGBA8, GL_RGBA, pixels.data(), mipmaps);
    if (mipmaps)
        MakeMipmaps(width, height, pixels);
    return Add({handle, {width, height}, false, mipmaps});
}

void GlTextures::MakeMipmaps(int width, int height, std::span<const uint8_t> pixels) {
    if (!m_CpuMipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // HalveRgba8 reads one buffer and writes another, so the caller's pixels are copied into a
    // scratch vector, whose capacity later calls reuse.
    m_Level.assign(pixels.begin(), pixels.end());
    // Runs until both sides are 1, the full chain GL expects: 5x3 uploads 2x1 as level 1 and 1x1
    // as level 2.
    for (GLint level = 1; width > 1 || height > 1; ++level) {
        HalveRgba8(m_Level, width, height, m_Next);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_Next.data());
        // The level just uploaded becomes the source of the next one.
        m_Level.swap(m_Next);
    }
}

TextureId GlTextures::CreateR8(int width, int height, std::span<const uint8_t> pixels) {
    HH_ASSERT(width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height),
              "R8 texture size mismatch");
#if defined(__EMSCRIPTEN__)
    // The expanded temporary lives until the upload returns. The entry is still marked
    // single-channel, so Update goes on taking one byte per texel.
    return Add({MakeTexture(width, height, GL_RGBA8, GL_RGBA, WhiteWithAlpha(pixels).data(), false), {width, height},
                true, false});
#else
    return Add({MakeTexture(width, height, GL_R8, GL_RED, pixels.data(), false), {width, height}, true, false});
#endif
}

void GlTextures::Update(TextureId texture, std::span<const uint8_t> pixels) {
    HH_ASSERT(texture > kSoftDot && texture <= m_Textures.size(), "update of an unknown or built-in texture");
    const Texture& t = m_Textures[texture - 1];
    size_t channels = t.singleChannel ? 1 : 4;
    HH_ASSERT(pixels.size() == static_cast<size_t>(t.size.x) * static_cast<size_t>(t.size.y) * static_cast<size_t>(channels), "texture update size mismatch");
    glBindTexture(GL_TEXTURE_2D, t.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if defined(__EMSCRIPTEN__)
    const std::vector<uint8_t> rgba = t.singleChannel ? WhiteWithAlpha(pixels) : std::vector<uint8_t>{};
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.size.x, t.size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    t.singleChannel ? rgba.data() : pixels.data());
#else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.size.x, t.size.y, t.singleChannel ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
#endif
    // Only level 0 was replaced; without this the smaller levels would keep showing the old
    // picture.
    if (t.mipmaps)
        MakeMipmaps(t.size.x, t.size.y, pixels);
}

glm::ivec2 GlTextures::Size(TextureId texture) const {
    if (texture == 0 || texture > m_Textures.size())
        return {0, 0};
    return m_Textures[texture - 1].size;
}

// The fallback entry exists from construction on, so an unknown id still gives a texture to bind.
GLuint GlTextures::Handle(TextureId texture) const {
    if (texture == 0 || texture > m_Textures.size())
        return m_Textures[kPlaceholder - 1].handle;
    return m_Textures[texture - 1].handle;
}

} // namespace hh
