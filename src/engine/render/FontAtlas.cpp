/*
 * Turns a font file into a single-channel distance-field atlas with glyph metrics, character
 * lookup and kerning. Load reads the file into a zero-padded buffer, checks its tables before and
 * after stb_truetype opens it, gathers metrics, then bakes, packs and copies the glyph bitmaps.
 * The local bitmaps, their packed rects and m_Glyphs share one index, the GlyphId, so their order
 * must not change between these steps. After Load, lookups use only the atlas's own arrays and
 * maps, and the font data is released.
 */
#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace hh {
namespace {

// Marks a character in m_Latin1 that has no glyph. GlyphIndex must turn it into the fallback,
// since it is not a usable index.
constexpr FontAtlas::GlyphId kNoGlyph = 0xFFFF;

// Symbols game text uses beyond Latin-1; baked only where the font has them.
constexpr char32_t kGameSymbols[] = {
    U'•', U'…', U'←', U'↑', U'→', U'↓', U'–', U'—', U'‘',
    U'’', U'“', U'”', U'€', U'™', U'★', U'✓', U'♥', U'∞',
};

// Font files store numbers with the high byte first, so the bytes are combined by hand: 0x01, 0x02
// reads as 258 on any host.
uint16_t ReadU16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// stb_truetype follows the file's offsets without range checks. Offsets that reach far (table positions, glyph
// locations, composite parts, character-map groups) are checked below; the rest are 16-bit offsets and counts that
// reach at most this far past a checked position, so zeros appended to the file keep every read inside the buffer.
constexpr size_t kReadSlack = 1 << 20;

Result<std::vector<uint8_t>> ReadFontFile(const std::filesystem::path& file, size_t& fileSize) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return Error{fmt::format("font file '{}' does not exist", file.string())};
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Error{fmt::format("font file '{}' could not be read", file.string())};
    // The caller needs the size before padding: bounds checked against data.size() would accept
    // offsets that lie in the added zeros.
    fileSize = data.size();
    data.resize(fileSize + kReadSlack, 0);
    return data;
}

struct TableSpan {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// Checks the parts of a font file stb_truetype would otherwise read past the end of, so a truncated, foreign or
// damaged file becomes an error naming the fault.
class FontFileCheck {
public:
    // Keeps references to the buffer and the path, so both must outlive the checker.
    FontFileCheck(const std::vector<uint8_t>& data, size_t fileSize, const std::filesystem::path& file)
        : m_Data(data), m_FileSize(fileSize), m_File(file) {}

    /// Offsets are checked against the file's size before they are read, so each fits a size_t.
    const uint8_t* At(uint64_t offset) const { return &m_Data[static_cast<size_t>(offset)]; }

    // Fills m_Tables, which the later checks read with at(), so it must succeed before they run.
    // Ten tables need 12 + 16 * 10 = 172 bytes from the font's start.
    Status ReadDirectory(int fontOffset) {
        const uint64_t start = uint64_t(fontOffset);
        if (start + 12 > m_FileSize)
            return Fail("the font header is cut short");
        const uint16_t count = ReadU16(At(start + 4));
        if (start + 12 + 16ull * count > m_FileSize)
            return Fail(fmt::format("the table directory ({} tables) runs past the end of the file", count));
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t* record = At(start + 12 + 16ull * i);
            const std::string tag(reinterpret_cast<const char*>(record), 4);
            const TableSpan span{ReadU32(record + 8), ReadU32(record + 12)};
            // Added in 64 bits, as two large 32-bit values would wrap round and pass the check.
            if (uint64_t(span.offset) + span.length > m_FileSize)
                return Fail(fmt::format("table '{}' runs past the end of the file (the file is truncated?)", tag));
            m_Tables[tag] = span;
        }
        // Minimum lengths cover the fixed fields stb_truetype reads from each table.
        const std::pair<const char*, uint32_t> required[] = {
            {"cmap", 4}, {"head", 54}, {"hhea", 36}, {"hmtx", 4}, {"maxp", 6}};
        for (const auto& [tag, minLength] : required) {
            const auto it = m_Tables.find(tag);
            if (it == m_Tables.end())
                return Fail(fmt::format("the '{}' table is missing", tag));
            if (it->second.length < minLength)
                return Fail(fmt::format("the '{}' table is cut short", tag));
        }
        // Tags are exactly four characters, hence the space in "CFF ". TrueType outlines need both
        // tables: 'loca' holds the positions of glyphs within 'glyf'.
        if (!m_Tables.contains("CFF ") && !(m_Tables.contains("glyf") && m_Tables.contains("loca")))
            return Fail("it has no glyph outlines (no 'glyf'/'loca' or 'CFF ' table)");
        return {};
    }

