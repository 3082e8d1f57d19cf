/*
 * Loads real and deliberately damaged TrueType files and checks the baked distance-field atlas:
 * its error texts, glyph rectangles, pixels, metrics and kerning. Tests on the regular font share
 * one atlas, which the fixture loads before the first of them and frees after the last. The
 * loading tests use a separate suite name and make their own atlas, because googletest does not
 * allow TEST and TEST_F in one suite. Damaged fonts are made by patching bytes of the real file
 * and writing the result to a temporary directory.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace hh {
namespace {

const std::filesystem::path kFontFile = HH_TEST_ASSETS "/Fonts/DejaVuSans.ttf";

class FontAtlasTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the font is baked a single time. The tests share the result and
    // must only read it.
    static void SetUpTestSuite() {
        Result<FontAtlas> loaded = FontAtlas::Load(kFontFile);
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
        s_Font = new FontAtlas(std::move(loaded.Value()));
    }
    static void TearDownTestSuite() {
        delete s_Font;
        s_Font = nullptr;
    }

    static uint8_t PixelAt(const FontAtlas& font, glm::vec2 uv) {
        // A coordinate of 1.0 would give an index one past the last texel, so both axes are
        // clamped at the top. Nothing clamps below zero; callers pass coordinates from 0 to 1.
        const int x = std::min(int(uv.x * float(font.Width())), font.Width() - 1);
        const int y = std::min(int(uv.y * float(font.Height())), font.Height() - 1);
        return font.Pixels()[size_t(y) * size_t(font.Width()) + size_t(x)];
    }

    static FontAtlas* s_Font;
};
FontAtlas* FontAtlasTest::s_Font = nullptr;

TEST(FontAtlasLoad, MissingFileIsAnErrorNamingIt) {
    const Result<FontAtlas> font = FontAtlas::Load("/nonexistent/dir/Missing.ttf");
    ASSERT_FALSE(font.Ok());
    EXPECT_NE(font.ErrorMessage().find("/nonexistent/dir/Missing.ttf"), std::string::npos) << font.ErrorMessage();
    EXPECT_NE(font.ErrorMessage().find("does not exist"), std::string::npos) << font.ErrorMessage();
}

std::string FontBytes() {
    // Binary mode matters: text mode may translate line endings on some platforms, which would
    // shift the table offsets.
    std::ifstream in(kFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t ReadU32(const std::string& bytes, size_t at) {
    // TrueType numbers are big-endian, so the bytes 00 00 01 02 give 258. The cast to uint8_t
    // stops a signed char above 127 from filling the upper bits with ones.
    size_t value = 0;
    for (size_t k = at; k < at + 4; ++k)
        value = value << 8 | uint8_t(bytes[k]);
    return value;
}

// The real font with one table damaged: `patch` gets the file bytes and the offset of that table's record.
std::string DamagedFont(const char* tag, void (*patch)(std::string& bytes, size_t record)) {
    // The table count sits in bytes 4 and 5, and 16-byte records follow from byte 12: tag,
    // checksum, offset at +8 and length at +12. A tag that is not found leaves the font intact,
    // and the test then fails because loading succeeds.
    std::string bytes = FontBytes();
    const size_t tables = size_t(uint8_t(bytes[4])) << 8 | uint8_t(bytes[5]);
    for (size_t i = 0; i < tables; ++i)
        if (bytes.compare(12 + 16 * i, 4, tag) == 0)
            patch(bytes, 12 + 16 * i);
    return bytes;
}

TEST(FontAtlasLoad, BrokenFilesAreErrorsNamingFileAndFault) {
    struct Case {
        const char* name;
        std::string contents;
        const char* fault;
    };
    // Contents with zero bytes need an explicit length, or the string would stop at the first
    // zero. The directory case claims 0x40 = 64 tables, needing 12 + 64 * 16 = 1036 bytes, but
    // holds 32. The nocmap case changes the last letter of the tag, so the lookup by name finds
    // nothing.
    const Case cases[] = {
        {"empty.ttf", "", "not a TrueType"},
        {"text.ttf", "this is a text file pretending to be a font\n", "not a TrueType"},
        {"image.ttf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a TrueType"},
        // A real font cut after its table directory: every table points past the end.
        {"truncated.ttf", FontBytes().substr(0, 4096), "past the end of the file"},
        // A valid header that claims more tables than the file holds.
        {"directory.ttf", std::string("\0\1\0\0\0\x40\0\0\0\0\0\0", 12) + std::string(20, '\0'),
         "table directory"},
        {"nocmap.ttf", DamagedFont("cmap", [](std::string& b, size_t record) { b[record + 3] = 'X'; }),
         "'cmap' table is missing"},
        {"nounicode.ttf", DamagedFont("cmap", [](std::string& b, size_t record) {
             // The record holds the offset of the table from the start of the file, so the table
             // itself can be patched in place.
             const size_t table = ReadU32(b, record + 8);
             b[table + 2] = b[table + 3] = '\0'; // no encoding subtables
         }),
         "no Unicode character map"},
        {"shorthmtx.ttf", DamagedFont("hmtx", [](std::string& b, size_t record) {
             // Overwrites the record's big-endian length with 8, at four bytes for a metric; the
             // table data stays untouched.
             b[record + 12] = b[record + 13] = b[record + 14] = '\0';
             b[record + 15] = 8; // two metrics for thousands of glyphs
         }),
         "'hmtx' table is shorter"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        test::WriteFile(dir / c.name, c.contents);
        const Result<FontAtlas> font = FontAtlas::Load(dir / c.name);
        ASSERT_FALSE(font.Ok()) << c.name;
        EXPECT_NE(font.ErrorMessage().find(c.name), std::string::npos) << font.ErrorMessage();
        EXPECT_NE(font.ErrorMessage().find(c.fault), std::string::npos) << font.ErrorMessage();
    }
}

TEST_F(FontAtlasTest, EveryCapitalHasADistanceField) {
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
        ASSERT_TRUE(s_Font->Has(c)) << char(c);
        const Glyph& glyph = s_Font->Find(c);
        EXPECT_EQ(glyph.codepoint, c);
        // The size includes the padding on both sides, so a glyph without an outline could not
        // exceed twice the padding.
        EXPECT_GT(glyph.size.x, float(2 * s_Font->Padding())) << char(c);
        EXPECT_GT(glyph.size.y, float(2 * s_Font->Padding())) << char(c);
        EXPECT_GT(glyph.advance, 0.0f) << char(c);
    }
}

TEST_F(FontAtlasTest, FieldIsInsideOnStrokesAndOutsideInHoles) {
    const Glyph& bar = s_Font->Find(U'I');
    EXPECT_GT(PixelAt(*s_Font, (bar.uvMin + bar.uvMax) * 0.5f), s_Font->OnEdge());
    const Glyph& ring = s_Font->Find(U'O');
    EXPECT_LT(PixelAt(*s_Font, (ring.uvMin + ring.uvMax) * 0.5f), s_Font->OnEdge());
    // The padding border is far outside every outline.
    EXPECT_LT(PixelAt(*s_Font, bar.uvMin), s_Font->OnEdge() / 4);
}

TEST_F(FontAtlasTest, UvRectsMatchGlyphSizesAndNeverOverlap) {
    const glm::vec2 atlasSize(float(s_Font->Width()), float(s_Font->Height()));
    ASSERT_EQ(s_Font->Pixels().size(), size_t(s_Font->Width()) * size_t(s_Font->Height()));
    for (size_t i = 0; i < s_Font->GlyphCount(); ++i) {
        const Glyph& a = s_Font->GlyphAt(FontAtlas::GlyphId(i));
        // Glyphs without an outline, such as the space, take no room in the atlas and have no
        // rectangle to check.
        if (a.size.x == 0.0f)
            continue;
        const glm::vec2 texels = (a.uvMax - a.uvMin) * atlasSize;
        EXPECT_NEAR(texels.x, a.size.x, 1e-3) << "U+" << std::hex << uint32_t(a.codepoint);
        EXPECT_NEAR(texels.y, a.size.y, 1e-3) << "U+" << std::hex << uint32_t(a.codepoint);
        EXPECT_GE(a.uvMin.x, 0.0f);
        EXPECT_GE(a.uvMin.y, 0.0f);
        EXPECT_LE(a.uvMax.x, 1.0f);
        EXPECT_LE(a.uvMax.y, 1.0f);
        for (size_t j = i + 1; j < s_Font->GlyphCount(); ++j) {
            const Glyph& b = s_Font->GlyphAt(FontAtlas::GlyphId(j));
            // Two rectangles are apart if they are separated along at least one axis; sharing an
            // edge is allowed. Starting j at i + 1 visits each pair once.
            const bool apart = b.size.x == 0.0f || a.uvMax.x <= b.uvMin.x || b.uvMax.x <= a.uvMin.x ||
                               a.uvMax.y <= b.uvMin.y || b.uvMax.y <= a.uvMin.y;
            EXPECT_TRUE(apart) << "U+" << std::hex << uint32_t(a.codepoint) << " overlaps U+" << uint32_t(b.codepoint);
        }
    }
}

TEST_F(FontAtlasTest, BakesLatin1AndGameSymbols) {
    for (char32_t c : {U'é', U'ß', U'ÿ', U'×', U'•', U'…', U'←', U'↑', U'→', U'↓'})
        EXPECT_TRUE(s_Font->Has(c)) << "U+" << std::hex << uint32_t(c);
}

TEST_F(FontAtlasTest, MissingCodepointsDrawAsQuestionMark) {
    const char32_t cjk = U'\u4E2D';
    EXPECT_FALSE(s_Font->Has(cjk));
    // Text code can draw any codepoint without asking Has first, because an unknown one resolves
    // to the question mark's index.
    EXPECT_EQ(s_Font->GlyphIndex(cjk), s_Font->GlyphIndex(U'?'));
    EXPECT_EQ(s_Font->GlyphIndex(U'\u0001'), s_Font->GlyphIndex(U'?'));
}

TEST_F(FontAtlasTest, ExtraCodepointsAreBakedOnRequest) {
    EXPECT_FALSE(s_Font->Has(U'Ω'));
    FontAtlasOptions options;
    // The A is already in the default set, so of these two only the omega may add a glyph.
    options.extraCodepoints = {U'Ω', U'A'};
    const Result<FontAtlas> font = FontAtlas::Load(kFontFile, options);
    ASSERT_TRUE(font.Ok()) << font.ErrorMessage();
    EXPECT_TRUE(font->Has(U'Ω'));
    EXPECT_EQ(font->GlyphCount(), s_Font->GlyphCount() + 1) << "a duplicate codepoint is baked once";
}

TEST_F(FontAtlasTest, MetricsScaleWithFontSize) {
    EXPECT_GT(s_Font->Ascent(20.0f), 0.0f);
    EXPECT_LT(s_Font->Descent(20.0f), 0.0f);
    EXPECT_FLOAT_EQ(s_Font->Ascent(40.0f), 2.0f * s_Font->Ascent(20.0f));
    EXPECT_FLOAT_EQ(s_Font->LineHeight(40.0f), 2.0f * s_Font->LineHeight(20.0f));
    // Descent is negative, so subtracting it adds the depth below the baseline to the ascent. A
    // shorter line height would let neighbouring lines touch.
    EXPECT_GE(s_Font->LineHeight(20.0f), s_Font->Ascent(20.0f) - s_Font->Descent(20.0f));
    // Font size is the em size: an 'M' is a bit under one em wide in this font.
    const float emAdvance = s_Font->Find(U'M').advance * s_Font->Scale(100.0f);
    EXPECT_GT(emAdvance, 70.0f);
    EXPECT_LT(emAdvance, 100.0f);
}

TEST_F(FontAtlasTest, KernsAvPair) {
    // A negative value pulls the V towards the A. It scales with the font size, and a pair without
    // kerning gives exactly zero.
    EXPECT_LT(s_Font->Kerning(U'A', U'V', 48.0f), 0.0f);
    EXPECT_FLOAT_EQ(s_Font->Kerning(U'A', U'V', 96.0f), 2.0f * s_Font->Kerning(U'A', U'V', 48.0f));
    EXPECT_EQ(s_Font->Kerning(U'H', U'H', 48.0f), 0.0f);
}

TEST(FontAtlasLoad, LoadsTheBoldFace) {
    const Result<FontAtlas> font = FontAtlas::Load(HH_TEST_ASSETS "/Fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font.Ok()) << font.ErrorMessage();
    EXPECT_TRUE(font->Has(U'A'));
}

} // namespace
} // namespace hh
