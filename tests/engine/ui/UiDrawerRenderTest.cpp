/*
 * Renders UI through the real renderer into an offscreen image and checks the pixels that come
 * back. A test builds a canvas from JSON, instantiates it in the world, and may feed pointer or
 * focus events to the event system that shares that world. DrawUi then has the drawer fill the
 * overlay of an otherwise empty frame and returns the rendered picture. Positions in the JSON, in
 * pointer events and in the image use the same pixel grid, so expected values can be read straight
 * off the rectangles.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/OffscreenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/World.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"

namespace hh::test {
namespace {

// With black behind the UI, a pixel's red value directly measures how much white UI covers it.
constexpr glm::vec3 kBackground{0.0f, 0.0f, 0.0f};

/// A canvas at scale 1 with the given children (JSON objects), for the fixture's screen.
std::string CanvasWith(const std::string& children) {
    // The children are pasted into the JSON array as they are, so several of them need commas
    // between them.
    return R"({"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
               {"type": "GraphicRaycaster"}], "children": [)" + children + "]}";
}

/// A rectangle placed from the canvas's top-left corner, y down, as on the screen.
std::string Placed(float x, float y, float w, float h) {
    // Anchored positions grow upwards, hence the negated y: Placed(40, 80, 240, 60) yields the
    // position (40, -80) and covers x 40 to 280 and y 80 to 140 in the image.
    return R"({"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
               "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(-y) + R"(], "sizeDelta": [)" +
           std::to_string(w) + ", " + std::to_string(h) + "]}";
}

// The drawer works from the resources and the resources from the fixture's renderer, so they are
// built in that order and released in reverse.
class UiDrawerRenderTest : public OffscreenFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because Reset needs its renderer and display. The component
        // types must be registered before a test instantiates a form that names them.
        OffscreenFixture::SetUp();
        RegisterUiComponents(m_World.Registry());
        Reset();
    }
    void TearDown() override {
        m_Drawer.reset();
        m_Resources.reset();
        OffscreenFixture::TearDown();
    }

    /// Textures belong to the renderer, so the resources follow it when a test opens another display.
    void Reset() {
        // The old drawer goes before the resources it was built on are replaced.
        m_Drawer.reset();
        m_Resources = std::make_unique<UiResources>(*m_Renderer, HH_TEST_ASSETS);
        m_Drawer = std::make_unique<UiDrawer>(*m_Resources);
        // Pointer positions are hit-tested against this size, so it has to match the size DrawUi
        // passes to the drawer.
        m_Events.SetScreenSize(glm::vec2(m_Display->DrawableSize()));
    }

    // Returns the form's root object, here the canvas, so paths given to Find start below it.
    GameObject& Load(const std::string& json) {
        Result<ObjectTemplate> form = ObjectTemplate::Parse(json, "test.json");
        EXPECT_TRUE(form.Ok()) << form.ErrorMessage();
        Result<GameObject*> root = form->Instantiate(m_World);
        EXPECT_TRUE(root.Ok()) << root.ErrorMessage();
        return **root;
    }

    PixelImage DrawUi(glm::vec3 background = kBackground) {
        RenderFrame frame = EmptyFrame();
        // One colour for the whole sky gives a flat backdrop, so a pixel that differs from it
        // belongs to the UI.
        frame.sky.zenithColour = frame.sky.horizonColour = frame.sky.groundColour = background;
        frame.shadow.enabled = false;
        m_Drawer->Draw(m_World, glm::vec2(m_Display->DrawableSize()), 0.0f, frame.overlay);
        return Draw(frame);
    }

    static glm::vec2 CentreOf(const GameObject& object) {
        // Corners 0 and 2 are diagonally opposite, so their average is the centre, in the
        // coordinates that pointer events take.
        const auto corners = ScreenCorners(*RectTransform::Of(object));
        return (corners[0] + corners[2]) * 0.5f;
    }

    World m_World;
    UiEventSystem m_Events{m_World};
    std::unique_ptr<UiResources> m_Resources;
    std::unique_ptr<UiDrawer> m_Drawer;
};

TEST_F(UiDrawerRenderTest, TextIsDrawnInsideItsRectangle) {
    Load(CanvasWith(R"({"name": "Label", "components": [)" + Placed(40, 80, 240, 60) + R"(,
        {"type": "Text", "text": "Haul 123", "fontSize": 32, "color": "#ffffff", "alignment": "MiddleCenter"}]})"));
    const PixelImage image = DrawUi();
    int inside = 0, outside = 0;
    const int margin = 4; // anti-aliased edges of glyphs that touch the rectangle
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).r < 128)
                continue;
            const bool in = x >= 40 && x < 280 && y >= 80 && y < 140;
            // Lit pixels in the band just outside the rectangle, such as x = 38, count neither as
            // inside nor as outside.
            const bool near = x >= 40 - margin && x < 280 + margin && y >= 80 - margin && y < 140 + margin;
            inside += in;
            outside += !near;
        }
    EXPECT_GT(inside, 400) << "the label's letters cover part of its rectangle";
    EXPECT_EQ(outside, 0) << "nothing of the label far outside its rectangle";
}

// A quarter of the 200 pixel width is 50, so the fill spans x 60 to 110: the sample at x = 70 lies
// in it and the one at 150 beyond it.
TEST_F(UiDrawerRenderTest, AQuarterHorizontalFillCoversAQuarterOfTheImage) {
    Load(CanvasWith(R"({"name": "Bar", "components": [)" + Placed(60, 70, 200, 100) + R"(,
        {"type": "Image", "color": "#ffffff", "imageType": "Filled", "fillMethod": "Horizontal",
         "fillAmount": 0.25}]})"));
    const PixelImage image = DrawUi();
    float covered = 0.0f;
    // The scan reaches ten pixels past the bar on each side, so a fill that spills over raises the
    // sum too. Partly covered edge pixels add their fraction.
    for (int y = 60; y < 180; ++y)
        for (int x = 50; x < 270; ++x)
            covered += image.At(x, y).r / 255.0f;
    EXPECT_NEAR(covered / (200.0f * 100.0f), 0.25f, 0.01f);
    EXPECT_GT(image.At(70, 120).r, 250) << "the left quarter is filled";
    EXPECT_LT(image.At(150, 120).r, 5) << "the rest is not";
}

TEST_F(UiDrawerRenderTest, AButtonsHoverAndPressTintsShow) {
    GameObject& canvas = Load(CanvasWith(R"({"name": "Button", "components": [)" + Placed(100, 80, 120, 60) + R"(,
        {"type": "Image", "color": "#40c040"},
        {"type": "Button", "colors": {"highlighted": "#e0e0e0", "pressed": "#808080"}}]})"));
    // The button covers x 100 to 220 and y 80 to 140, so the pixel sampled below, (160, 110), is
    // its centre.
    const glm::vec2 centre = CentreOf(*canvas.Find("Button"));
    const glm::u8vec4 normal = DrawUi().At(160, 110);
    EXPECT_EQ(normal, glm::u8vec4(0x40, 0xc0, 0x40, 255));
    m_Events.PointerMove(0, centre);
    const glm::u8vec4 hovered = DrawUi().At(160, 110);
    m_Events.PointerDown(0, centre);
    const glm::u8vec4 pressed = DrawUi().At(160, 110);
    // Tints multiply the image's colour: green 192 becomes about 168 when highlighted and 96 when
    // pressed. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(hovered.g, 0xc0 * 0xe0 / 255, 2);
    EXPECT_NEAR(pressed.g, 0xc0 * 0x80 / 255, 2);
    EXPECT_LT(pressed.g, hovered.g);
}

TEST_F(UiDrawerRenderTest, KeyboardFocusDrawsARingAroundTheButtonAndAClickDoesNot) {
    GameObject& canvas = Load(CanvasWith(R"({"name": "Button", "components": [)" + Placed(100, 80, 120, 60) + R"(,
        {"type": "Image", "color": "#2060c0"}, {"type": "Button"}]})"));
    const auto ringPixels = [](const PixelImage& image, int& inBand, int& elsewhere) {
        inBand = elsewhere = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const glm::u8vec4 p = image.At(x, y);
                // The button's own blue fails this test because of its low red, so it is never
                // taken for the ring.
                if (!(p.r > 200 && p.g > 160 && p.b < 80))
                    continue; // not the ring's gold
                // Gold counts as the ring within 8 pixels outside the button. Gold on the button
                // itself or farther away goes to elsewhere.
                const bool nearEdge = x >= 100 - 8 && x < 220 + 8 && y >= 80 - 8 && y < 140 + 8;
                const bool inside = x >= 100 && x < 220 && y >= 80 && y < 140;
                (nearEdge && !inside ? inBand : elsewhere) += 1;
            }
    };
    int inBand = 0, elsewhere = 0;
    ringPixels(DrawUi(), inBand, elsewhere);
    EXPECT_EQ(inBand + elsewhere, 0) << "no ring before anything has focus";

    ASSERT_TRUE(m_Events.FocusNext(false));
    const PixelImage focused = DrawUi();
    ringPixels(focused, inBand, elsewhere);
    // The button's perimeter is 360 pixels, so two pixels of width make 720.
    EXPECT_GT(inBand, 2 * (120 + 60) * 2) << "a ring at least two pixels wide all round";
    EXPECT_EQ(elsewhere, 0) << "the ring hugs the button";
    // Each point is the fourth pixel out from the middle of one side, so a ring missing on one
    // side fails even if the total is high enough.
    for (const glm::ivec2 side : {glm::ivec2(96, 110), glm::ivec2(223, 110), glm::ivec2(160, 76), glm::ivec2(160, 143)})
        EXPECT_GT(focused.At(side.x, side.y).r, 200) << "ring on every side, at " << side.x << "," << side.y;
    EXPECT_EQ(focused.At(160, 110).b, 0xc0 * 245 / 255) << "the focused button draws highlighted";

    const glm::vec2 centre = CentreOf(*canvas.Find("Button"));
    m_Events.PointerDown(0, centre);
    m_Events.PointerUp(0, centre);
    // The button must still be selected here, otherwise the ring could be gone merely because the
    // focus was lost.
    ASSERT_EQ(m_Events.CurrentSelected(), canvas.Find("Button")->GetComponent<Button>());
    ringPixels(DrawUi(), inBand, elsewhere);
    EXPECT_EQ(inBand + elsewhere, 0) << "a click selects without a ring";
}

TEST_F(UiDrawerRenderTest, TheGalleryFormLoadsAndRenders) {
    // A fatal failure inside Open only leaves Open, so the macro is needed to stop the test as
    // well. Reset must follow, since the resources and screen size still belong to the previous
    // display.
    ASSERT_NO_FATAL_FAILURE(Open({1280, 720}, 4));
    Reset();
    // Taken after Reset, so only errors from loading and drawing the form count.
    const int errors = Log::ErrorCount();
    Result<ObjectTemplate> form = ObjectTemplate::Load(HH_TEST_ASSETS "/GameMain/UI/UIForms/Gallery.json");
    ASSERT_TRUE(form.Ok()) << form.ErrorMessage();
    Result<GameObject*> instance = form->Instantiate(m_World);
    ASSERT_TRUE(instance.Ok()) << instance.ErrorMessage();
    GameObject& gallery = **instance;
    GameObject* hovered = gallery.Find("Panel/Buttons/Highlighted");
    GameObject* pressed = gallery.Find("Panel/Buttons/Pressed");
    GameObject* name = gallery.Find("Panel/Controls/Name");
    GameObject* quality = gallery.Find("Panel/Controls/Quality");
    ASSERT_TRUE(hovered && pressed && name && quality);

    // Show every state: a pointer over one button, another pressing the next, the name being typed, a list open.
    m_Events.PointerMove(1, CentreOf(*hovered));
    // A second pointer id keeps the first button hovered while this one is pressed.
    m_Events.PointerDown(2, CentreOf(*pressed));
    m_Events.SetSelected(name->GetComponent<InputField>());
    quality->GetComponent<Dropdown>()->Show();
    const glm::vec3 background(0.357f, 0.486f, 0.980f); // #5b7cfa
    const PixelImage image = DrawUi(background);
    EXPECT_EQ(Log::ErrorCount(), errors) << "every sprite and font of the form is found";

    // Setting this variable to a path saves the picture for viewing by eye; the checks run either
    // way.
    if (const char* out = std::getenv("HH_UI_GALLERY_PNG")) {
        ASSERT_TRUE(WritePng(out, image).Ok());
    }
    int drawn = 0;
    for (int y = 0; y < image.height; y += 2)
        for (int x = 0; x < image.width; x += 2) {
            const glm::u8vec4 p = image.At(x, y);
            // Sums the distance of each channel from the background (91, 124, 250); a total above
            // 30 counts as drawn, which ignores small rounding differences.
            drawn += std::abs(p.r - 91) + std::abs(p.g - 124) + std::abs(p.b - 250) > 30;
        }
    // Every second pixel of every second row is a quarter of the image: 230400 samples at 1280 by
    // 720, of which more than 184320 must be drawn.
    EXPECT_GT(drawn, image.width * image.height / 4 * 8 / 10) << "the panel covers most of the screen";
}

} // namespace
} // namespace hh::test