    // Called after stbtt_InitFont, whose fields say how many glyphs and metrics the tables must hold.
    Status CheckIndexedTables(const stbtt_fontinfo& info) const {
        const uint64_t glyphs = uint64_t(std::max(info.numGlyphs, 0));
        const TableSpan hhea = m_Tables.at("hhea");
        const uint64_t longMetrics = ReadU16(At(hhea.offset + 34));
        // The first longMetrics glyphs take 4 bytes each and the rest 2. With 100 glyphs, 90 of
        // them long, the table needs 360 + 20 = 380 bytes.
        const uint64_t hmtxNeeded = 4 * longMetrics + 2 * (glyphs > longMetrics ? glyphs - longMetrics : 0);
        if (longMetrics == 0 || m_Tables.at("hmtx").length < hmtxNeeded)
            return Fail("the 'hmtx' table is shorter than its glyph count says");
        // Zero for a font with CFF outlines, which needs no 'loca' table.
        if (info.glyf != 0) {
            // One entry more than there are glyphs, because a glyph ends where the next entry
            // begins.
            const uint64_t locaNeeded = (glyphs + 1) * (info.indexToLocFormat ? 4 : 2);
            if (info.indexToLocFormat > 1 || m_Tables.at("loca").length < locaNeeded)
                return Fail("the 'loca' table is shorter than its glyph count says");
        }
        const uint64_t map = uint64_t(info.index_map);
        // Sixteen bytes reach through the group count at offset 12, which is read below for
        // formats 12 and 13.
        if (map + 16 > m_FileSize)
            return Fail("its character map lies outside the file");
        const uint16_t format = ReadU16(At(map));
        if ((format == 12 || format == 13) && map + 16 + 12ull * ReadU32(At(map + 12)) > m_FileSize)
            return Fail("its character map has more groups than the file holds");
        return {};
    }

