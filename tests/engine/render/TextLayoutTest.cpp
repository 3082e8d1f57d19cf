/*
 * Checks how text is laid out into glyph quads: alignment, wrapping, newlines, truncation, best
 * fit, UTF-8 decoding and kerning. One font atlas is loaded for the whole suite, and each test
 * builds strings into its own layout and reads back the quads, bounds, line count and chosen size.
 * Expected values mostly come from the font's metrics or from MeasureText, not from fixed pixel
 * numbers. The last test ties the two together by requiring that MeasureText agrees with a layout
 * free to overflow its rect.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace hh {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the font file is loaded a single time. The
    // tests only read the atlas, which keeps sharing it harmless to their order.
    static void SetUpTestSuite() {
        Result<FontAtlas> loaded = FontAtlas::Load(HH_TEST_ASSETS "/Fonts/DejaVuSans.ttf");
        ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
        s_Font = new FontAtlas(std::move(loaded.Value()));
    }
    static void TearDownTestSuite() {
        delete s_Font;
        s_Font = nullptr;
    }

    // Everything else stays at its default, and the tests rely on those defaults: lines wrap at
    // the rect's width, lines that do not fit its height are dropped, and newlines break.
    static TextSettings Settings(float size, TextAnchor alignment = TextAnchor::UpperLeft) {
        TextSettings settings;
        settings.fontSize = size;
        settings.alignment = alignment;
        return settings;
    }

    // The rightmost extent of the quads, less the distance-field padding they carry.
    static float InkRight(const TextLayout& layout) {
        float right = std::numeric_limits<float>::lowest();
        for (const GlyphQuad& q : layout.Quads())
            right = std::max(right, q.max.x);
        // Padding is stored in atlas units, so it is scaled to the layout's font size before being
        // taken off. With no quads the result is a huge negative number, so callers need visible
        // text.
        return right - float(s_Font->Padding()) * s_Font->Scale(layout.FontSize());
    }

    // Static because the suite-wide set-up and tear-down are static functions, which cannot reach
    // members of a single fixture.
    static FontAtlas* s_Font;
    TextLayout m_Layout;
};
FontAtlas* TextLayoutTest::s_Font = nullptr;

TEST_F(TextLayoutTest, AlignmentPlacesBoundsInTheRect) {
    struct Case {
        TextAnchor anchor;
        float expectedX; // of the bounds, for "Hello" in {10, 20, 200, 100}
        float expectedY;
    };
    const TextRect rect{10.0f, 20.0f, 200.0f, 100.0f};
    const glm::vec2 size = MeasureText(*s_Font, "Hello", 24.0f);
    // Keeps the nine cases distinct: the text must be clearly narrower than the 200-wide rect, or
    // left, centre and right would nearly coincide. A width of 60, for example, gives x = 10, 80
    // and 150.
    ASSERT_GT(size.x, 40.0f);
    ASSERT_LT(size.x, 100.0f);
    const float left = 10.0f, center = 10.0f + (200.0f - size.x) / 2, right = 210.0f - size.x;
    const float upper = 20.0f, middle = 20.0f + (100.0f - size.y) / 2, lower = 120.0f - size.y;
    const Case cases[] = {
        {TextAnchor::UpperLeft, left, upper},     {TextAnchor::UpperCenter, center, upper},
        {TextAnchor::UpperRight, right, upper},   {TextAnchor::MiddleLeft, left, middle},
        {TextAnchor::MiddleCenter, center, middle}, {TextAnchor::MiddleRight, right, middle},
        {TextAnchor::LowerLeft, left, lower},     {TextAnchor::LowerCenter, center, lower},
        {TextAnchor::LowerRight, right, lower},
    };
    m_Layout.Build(*s_Font, "Hello", rect, Settings(24.0f));
    // Reference offset from the bounds' corner to the first quad, taken from the upper-left
    // layout. It is not zero in general, because a quad starts at its glyph's bearing, not at the
    // corner.
    const glm::vec2 firstQuadOffset = m_Layout.Quads()[0].min - glm::vec2(m_Layout.Bounds().x, m_Layout.Bounds().y);
    for (const Case& c : cases) {
        m_Layout.Build(*s_Font, "Hello", rect, Settings(24.0f, c.anchor));
        const TextRect& b = m_Layout.Bounds();
        EXPECT_NEAR(b.x, c.expectedX, 1e-3) << "anchor " << int(c.anchor);
        EXPECT_NEAR(b.y, c.expectedY, 1e-3) << "anchor " << int(c.anchor);
        EXPECT_NEAR(b.width, size.x, 1e-3) << "anchor " << int(c.anchor);
        ASSERT_EQ(m_Layout.Quads().size(), 5u);
        // Bounds could be right while the quads stayed behind, so the offset is compared for each
        // anchor as well.
        const glm::vec2 offset = m_Layout.Quads()[0].min - glm::vec2(b.x, b.y);
        EXPECT_NEAR(offset.x, firstQuadOffset.x, 1e-3) << "quads move with the bounds, anchor " << int(c.anchor);
        EXPECT_NEAR(offset.y, firstQuadOffset.y, 1e-3) << "quads move with the bounds, anchor " << int(c.anchor);
    }
}

// Both views of the line are compared: the visible ink must end where it did without the spaces,
// and the bounds must still end at the rect's right edge, 200.
TEST_F(TextLayoutTest, TrailingSpacesDoNotShiftRightAlignedText) {
    const TextRect rect{0.0f, 0.0f, 200.0f, 50.0f};
    m_Layout.Build(*s_Font, "Hello", rect, Settings(20.0f, TextAnchor::UpperRight));
    const float right = InkRight(m_Layout);
    m_Layout.Build(*s_Font, "Hello   ", rect, Settings(20.0f, TextAnchor::UpperRight));
    EXPECT_NEAR(InkRight(m_Layout), right, 1e-3);
    EXPECT_NEAR(m_Layout.Bounds().x + m_Layout.Bounds().width, 200.0f, 1e-3);
}

TEST_F(TextLayoutTest, WrapsAtSpaces) {
    const float size = 20.0f;
    const float oneWord = MeasureText(*s_Font, "aaa", size).x;
    ASSERT_LT(oneWord * 1.3f, MeasureText(*s_Font, "aaa bbb", size).x);
    m_Layout.Build(*s_Font, "aaa bbb ccc", {0.0f, 0.0f, oneWord * 1.3f, 200.0f}, Settings(size));
    ASSERT_EQ(m_Layout.LineCount(), 3);
    // Eleven characters but nine quads, since the two spaces draw nothing.
    ASSERT_EQ(m_Layout.Quads().size(), 9u);
    // The three words differ in width, and the bounds must follow the widest one.
    const float widestWord =
        std::max({oneWord, MeasureText(*s_Font, "bbb", size).x, MeasureText(*s_Font, "ccc", size).x});
    EXPECT_NEAR(m_Layout.Bounds().width, widestWord, 1e-3) << "spaces at wrap points take no width";
    const float scale = s_Font->Scale(size);
    for (size_t i = 0; i < 9; ++i) {
        // Where the pen stood on the baseline when this quad was placed.
        const glm::vec2 pen = m_Layout.Quads()[i].min - s_Font->Find(U"aaabbbccc"[i]).bearing * scale;
        EXPECT_NEAR(pen.y, s_Font->Ascent(size) + float(i / 3) * s_Font->LineHeight(size), 1e-3) << "quad " << i;
        if (i % 3 == 0) {
            EXPECT_NEAR(pen.x, 0.0f, 1e-3) << "line " << i / 3 << " starts at the left edge";
        }
    }
}

TEST_F(TextLayoutTest, HorizontalOverflowKeepsOneLine) {
    TextSettings settings = Settings(20.0f);
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    m_Layout.Build(*s_Font, "aaa bbb ccc", {0.0f, 0.0f, 40.0f, 200.0f}, settings);
    EXPECT_EQ(m_Layout.LineCount(), 1);
    // The bounds report the full width of the text even where it runs past the rect, 40 here.
    EXPECT_GT(m_Layout.Bounds().width, 40.0f);
}

TEST_F(TextLayoutTest, WordLongerThanTheLineBreaksByCharacter) {
    // One pixel of slack, so that rounding cannot push the third letter onto the next line.
    const float width = MeasureText(*s_Font, "abc", 20.0f).x + 1.0f;
    m_Layout.Build(*s_Font, "x abcdefghijkl", {0.0f, 0.0f, width, 500.0f}, Settings(20.0f));
    // A lower bound only, because letters such as i, j and l are narrow and more than three of
    // them may share a line.
    EXPECT_GE(m_Layout.LineCount(), 4);
    EXPECT_EQ(m_Layout.Quads().size(), 13u) << "no character lost at a break";
    EXPECT_LE(m_Layout.Bounds().width, width);
    // Ink may reach slightly past a glyph's advance, which is what the bounds measure, so it gets
    // one pixel more.
    EXPECT_LE(InkRight(m_Layout), width + 1.0f);
}

TEST_F(TextLayoutTest, NewlineHandling) {
    struct Case {
        const char* text;
        bool breakOnNewline;
        int lines;
        size_t quads;
    };
    // A \r\n pair counts as one break, a lone \r also breaks, and a final newline opens an empty
    // line that still counts. With breaking off, the newline characters neither split the line nor
    // draw anything.
    const Case cases[] = {
        {"a\nb", true, 2, 2},  {"a\r\nb", true, 2, 2}, {"a\rb", true, 2, 2},   {"a\n\nb", true, 3, 2},
        {"a\n", true, 2, 1},   {"a\nb", false, 1, 2},  {"a\r\nb", false, 1, 2},
    };
    for (const Case& c : cases) {
        TextSettings settings = Settings(20.0f);
        settings.breakOnNewline = c.breakOnNewline;
        m_Layout.Build(*s_Font, c.text, {0.0f, 0.0f, 500.0f, 500.0f}, settings);
        EXPECT_EQ(m_Layout.LineCount(), c.lines) << c.text;
        EXPECT_EQ(m_Layout.Quads().size(), c.quads) << c.text;
    }
}

TEST_F(TextLayoutTest, VerticalTruncateDropsLinesThatDoNotFit) {
    const float size = 20.0f;
    // Room for two lines is measured, then one pixel is added below so that rounding cannot drop
    // the second line.
    const float twoLines = MeasureText(*s_Font, "a\nb", size).y;
    TextSettings settings = Settings(size);
    m_Layout.Build(*s_Font, "a\nb\nc", {0.0f, 0.0f, 100.0f, twoLines + 1.0f}, settings);
    EXPECT_EQ(m_Layout.LineCount(), 2);
    EXPECT_EQ(m_Layout.Quads().size(), 2u);
    // The same text and rect with overflow allowed keeps the third line, and the bounds grow past
    // the rect's height.
    settings.verticalOverflow = VerticalOverflow::Overflow;
    m_Layout.Build(*s_Font, "a\nb\nc", {0.0f, 0.0f, 100.0f, twoLines + 1.0f}, settings);
    EXPECT_EQ(m_Layout.LineCount(), 3);
    EXPECT_GT(m_Layout.Bounds().height, twoLines + 1.0f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheLineAdvance) {
    TextSettings settings = Settings(20.0f);
    settings.lineSpacing = 1.5f;
    // The same letter on both lines has the same bearing, so the distance between the two quads is
    // exactly the line advance.
    m_Layout.Build(*s_Font, "a\na", {0.0f, 0.0f, 100.0f, 200.0f}, settings);
    ASSERT_EQ(m_Layout.Quads().size(), 2u);
    EXPECT_NEAR(m_Layout.Quads()[1].min.y - m_Layout.Quads()[0].min.y, 1.5f * s_Font->LineHeight(20.0f), 1e-3);
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
    const std::string text = "Collect all the weights and bring them to the truck";
    TextSettings settings;
    settings.bestFit = true;
    settings.bestFitMinSize = 8;
    settings.bestFitMaxSize = 60;
    // With wrapping off the text must stay on one line, so shrinking is the only way to fit the
    // width of 300.
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    const TextRect rect{0.0f, 0.0f, 300.0f, 80.0f};
    m_Layout.Build(*s_Font, text, rect, settings);
    const float size = m_Layout.FontSize();
    EXPECT_LT(size, 60.0f);
    EXPECT_GE(size, 8.0f);
    EXPECT_LE(MeasureText(*s_Font, text, size).x, rect.width);
    // The size found must fit while the next whole size must not, which rules out a search that
    // stops too early.
    EXPECT_GT(MeasureText(*s_Font, text, size + 1.0f).x, rect.width) << "one size larger would not fit";
    EXPECT_EQ(m_Layout.LineCount(), 1);
}

TEST_F(TextLayoutTest, BestFitWithWrapFitsTheRectAndNeverExceedsMax) {
    struct Case {
        const char* text;
        TextRect rect;
    };
    const Case cases[] = {
        {"OK", {0.0f, 0.0f, 400.0f, 300.0f}},
        {"Tap to lift the heaviest weight you can", {0.0f, 0.0f, 200.0f, 60.0f}},
        {"Congratulations", {0.0f, 0.0f, 90.0f, 90.0f}},
        {"Power 1,234,567 / 9,999,999", {0.0f, 0.0f, 150.0f, 30.0f}},
    };
    TextSettings settings;
    settings.bestFit = true;
    settings.bestFitMinSize = 6;
    settings.bestFitMaxSize = 40;
    for (const Case& c : cases) {
        m_Layout.Build(*s_Font, c.text, c.rect, settings);
        EXPECT_LE(m_Layout.FontSize(), 40.0f) << c.text;
        EXPECT_LE(m_Layout.Bounds().width, c.rect.width + 1e-3) << c.text;
        EXPECT_LE(m_Layout.Bounds().height, c.rect.height + 1e-3) << c.text;
        const std::string_view text(c.text);
        // Spaces have no quads, so any shortfall against the other characters means text was cut.
        // "Power 1,234,567 / 9,999,999" has 27 characters with 3 spaces, so 24 quads are expected.
        const size_t glyphs = text.size() - size_t(std::count(text.begin(), text.end(), ' '));
        EXPECT_EQ(m_Layout.Quads().size(), glyphs) << "nothing truncated: " << c.text;
    }
    m_Layout.Build(*s_Font, "OK", cases[0].rect, settings);
    EXPECT_EQ(m_Layout.FontSize(), 40.0f) << "short text uses the maximum";
    // The rect is as tall as it is wide, so breaking the word would leave room for larger letters.
    // A single line shows that words are kept whole in preference to a bigger size.
    m_Layout.Build(*s_Font, "Congratulations", cases[2].rect, settings);
    EXPECT_EQ(m_Layout.LineCount(), 1) << "shrinks rather than breaking a word";
}

TEST_F(TextLayoutTest, EmptyTextHasNoQuads) {
    // A string holding only a control character must behave like an empty one: no lines at all,
    // unlike "a\n", whose empty second line is counted.
    for (const char* text : {"", "\x01"}) {
        m_Layout.Build(*s_Font, text, {10.0f, 10.0f, 100.0f, 100.0f}, Settings(20.0f, TextAnchor::MiddleCenter));
        EXPECT_TRUE(m_Layout.Quads().empty());
        EXPECT_EQ(m_Layout.LineCount(), 0);
        EXPECT_EQ(m_Layout.Bounds().width, 0.0f);
        EXPECT_EQ(m_Layout.Bounds().height, 0.0f);
        EXPECT_EQ(MeasureText(*s_Font, text, 20.0f), glm::vec2(0.0f));
    }
}

TEST_F(TextLayoutTest, RebuildReplacesThePreviousResult) {
    // The first text is longer and has two lines, so any quad or line left over from it would show
    // in the counts below.
    m_Layout.Build(*s_Font, "a long line of text\nand another", {0.0f, 0.0f, 500.0f, 500.0f}, Settings(20.0f));
    m_Layout.Build(*s_Font, "42", {0.0f, 0.0f, 500.0f, 500.0f}, Settings(20.0f));
    EXPECT_EQ(m_Layout.Quads().size(), 2u);
    EXPECT_EQ(m_Layout.LineCount(), 1);
}

TEST_F(TextLayoutTest, Utf8MapsToTheRightGlyphs) {
    struct Case {
        const char* text;
        char32_t drawn;
    };
    // Text that cannot be decoded, or has no glyph in the font, is drawn as '?'. The lone \xC3
    // starts a two-byte sequence that never ends, and \xC0\xAF spells '/' in more bytes than
    // allowed.
    const Case cases[] = {
        {"\xC3\xA9", U'é'},       {"\xC3\x97", U'×'},      {"\xE2\x86\x92", U'→'},
        {"\xE4\xB8\xAD", U'?'},   {"\xFF", U'?'},          {"\xC3", U'?'}, // unknown, invalid, cut short
        {"\xC0\xAF", U'?'},                                                 // overlong encoding
    };
    for (const Case& c : cases) {
        m_Layout.Build(*s_Font, c.text, {0.0f, 0.0f, 100.0f, 100.0f}, Settings(20.0f));
        ASSERT_FALSE(m_Layout.Quads().empty()) << c.text;
        // The position in the atlas identifies the glyph. Only the first quad is compared, so the
        // number of '?' drawn for a bad sequence is left open.
        EXPECT_EQ(m_Layout.Quads()[0].uvMin, s_Font->Find(c.drawn).uvMin) << c.text;
    }
    // Five bytes but three characters, so quads are counted per decoded character. The \xA9 escape
    // ends before the t because t is not a hex digit.
    m_Layout.Build(*s_Font, "\xC3\xA9t\xC3\xA9", {0.0f, 0.0f, 100.0f, 100.0f}, Settings(20.0f));
    EXPECT_EQ(m_Layout.Quads().size(), 3u);
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
    const float size = 40.0f;
    // Without a kerning value for this pair the checks below would pass even if kerning were
    // ignored.
    ASSERT_NE(s_Font->Kerning(U'A', U'V', size), 0.0f);
    const float pair = MeasureText(*s_Font, "AV", size).x;
    const float apart = MeasureText(*s_Font, "A", size).x + MeasureText(*s_Font, "V", size).x;
    EXPECT_NEAR(pair, apart + s_Font->Kerning(U'A', U'V', size), 1e-3);
    m_Layout.Build(*s_Font, "AV", {0.0f, 0.0f, 500.0f, 100.0f}, Settings(size));
    EXPECT_NEAR(m_Layout.Bounds().width, pair, 1e-3);
    ASSERT_EQ(m_Layout.Quads().size(), 2u);
    // Taking the scaled bearing off the quad's left edge gives the pen position, which must be A's
    // advance plus the kerning.
    const float penAtV = m_Layout.Quads()[1].min.x - s_Font->Find(U'V').bearing.x * s_Font->Scale(size);
    EXPECT_NEAR(penAtV, MeasureText(*s_Font, "A", size).x + s_Font->Kerning(U'A', U'V', size), 1e-3)
        << "the V quad is drawn where kerning put it";
}

TEST_F(TextLayoutTest, MeasureTextMatchesUnwrappedLayout) {
    TextSettings settings = Settings(18.0f);
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.verticalOverflow = VerticalOverflow::Overflow;
    for (const char* text : {"Hello", "Level 12  ", "two\nlines here", "tab\there", "WAVE AVATAR"}) {
        // The rect is far smaller than the text, but both overflow settings let the layout ignore
        // it, so nothing wraps or is dropped. The strings cover trailing spaces, a newline, a tab
        // and kerned pairs.
        m_Layout.Build(*s_Font, text, {0.0f, 0.0f, 10.0f, 10.0f}, settings);
        const glm::vec2 measured = MeasureText(*s_Font, text, 18.0f);
        EXPECT_NEAR(measured.x, m_Layout.Bounds().width, 1e-3) << text;
        EXPECT_NEAR(measured.y, m_Layout.Bounds().height, 1e-3) << text;
    }
}

} // namespace
} // namespace hh
