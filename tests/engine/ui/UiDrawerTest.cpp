/*
 * Checks the list of 2D draw commands the UI drawer emits for a scene, without rendering pixels.
 * Each test builds objects on a 1000 by 500 screen, calls Draw to refill the command list, and
 * inspects the commands directly or through Of, which filters the latest list by shape. Command
 * order matters, as earlier commands lie beneath later ones. The renderer and resources are shared
 * by the whole suite, while the scene, drawer and list are new for each test. Canvas positions
 * count from the lower-left corner, but command rectangles count y downwards from the top.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

namespace hh {
namespace {

// Commands from the drawer with the real fonts on a renderer that draws nothing.
class UiDrawerTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the fonts are not set up again for every test. The resources are
    // built on the renderer and are therefore deleted before it.
    static void SetUpTestSuite() {
        s_Renderer = new NullRenderer();
        s_Resources = new UiResources(*s_Renderer, HH_TEST_ASSETS);
    }
    static void TearDownTestSuite() {
        delete s_Resources;
        delete s_Renderer;
    }

    // The returned reference is to the fixture's own list, which the next Draw clears and refills.
    // Passing the event system's screen size as the drawable size makes one UI pixel one drawable
    // pixel.
    const std::vector<DrawCommand2D>& Draw(float time = 0.0f) {
        m_List.Clear();
        m_Drawer.Draw(m_Scene.world, m_Scene.events.ScreenSize(), time, m_List);
        return m_List.Commands();
    }
    // Returns copies in drawing order, so a result stays valid for comparison after another Draw.
    std::vector<DrawCommand2D> Of(Shape2D shape) const {
        std::vector<DrawCommand2D> out;
        for (const DrawCommand2D& c : m_List.Commands())
            if (c.shape == shape)
                out.push_back(c);
        return out;
    }

    // The minimum corner and size are in canvas units, relative to the parent's lower-left corner.
    Text& AddLabel(GameObject& parent, const std::string& text, glm::vec2 min, glm::vec2 size, int fontSize = 20) {
        Text& label = m_Scene.AddRect(parent, "Label", min, size).AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }

    static NullRenderer* s_Renderer;
    static UiResources* s_Resources;
    // Declared before the canvas and the drawer because members are initialised in this order and
    // the canvas is created in this scene.
    test::UiTestScene m_Scene{{1000.0f, 500.0f}};
    GameObject& m_Canvas = m_Scene.AddCanvas("Canvas");
    UiDrawer m_Drawer{*s_Resources};
    DrawList2D m_List;
};
NullRenderer* UiDrawerTest::s_Renderer = nullptr;
UiResources* UiDrawerTest::s_Resources = nullptr;

TEST_F(UiDrawerTest, ImagesLandOnTheirScreenRectangles) {
    struct Case {
        float scaleFactor;
        glm::vec2 drawable;
        Rect2D expected; // for an image at (100, 50) size (200, 100) canvas units, from the lower-left
    };
    // The y axis is flipped: the image's top is at canvas y 150, so its command starts at 500 -
    // 150 = 350. At scale 2 the top is at 300, giving 200 with doubled sizes. With twice the
    // drawable pixels the result of the first case is doubled throughout.
    const Case cases[] = {
        {1.0f, {1000, 500}, {100, 350, 200, 100}},
        {2.0f, {1000, 500}, {200, 200, 400, 200}},
        {1.0f, {2000, 1000}, {200, 700, 400, 200}}, // a display with twice the pixels of the UI's screen
    };
    m_Scene.AddRect(m_Canvas, "Image", {100, 50}, {200, 100}).AddComponent<Image>();
    for (const Case& c : cases) {
        m_Canvas.GetComponent<Canvas>()->SetScaleFactor(c.scaleFactor);
        m_List.Clear();
        // Calls the drawer directly because the fixture's Draw passes the screen size, and here
        // the drawable size has to differ from it.
        m_Drawer.Draw(m_Scene.world, c.drawable, 0.0f, m_List);
        ASSERT_EQ(m_List.Commands().size(), 1u) << "scale " << c.scaleFactor;
        const Rect2D r = m_List.Commands()[0].rect;
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << "scale " << c.scaleFactor << " drawable " << c.drawable.x;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << "scale " << c.scaleFactor << " drawable " << c.drawable.x;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << "scale " << c.scaleFactor << " drawable " << c.drawable.x;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << "scale " << c.scaleFactor << " drawable " << c.drawable.x;
    }
}

TEST_F(UiDrawerTest, CanvasGroupAlphaFadesEverythingAndZeroEmitsNothing) {
    CanvasGroup& group = m_Canvas.AddComponent<CanvasGroup>();
    GameObject& panel = m_Scene.AddRect(m_Canvas, "Panel", {10, 10}, {300, 200});
    panel.AddComponent<Image>().SetColor({1, 0, 0, 1});
    Text& label = AddLabel(panel, "Hello", {0, 0}, {300, 200});
    // Both effects are told to ignore the label's own alpha, which leaves the group as the only
    // thing that can fade them.
    label.Owner().AddComponent<Outline>().SetUseGraphicAlpha(false);
    label.Owner().AddComponent<Shadow>().SetUseGraphicAlpha(false);

    group.SetAlpha(0.5f);
    ASSERT_FALSE(Draw().empty());
    for (const DrawCommand2D& c : m_List.Commands())
        EXPECT_LE(c.paint.colour.a, 0.5f + 1e-5f) << "every command is faded by the group";
    // The first command is the panel's image, as a parent is drawn before its children. Its own
    // alpha is 1, so the group's 0.5 comes through unchanged.
    EXPECT_FLOAT_EQ(m_List.Commands()[0].paint.colour.a, 0.5f);

    group.SetAlpha(0.0f);
    EXPECT_TRUE(Draw().empty()) << "effects that ignore the graphic's alpha still fade with the group";
}

TEST_F(UiDrawerTest, InactiveOrDisabledObjectsEmitNothing) {
    GameObject& parent = m_Scene.AddRect(m_Canvas, "Parent", {0, 0}, {400, 400});
    Image& image = m_Scene.AddRect(parent, "Image", {0, 0}, {100, 100}).AddComponent<Image>();
    Text& label = AddLabel(parent, "Hidden", {0, 200}, {200, 50});
    // Six letters and one image make seven commands. This baseline shows that the objects are
    // visible before anything is hidden.
    ASSERT_EQ(Draw().size(), 1u + std::string("Hidden").size()) << "one image and a glyph per letter while shown";

    // Each case hides the same scene in one way; calling hide with false restores it for the next
    // case.
    struct Case {
        const char* what;
        std::function<void(bool)> hide;
    };
    const Case cases[] = {
        {"inactive parent", [&](bool on) { parent.SetActive(!on); }},
        {"inactive canvas", [&](bool on) { m_Canvas.SetActive(!on); }},
        {"disabled canvas", [&](bool on) { m_Canvas.GetComponent<Canvas>()->SetEnabled(!on); }},
    };
    for (const Case& c : cases) {
        c.hide(true);
        EXPECT_TRUE(Draw().empty()) << c.what;
        // Drawing again after undoing proves that this one switch caused the empty list, and that
        // nothing hidden leaks into the next case.
        c.hide(false);
        EXPECT_FALSE(Draw().empty()) << c.what << " undone";
    }
    // The parent and canvas stay active here, so each object has to be left out because of its own
    // state.
    image.SetEnabled(false);
    label.Owner().SetActive(false);
    EXPECT_TRUE(Draw().empty()) << "disabled image and inactive label";
}

TEST_F(UiDrawerTest, OutlineAndShadowBecomeTheGlyphRunsOutlineAndShadow) {
    Text& label = AddLabel(m_Canvas, "Go", {100, 100}, {300, 100}, 40);
    label.SetColor({1, 1, 1, 1});
    Draw();
    // Of copies the commands, so this plain run is unaffected by the later draws.
    const std::vector<DrawCommand2D> plain = Of(Shape2D::Glyph);
    ASSERT_EQ(plain.size(), 2u);
    for (const DrawCommand2D& glyph : plain)
        EXPECT_EQ(glyph.paint.borderWidth, 0.0f);

    Outline& outline = label.Owner().AddComponent<Outline>();
    outline.SetEffectColor({0.2f, 0.0f, 0.4f, 1.0f});
    outline.SetEffectDistance({2.0f, -2.0f});
    Draw();
    const std::vector<DrawCommand2D> outlined = Of(Shape2D::Glyph);
    ASSERT_EQ(outlined.size(), 2u) << "an outline is part of each glyph, not copies of it";
    for (const DrawCommand2D& glyph : outlined) {
        // At canvas scale 1 the distance (2, -2) becomes a border 2 pixels wide; the sign does not
        // matter for an outline.
        EXPECT_FLOAT_EQ(glyph.paint.borderWidth, 2.0f);
        EXPECT_EQ(glyph.paint.borderColour, glm::vec4(0.2f, 0.0f, 0.4f, 1.0f));
        EXPECT_EQ(glyph.paint.colour, glm::vec4(1.0f));
    }

    Shadow& shadow = label.Owner().AddComponent<Shadow>();
    shadow.SetEffectDistance({3.0f, -4.0f}); // right and down
    Draw();
    const std::vector<DrawCommand2D> shaded = Of(Shape2D::Glyph);
    ASSERT_EQ(shaded.size(), 4u) << "the shadow run goes first, under the whole label";
    EXPECT_EQ(shaded[0].paint.colour, shadow.EffectColor());
    // Commands 0 and 1 are the shadow's letters and 2 and 3 the label's, so 0 and 2 are the same
    // letter G. The effect distance counts y upwards and commands count it downwards, so -4
    // becomes +4.
    EXPECT_FLOAT_EQ(shaded[0].rect.x - shaded[2].rect.x, 3.0f);
    EXPECT_FLOAT_EQ(shaded[0].rect.y - shaded[2].rect.y, 4.0f);
}

TEST_F(UiDrawerTest, FontSizeAndEffectsFollowTheCanvasScale) {
    Text& label = AddLabel(m_Canvas, "H", {100, 100}, {300, 100}, 30);
    label.Owner().AddComponent<Outline>().SetEffectDistance({1.0f, -1.0f});
    Draw();
    // A copy, because the next Draw overwrites the list.
    const DrawCommand2D small = Of(Shape2D::Glyph).at(0);
    m_Canvas.GetComponent<Canvas>()->SetScaleFactor(2.0f);
    Draw();
    const DrawCommand2D large = Of(Shape2D::Glyph).at(0);
    // The glyph's height may be off by a little when the scale doubles, while the border width
    // must double exactly.
    EXPECT_NEAR(large.rect.height / small.rect.height, 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(large.paint.borderWidth, 2.0f * small.paint.borderWidth);
}

TEST_F(UiDrawerTest, TextStaysInsideItsRectangleAndIsLaidOutOnlyWhenItChanges) {
    Text& label = AddLabel(m_Canvas, "A few words that have to wrap onto several lines", {100, 100}, {200, 300}, 24);
    label.SetAlignment(TextAnchor::MiddleCenter);
    Draw();
    const Rect2D rect{100, 100, 200, 300}; // screen 500 high: canvas y 100..400 is screen y 100..400
    // Each quad is larger than its letter by a margin that grows with the font size: 6 * 24 / 48 =
    // 3 pixels here, plus half a pixel of slack. Quads may therefore reach from 96.5 to 303.5 in x
    // without the letters leaving the rectangle.
    const float padding = 6.0f * 24.0f / 48.0f + 0.5f; // distance-field margin of the quads
    for (const DrawCommand2D& glyph : Of(Shape2D::Glyph)) {
        EXPECT_GE(glyph.rect.x, rect.x - padding);
        EXPECT_LE(glyph.rect.x + glyph.rect.width, rect.x + rect.width + padding);
        EXPECT_GE(glyph.rect.y, rect.y - padding);
        EXPECT_LE(glyph.rect.y + glyph.rect.height, rect.y + rect.height + padding);
    }
    // Read after the first draw, so the label's initial layout is already included and any
    // increase comes from the draws that follow.
    const uint64_t built = m_Drawer.TextCache().LayoutsBuilt();
    Draw();
    EXPECT_EQ(m_Drawer.TextCache().LayoutsBuilt(), built) << "an unchanged label keeps its layout";
    label.SetText("Other");
    Draw();
    // Exactly one more layout: the changed text is laid out once.
    EXPECT_EQ(m_Drawer.TextCache().LayoutsBuilt(), built + 1);
    EXPECT_EQ(Of(Shape2D::Glyph).size(), 5u);
}

TEST_F(UiDrawerTest, RichTextTagsAreLeftOut) {
    Text& label = AddLabel(m_Canvas, "<b>Hi</b> <color=#ff0000>there</color> <3", {0, 0}, {600, 100});
    Draw();
    // Spaces produce no glyph, so the expected string leaves them out: 39 characters here, and 9
    // once the tags are taken as markup. The final <3 is not a tag and stays visible in both
    // cases.
    EXPECT_EQ(Of(Shape2D::Glyph).size(), std::string("<b>Hi</b><color=#ff0000>there</color><3").size())
        << "without rich text the tags are shown as typed";
    label.SetRichText(true);
    Draw();
    EXPECT_EQ(Of(Shape2D::Glyph).size(), std::string("Hithere<3").size());
}

TEST_F(UiDrawerTest, LinearFillsClipFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        FillMethod expected;
        bool reverse;
    };
    // Origin 0 fills in the forward direction and origin 1 from the opposite end, which the
    // command expresses as reverse.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, FillMethod::Horizontal, false},
        {Image::FillMethod::Horizontal, 1, FillMethod::Horizontal, true},
        {Image::FillMethod::Vertical, 0, FillMethod::Vertical, false},
        {Image::FillMethod::Vertical, 1, FillMethod::Vertical, true},
    };
    Image& bar = m_Scene.AddRect(m_Canvas, "Bar", {0, 0}, {200, 40}).AddComponent<Image>();
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        ASSERT_EQ(Draw().size(), 1u);
        const Fill2D fill = m_List.Commands()[0].paint.fill;
        EXPECT_EQ(fill.method, c.expected) << "origin " << c.origin;
        EXPECT_EQ(fill.reverse, c.reverse) << "origin " << c.origin;
        // The amount is passed on as a fraction; the command carries the clip in its paint rather
        // than as a smaller fill value.
        EXPECT_FLOAT_EQ(fill.amount, 0.25f);
    }
    // At zero the image is dropped altogether instead of being sent as a command with nothing to
    // show.
    bar.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().empty()) << "an empty fill draws nothing";
}

TEST_F(UiDrawerTest, ShapesAndGradientsFollowTheImage) {
    Image& image = m_Scene.AddRect(m_Canvas, "Image", {0, 0}, {100, 100}).AddComponent<Image>();
    image.SetColor({1, 1, 1, 1});
    image.SetShape(Image::Shape::RoundedRectangle);
    image.SetCornerRadius(12.0f);
    image.SetGradientColor(glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
    Draw();
    ASSERT_EQ(m_List.Commands().size(), 1u);
    DrawCommand2D c = m_List.Commands()[0];
    // Rounded corners are still the Rect shape, told apart only by the corner radius.
    EXPECT_EQ(c.shape, Shape2D::Rect);
    EXPECT_FLOAT_EQ(c.paint.cornerRadius, 12.0f);
    EXPECT_EQ(c.paint.gradient, Gradient2D::Vertical);
    EXPECT_EQ(c.paint.colour, glm::vec4(1.0f)) << "the image's colour on top";
    EXPECT_EQ(c.paint.gradientColour, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f)) << "the gradient colour at the bottom";

    // A button's state tint darkens both ends of the gradient.
    Button& button = image.Owner().AddComponent<Button>();
    ColorBlock colors;
    colors.pressed = {0.5f, 0.5f, 0.5f, 1.0f};
    button.SetColors(colors);
    // The image covers canvas (0, 0) to (100, 100), so its centre (50, 50) is at screen y 500 - 50
    // = 450. The pointer is never released, which keeps the button pressed for the rest of the
    // test.
    m_Scene.events.PointerDown(0, {50, 450});
    Draw();
    c = m_List.Commands()[0];
    EXPECT_EQ(c.paint.colour, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    // The tint multiplies channel by channel: blue 0.5 times 0.5 is 0.25, and alpha stays 1.
    EXPECT_EQ(c.paint.gradientColour, glm::vec4(0.0f, 0.0f, 0.25f, 1.0f));

    image.SetShape(Image::Shape::Circle);
    Draw();
    EXPECT_EQ(m_List.Commands()[0].shape, Shape2D::Ellipse);
}

TEST_F(UiDrawerTest, ShadowAndOutlineOfAnImageDrawCopiesBeneath) {
    GameObject& object = m_Scene.AddRect(m_Canvas, "Image", {100, 100}, {100, 50});
    object.AddComponent<Image>().SetColor({1, 1, 1, 1});
    Shadow& shadow = object.AddComponent<Shadow>();
    shadow.SetEffectColor({0, 0, 0, 0.5f});
    shadow.SetEffectDistance({4, -4});
    Draw();
    ASSERT_EQ(m_List.Commands().size(), 2u);
    // These references point into the list and hold only until the next Draw, so they are not used
    // after it.
    const DrawCommand2D& beneath = m_List.Commands()[0];
    const DrawCommand2D& image = m_List.Commands()[1];
    EXPECT_EQ(beneath.paint.colour, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(beneath.rect.x, image.rect.x + 4.0f);
    EXPECT_FLOAT_EQ(beneath.rect.y, image.rect.y + 4.0f) << "down on the screen";

    object.AddComponent<Outline>();
    // The two effects add up instead of multiplying: 1 + 4 + 1 = 6. Outlining the shadow copy as
    // well would give 10.
    EXPECT_EQ(Draw().size(), 6u) << "shadow, four outline copies, the image";
}

TEST_F(UiDrawerTest, AMissingSpriteDrawsThePlaceholderAndIsReportedOnce) {
    Image& image = m_Scene.AddRect(m_Canvas, "Icon", {0, 0}, {64, 64}).AddComponent<Image>();
    image.SetSprite("NoSuchSpriteAnywhere");
    const int errors = Log::ErrorCount();
    Draw();
    // The second draw meets the same missing sprite again, which is what shows that the error is
    // not repeated.
    Draw();
    ASSERT_EQ(m_List.Commands().size(), 1u);
    EXPECT_EQ(m_List.Commands()[0].texture, s_Renderer->PlaceholderTexture());
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(UiDrawerTest, FontsComeByNameAndStyleAndAMissingOneFallsBackOnce) {
    Text& label = AddLabel(m_Canvas, "Aa", {0, 0}, {300, 100});
    Draw();
    // The atlas texture on a glyph tells which font face it was drawn with, so the checks below
    // compare textures.
    const TextureId regular = Of(Shape2D::Glyph).at(0).texture;
    label.SetFontStyle(FontStyle::Bold);
    Draw();
    const TextureId bold = Of(Shape2D::Glyph).at(0).texture;
    EXPECT_NE(bold, regular) << "the bold face has its own atlas";
    label.SetFontStyle(FontStyle::Italic);
    Draw();
    EXPECT_EQ(Of(Shape2D::Glyph).at(0).texture, regular) << "italics are drawn upright in the regular face";

    // The style is still italic here, so the fallback has to lead to the regular face of the
    // default font, for both letters.
    label.SetFont("NoSuchFontAnywhere");
    const int errors = Log::ErrorCount();
    Draw();
    Draw();
    EXPECT_EQ(Of(Shape2D::Glyph).size(), 2u) << "drawn in the default font";
    EXPECT_EQ(Of(Shape2D::Glyph).at(0).texture, regular);
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(UiDrawerTest, TheFocusedInputFieldShowsABlinkingCaretAtItsPosition) {
    InputField& field = m_Scene.AddWidget<InputField>(m_Canvas, "Field", {100, 100}, {400, 60});
    Text& label = AddLabel(field.Owner(), "", {10, 0}, {380, 60}, 30);
    label.SetAlignment(TextAnchor::MiddleLeft);
    field.SetTextComponent(&label);
    field.SetText("Hero");
    auto caretRects = [&] {
        std::vector<DrawCommand2D> rects = Of(Shape2D::Rect);
        // Relies on the field's image being the first rectangle in the list, so a Draw that shows
        // the field must come before this. What remains are caret rectangles.
        rects.erase(rects.begin()); // the field's own image
        return rects;
    };
    Draw();
    EXPECT_TRUE(caretRects().empty()) << "no caret without the focus";

    m_Scene.events.SetSelected(&field);
    ASSERT_TRUE(field.IsFocused());
    Draw(0.0f);
    std::vector<DrawCommand2D> glyphs = Of(Shape2D::Glyph);
    std::vector<DrawCommand2D> caret = caretRects();
    ASSERT_EQ(caret.size(), 1u);
    const float padding = 6.0f * 30.0f / 48.0f;
    // Glyph quads include the margin, 6 * 30 / 48 = 3.75 pixels at this size, so it is taken off
    // to find where the last letter really ends.
    const float inkRight = glyphs.back().rect.x + glyphs.back().rect.width - padding;
    EXPECT_NEAR(caret[0].rect.x, inkRight, 4.0f) << "after the last letter";
    EXPECT_GT(caret[0].rect.height, 25.0f);
    // The field spans canvas y 100 to 160, which is screen y 340 to 400; the caret must stay
    // within that.
    EXPECT_GE(caret[0].rect.y, 500.0f - 160.0f);
    EXPECT_LE(caret[0].rect.y + caret[0].rect.height, 500.0f - 100.0f);

    field.SetCaretPosition(1);
    Draw(0.0f);
    caret = caretRects();
    ASSERT_EQ(caret.size(), 1u);
    // The text is unchanged, so the glyphs copied earlier still give the letters' positions.
    // Position 1 lies right of where the H begins and left of where the e begins.
    EXPECT_GT(caret[0].rect.x, glyphs[0].rect.x + padding);
    EXPECT_LT(caret[0].rect.x, glyphs[1].rect.x + padding) << "between the first and second letters";

    // The caret shows for one blink period and hides for the next, starting at time 0: 1.5 periods
    // falls in the hidden one and 2.2 in the following visible one.
    Draw(UiDrawer::kCaretBlinkSeconds * 1.5f);
    EXPECT_TRUE(caretRects().empty()) << "hidden in the off half of the blink";
    Draw(UiDrawer::kCaretBlinkSeconds * 2.2f);
    EXPECT_EQ(caretRects().size(), 1u);
}

TEST_F(UiDrawerTest, WorldSpaceCanvasesAreNotDrawnHere) {
    m_Scene.AddRect(m_Canvas, "Image", {0, 0}, {64, 64}).AddComponent<Image>();
    // The same kind of image on a canvas in its default mode yields a command in the tests above,
    // so the render mode alone accounts for the empty list.
    m_Canvas.GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    EXPECT_TRUE(Draw().empty());
}

} // namespace
} // namespace hh