    // A glyph, and every part of a composite one, must lie inside the 'glyf' table.
    bool GlyphInBounds(const stbtt_fontinfo& info, int glyph, int depth = 0) const {
        // Without a 'glyf' table there are no offsets of this kind to check.
        if (info.glyf == 0)
            return true;
        if (depth > 8 || glyph < 0 || glyph >= info.numGlyphs)
            return false; // also ends composites that contain themselves
        const TableSpan glyf = m_Tables.at("glyf");
        const uint8_t* loca = At(size_t(info.loca));
        const size_t at = size_t(glyph);
        // The short format stores half the byte offset, so a stored 150 means byte 300; the long
        // format stores the offset itself.
        const uint64_t begin = info.indexToLocFormat ? ReadU32(loca + 4 * at) : 2ull * ReadU16(loca + 2 * at);
        const uint64_t end = info.indexToLocFormat ? ReadU32(loca + 4 * at + 4) : 2ull * ReadU16(loca + 2 * at + 2);
        if (begin > end || end > glyf.length)
            return false;
        const uint64_t length = end - begin;
        if (length == 0)
            return true; // blank
        // Every outline that is not blank starts with a 10-byte header: the contour count and four
        // box coordinates.
        if (length < 10)
            return false;
        const uint8_t* data = At(glyf.offset + begin);
        // A negative contour count marks a composite glyph, whose parts are walked below.
        if (int16_t(ReadU16(data)) >= 0)
            return true; // simple outline: its counts are 16-bit and stay within the slack
        // Walk the parts the way stb_truetype does; it cannot read parts positioned by matching points.
        for (uint64_t pos = 10;;) {
            // The flags and the part's glyph index take 4 bytes, which must lie inside the glyph
            // before they are read.
            if (pos + 4 > length)
                return false;
            const uint16_t flags = ReadU16(data + pos);
            const int part = ReadU16(data + pos + 2);
            if ((flags & 0x2) == 0)
                return false;
            // Flag 0x1 makes the two offsets 16-bit instead of 8-bit. Flags of 0x23 move pos from
            // 10 to 18.
            pos += 4 + ((flags & 0x1) ? 4 : 2);
            // An optional transform follows: one scale (2 bytes), separate x and y scales (4) or a
            // 2x2 matrix (8).
            pos += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
            if (pos > length || !GlyphInBounds(info, part, depth + 1))
                return false;
            // Flag 0x20 says another part follows; without it the walk is complete.
            if ((flags & 0x20) == 0)
                return true;
        }
    }

    Error Fail(std::string_view what) const {
        return Error{fmt::format("font file '{}' is broken: {}", m_File.string(), what)};
    }

private:
    const std::vector<uint8_t>& m_Data;
    size_t m_FileSize;
    const std::filesystem::path& m_File;
    std::map<std::string, TableSpan> m_Tables;
};

std::vector<char32_t> CodepointsToBake(const FontAtlasOptions& options) {
    std::vector<char32_t> codepoints;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        codepoints.push_back(c);
    // Starts at 0xA0 because 0x7F to 0x9F are control codes with nothing to draw.
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        codepoints.push_back(c);
    codepoints.insert(codepoints.end(), std::begin(kGameSymbols), std::end(kGameSymbols));
    codepoints.insert(codepoints.end(), options.extraCodepoints.begin(), options.extraCodepoints.end());
    // unique removes only neighbouring duplicates, so the list is sorted first. A character left
    // in twice would be baked twice, with lookup reaching only the later glyph.
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return codepoints;
}

struct BakedBitmap {
    int fontGlyph = 0;
    int width = 0;
    int height = 0;
    glm::ivec2 offset{0}; // from the pen on the baseline to the top-left pixel
    std::vector<uint8_t> pixels;
};

// Distance fields cost ~0.6 ms a glyph and nearly all of a load; they are independent, so a few threads share
// them and are joined before Load returns.
void BakeDistanceFields(const stbtt_fontinfo& info, const FontAtlasOptions& options, float scale, float distScale,
                        std::vector<BakedBitmap>& bitmaps) {
    // Each thread takes every step-th bitmap: with four threads, thread 1 bakes 1, 5, 9 and so on.
    // No two threads share an element and the vector is not resized meanwhile, so no lock is
    // needed.
    auto bake = [&](size_t first, size_t step) {
        for (size_t i = first; i < bitmaps.size(); i += step) {
            BakedBitmap& b = bitmaps[i];
            // The bitmap includes the padding on each side, and the offset returned already allows
            // for it.
            uint8_t* sdf = stbtt_GetGlyphSDF(&info, scale, b.fontGlyph, options.padding, options.onEdge, distScale,
                                             &b.width, &b.height, &b.offset.x, &b.offset.y);
            if (sdf == nullptr) {
                b.width = b.height = 0; // blank glyph such as a space
                continue;
            }
            // The buffer belongs to stb_truetype, so its pixels are copied before it is freed.
            b.pixels.assign(sdf, sdf + size_t(b.width) * size_t(b.height));
            stbtt_FreeSDF(sdf, nullptr);
        }
    };
#if defined(__EMSCRIPTEN__)
    const size_t threads = 1; // the page has one thread
#else
    // hardware_concurrency may return 0 when the count is unknown; the clamp then leaves one
    // thread.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
#endif
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread bakes share 0 itself.
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back(bake, t, threads);
    bake(0, threads);
    for (std::thread& worker : workers)
        worker.join();
}

// The smallest power of two that holds v, but at least 64: 300 gives 512.
int NextPowerOfTwo(int v) {
    int p = 64;
    while (p < v)
        p *= 2;
    return p;
}

// Packs the bitmaps with a one-pixel gutter; widens the atlas until everything fits. Returns rects in input order.
std::vector<stbrp_rect> PackBitmaps(const std::vector<BakedBitmap>& bitmaps, int& width, int& height) {
    std::vector<stbrp_rect> rects(bitmaps.size());
    int64_t area = 0;
    int widest = 0;
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        rects[i].id = int(i);
        // The extra pixel is the gutter to the right and below. Blank glyphs stay at 0 by 0 and
        // take no room in the atlas.
        rects[i].w = bitmaps[i].width > 0 ? bitmaps[i].width + 1 : 0;
        rects[i].h = bitmaps[i].height > 0 ? bitmaps[i].height + 1 : 0;
        area += int64_t(rects[i].w) * rects[i].h;
        widest = std::max(widest, int(rects[i].w));
    }
    // Starts near a square with a fifth more area than the bitmaps need, to allow for packing
    // waste. An area of 200000 gives a side of 490, so the width becomes 512.
    width = NextPowerOfTwo(std::max(widest, int(std::ceil(std::sqrt(double(area) * 1.2)))));
    for (;;) {
        const int maxHeight = width * 2;
        std::vector<stbrp_node> nodes(static_cast<size_t>(width));
        stbrp_context context;
        stbrp_init_target(&context, width, maxHeight, nodes.data(), int(nodes.size()));
        // Returns 1 only when every rect found a place. Otherwise the next round starts over with
        // a new context and as many nodes as the doubled width has columns, which the packer needs
        // to place rects without rounding their widths.
        if (stbrp_pack_rects(&context, rects.data(), int(rects.size())) == 1)
            break;
        width *= 2;
    }
    height = 1;
    for (const stbrp_rect& r : rects)
        height = std::max(height, r.y + r.h);
    // Rounds up to a multiple of four, so 301 becomes 304.
    height = (height + 3) & ~3;
    return rects;
}

} // namespace

Result<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, const FontAtlasOptions& options) {
    HH_ASSERT(options.basePixelSize > 0.0f, "font base pixel size must be positive");
    HH_ASSERT(options.padding > 0, "distance-field padding must be positive");
    const auto started = std::chrono::steady_clock::now();

    size_t fileSize = 0;
    Result<std::vector<uint8_t>> read = ReadFontFile(file, fileSize);
    if (!read)
        return read.TakeError();
    const std::vector<uint8_t>& data = read.Value();
    // Uses the file's own size, since the padded buffer is never short.
    if (fileSize < 16)
        return Error{fmt::format("font file '{}' is not a TrueType or OpenType font ({} bytes)", file.string(),
                                 fileSize)};
    // For a font collection this is the position of its first font; a single font starts at 0.
    const int fontOffset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (fontOffset < 0)
        return Error{fmt::format("font file '{}' is not a TrueType or OpenType font", file.string())};

    FontFileCheck check(data, fileSize, file);
    // Must come before stbtt_InitFont, which reads these tables without checking their bounds.
    if (Status s = check.ReadDirectory(fontOffset); !s)
        return Error{s.ErrorMessage()};
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data.data(), fontOffset) == 0)
        return check.Fail("it has no Unicode character map"); // the tables stbtt_InitFont needs are checked above
    // Must come before any glyph lookup, which reads the character map, and before metrics are
    // read.
    if (Status s = check.CheckIndexedTables(info); !s)
        return Error{s.ErrorMessage()};

    FontAtlas atlas;
    atlas.m_BaseSize = options.basePixelSize;
    atlas.m_Padding = options.padding;
    atlas.m_OnEdge = options.onEdge;
    // Makes the field fall from onEdge at the outline to 0 at `padding` pixels outside it. An
    // onEdge of 128 with a padding of 8 loses 16 per pixel.
    atlas.m_DistScale = float(options.onEdge) / float(options.padding);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, options.basePixelSize);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Font units become pixels at the base size. Descent is normally negative, as it lies below
    // the baseline.
    atlas.m_Ascent = float(ascent) * scale;
    atlas.m_Descent = float(descent) * scale;
    atlas.m_LineGap = float(lineGap) * scale;

    // Metrics and lookup first, so a font without the basic glyphs fails before the slow bake.
    std::vector<BakedBitmap> bitmaps;
    for (char32_t codepoint : CodepointsToBake(options)) {
        const int fontGlyph = stbtt_FindGlyphIndex(&info, int(codepoint));
        // Glyph 0 is the font's own "missing" shape. Skipping it leaves the character out of the
        // atlas, so that GlyphIndex gives the fallback instead.
        if (fontGlyph <= 0 || fontGlyph >= info.numGlyphs)
            continue;
        if (!check.GlyphInBounds(info, fontGlyph))
            return check.Fail(fmt::format("the outline of U+{:04X} is damaged or lies outside the 'glyf' table",
                                          uint32_t(codepoint)));
        // A damaged header can claim any box, and the distance field is allocated from it.
        glm::ivec2 boxMin{0};
        glm::ivec2 boxMax{0};
        stbtt_GetGlyphBitmapBox(&info, fontGlyph, scale, scale, &boxMin.x, &boxMin.y, &boxMax.x, &boxMax.y);
        const glm::ivec2 box = boxMax - boxMin;
        if (box.x < 0 || box.y < 0 || float(std::max(box.x, box.y)) > 16.0f * options.basePixelSize)
            return check.Fail(fmt::format("the outline box of U+{:04X} is {}x{} px at {} px, far beyond its em",
                                          uint32_t(codepoint), box.x, box.y, options.basePixelSize));
        int advance = 0;
        stbtt_GetGlyphHMetrics(&info, fontGlyph, &advance, nullptr);
        Glyph glyph;
        glyph.codepoint = codepoint;
        glyph.advance = float(advance) * scale;
        atlas.m_Glyphs.push_back(glyph);
        // Added together with the glyph above, so bitmaps[i] and m_Glyphs[i] stay the same
        // character.
        bitmaps.emplace_back().fontGlyph = fontGlyph;
    }
    // Filled before the loop, because 0 is a valid GlyphId and could not mark an empty slot.
    atlas.m_Latin1.fill(kNoGlyph);
    for (size_t i = 0; i < atlas.m_Glyphs.size(); ++i) {
        const char32_t c = atlas.m_Glyphs[i].codepoint;
        // Low codepoints index the array directly; the rest, such as the arrows, go through the
        // map.
        if (c < atlas.m_Latin1.size())
            atlas.m_Latin1[c] = GlyphId(i);
        else
            atlas.m_Others[c] = GlyphId(i);
    }
    for (char32_t c = U'A'; c <= U'Z'; ++c)
        if (!atlas.Has(c))
            return check.Fail(fmt::format("it has no glyph for '{}'", char(c)));
    if (!atlas.Has(U'?'))
        return check.Fail("it has no '?' glyph to stand in for missing characters");
    // Taken only once '?' is known to exist, so the fallback is never kNoGlyph.
    atlas.m_Fallback = atlas.m_Latin1[U'?'];

    BakeDistanceFields(info, options, scale, atlas.m_DistScale, bitmaps);

    const std::vector<stbrp_rect> rects = PackBitmaps(bitmaps, atlas.m_Width, atlas.m_Height);
    // Zero is the field's value far outside an outline, so gutters and unused space read as empty.
    atlas.m_Pixels.assign(size_t(atlas.m_Width) * size_t(atlas.m_Height), 0);
    const glm::vec2 atlasSize(float(atlas.m_Width), float(atlas.m_Height));
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const BakedBitmap& b = bitmaps[i];
        const stbrp_rect& r = rects[i];
        // Copies row by row, since the atlas is wider than the bitmap. A blank glyph has height 0,
        // so its empty pixel vector is never indexed.
        for (int row = 0; row < b.height; ++row)
            std::copy_n(&b.pixels[size_t(row) * size_t(b.width)], b.width,
                        &atlas.m_Pixels[size_t(r.y + row) * size_t(atlas.m_Width) + size_t(r.x)]);
        Glyph& glyph = atlas.m_Glyphs[i];
        glyph.bearing = glm::vec2(b.offset);
        glyph.size = {float(b.width), float(b.height)};
        glyph.uvMin = glm::vec2(float(r.x), float(r.y)) / atlasSize;
        // Uses the bitmap's size rather than the rect's, which includes the gutter.
        glyph.uvMax = glm::vec2(float(r.x + b.width), float(r.y + b.height)) / atlasSize;
    }

    // Kerning pairs among the baked glyphs, looked up once so layout never walks the font's tables.
    atlas.m_KernsOnLeft.assign(bitmaps.size(), false);
    // Asks for each ordered pair, as "AV" and "VA" may differ. The work grows with the square of
    // the glyph count: 200 glyphs mean 40000 lookups.
    for (size_t left = 0; left < bitmaps.size(); ++left)
        for (size_t right = 0; right < bitmaps.size(); ++right)
            if (int kern = stbtt_GetGlyphKernAdvance(&info, bitmaps[left].fontGlyph, bitmaps[right].fontGlyph)) {
                atlas.m_Kerning[KernKey(GlyphId(left), GlyphId(right))] = float(kern) * scale;
                // Lets Kerning skip the map search for glyphs that never kern as the left one.
                atlas.m_KernsOnLeft[left] = true;
            }

    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    Log::Info("Font '{}': {} glyphs, {} kerning pairs, {}x{} atlas, baked in {:.0f} ms", file.filename().string(),
              atlas.m_Glyphs.size(), atlas.m_Kerning.size(), atlas.m_Width, atlas.m_Height, ms);
    return atlas;
}

// Tells whether the character itself was baked; unlike GlyphIndex, it does not count the fallback.
bool FontAtlas::Has(char32_t codepoint) const {
    if (codepoint < m_Latin1.size())
        return m_Latin1[codepoint] != kNoGlyph;
    return m_Others.contains(codepoint);
}

// Always gives a usable id: a character that was not baked gets the '?' glyph.
FontAtlas::GlyphId FontAtlas::GlyphIndex(char32_t codepoint) const {
    if (codepoint < m_Latin1.size()) {
        const GlyphId id = m_Latin1[codepoint];
        return id == kNoGlyph ? m_Fallback : id;
    }
    const auto it = m_Others.find(codepoint);
    return it == m_Others.end() ? m_Fallback : it->second;
}

// The result is in pixels at the base size. Ids must come from this atlas, since `left` indexes
// the array unchecked.
float FontAtlas::Kerning(GlyphId left, GlyphId right) const {
    if (!m_KernsOnLeft[left])
        return 0.0f;
    const auto it = m_Kerning.find(KernKey(left, right));
    return it == m_Kerning.end() ? 0.0f : it->second;
}

// Scales the stored base-size value to fontSize. A character that was not baked kerns as '?' does,
// matching the glyph drawn for it.
float FontAtlas::Kerning(char32_t left, char32_t right, float fontSize) const {
    return Kerning(GlyphIndex(left), GlyphIndex(right)) * Scale(fontSize);
}

} // namespace hh
