/*
 * Renders whole 3D frames offscreen and checks them by sampled pixels and by the renderer's own
 * counts. A test builds a RenderFrame, draws it, and uses PixelAt to project a world point through
 * the frame's camera to the pixel to read. Tests that compare quality settings call Open between
 * the draws, which puts a renderer with another config behind m_Renderer. Stats describe the
 * latest frame, so they have to be read before the next draw.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/CoarseBuiltinMeshes.h"
#include "support/OffscreenFixture.h"
#include "TestSdfFont.h"
#include "support/TempDir.h"

namespace hh::test {
namespace {

// The weights sum to one, so white gives 255 and the margins of 20 or 30 in the tests are steps of
// an 8-bit channel.
float Luminance(glm::u8vec4 p) { return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b; }

// Reads whatever is in front at that place on screen; nothing checks that the point itself is
// visible. The camera's viewport has to match the image size, and the point has to project inside
// it.
glm::u8vec4 PixelAt(const PixelImage& image, const Camera& camera, glm::vec3 world) {
    glm::vec3 s = camera.WorldToScreen(world);
    return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
}

::testing::AssertionResult IsRed(glm::u8vec4 p) {
    // Lighting scales the channels together, so redness is judged by ratio: (100, 30, 20) passes
    // because 100 > 75, while (100, 45, 20) fails against 112.5. The floor of 60 keeps near-black
    // pixels from counting as red.
    if (p.r > 60 && p.r > 2.5f * std::max(p.g, p.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") is not red";
}

::testing::AssertionResult Near(glm::u8vec4 p, glm::u8vec4 expected, int tolerance = 8) {
    // Alpha is compared as strictly as the colours, so an expected value has to give it too.
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(p[i]) - int(expected[i])) > tolerance)
            return ::testing::AssertionFailure() << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", "
                                                 << int(p.a) << ") is not (" << int(expected.r) << ", "
                                                 << int(expected.g) << ", " << int(expected.b) << ", "
                                                 << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

/// A red unit box on a grey plane, lit from +X so its shadow falls towards -X.
RenderFrame BoxOnPlane(glm::ivec2 viewport) {
    RenderFrame frame;
    frame.camera = Camera::LookAt({3.0f, 4.0f, 6.0f}, {0.0f, 0.3f, 0.0f}, viewport, 45.0f);
    // This is the way the light travels. A point at height h throws its shadow h / 0.8 towards -X,
    // so the box, one unit high with its left face at x = -0.5, shades the ground as far as x =
    // -1.75.
    frame.sun.direction = {-1.0f, -0.8f, 0.0f};
    frame.shadow.halfExtent = 6.0f;
    frame.fog.enabled = false;
    Material red;
    red.baseColour = {0.9f, 0.1f, 0.1f};
    // The box has to stay the first mesh: tests move or stretch it through meshes[0]. Lifted by
    // half its height, it stands on the plane at y = 0.
    frame.AddMesh(MeshIdOf(BuiltinMesh::Box), glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), red);
    Material grey;
    grey.baseColour = {0.7f, 0.7f, 0.7f};
    // The last argument keeps the plane out of the shadow map.
    // AStillShadowMapIsKeptUntilACasterMoves relies on that when it counts the box's 12 triangles
    // as the whole map.
    frame.AddMesh(MeshIdOf(BuiltinMesh::Plane), glm::scale(glm::mat4(1.0f), {20.0f, 1.0f, 20.0f}), grey, false);
    return frame;
}

class GlRendererRenderTest : public OffscreenFixture {};

TEST_F(GlRendererRenderTest, LitBoxIsRedAndBrighterOnTheSunnySide) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    PixelImage image = Draw(frame);
    glm::u8vec4 sunny = PixelAt(image, frame.camera, {0.5f, 0.5f, 0.0f});  // +X face, facing the sun
    // The +X face meets the sun at a cosine of 1 / 1.28, about 0.78, while this one gets a cosine
    // of 0 and has just the light that comes without the sun.
    glm::u8vec4 front = PixelAt(image, frame.camera, {0.0f, 0.5f, 0.5f});  // +Z face, edge-on to the sun
    EXPECT_TRUE(IsRed(sunny));
    EXPECT_TRUE(IsRed(front));
    EXPECT_GT(Luminance(sunny), Luminance(front) + 20.0f);
}

TEST_F(GlRendererRenderTest, BoxCastsAShadowOnThePlane) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    PixelImage image = Draw(frame);
    // The shadow runs from the box's face at x = -0.5 to x = -1.75, so -1.1 is near its middle.
    // The open point lies on the sunny side, where the box cannot shade it.
    float shadowed = Luminance(PixelAt(image, frame.camera, {-1.1f, 0.0f, 0.0f}));
    float open = Luminance(PixelAt(image, frame.camera, {1.5f, 0.0f, -1.5f}));
    EXPECT_LT(shadowed, open - 30.0f);

    // Drawing the same frame without shadows shows that the dark spot came from the shadow map:
    // the ground there must now match the open ground.
    frame.shadow.enabled = false;
    PixelImage unshadowed = Draw(frame);
    EXPECT_NEAR(Luminance(PixelAt(unshadowed, frame.camera, {-1.1f, 0.0f, 0.0f})), open, 6.0f);
}

TEST_F(GlRendererRenderTest, InstancesOfOneMeshShareOneDraw) {
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({10, 30, 40}, {10, 0, 5}, frame.camera.viewport, 50.0f);
    // The shadow area is centred on the grid and wide enough for the whole of it. A box left
    // outside would be missing from the shadow pass and upset the counts below.
    frame.shadow.focus = {10, 0, 5};
    frame.shadow.halfExtent = 30.0f;
    // Integer division lays the boxes out in 15 rows of 20; the spheres follow in two rows of
    // their own.
    for (int i = 0; i < 300; ++i)
        frame.AddMesh(MeshIdOf(BuiltinMesh::Box), glm::translate(glm::mat4(1.0f), {i % 20, 0, i / 20}), Material{});
    for (int i = 0; i < 40; ++i)
        frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), glm::translate(glm::mat4(1.0f), {i % 20, 2, -2 - i / 20}),
                      Material{});
    m_Renderer->Render(frame);
    const RenderStats& stats = m_Renderer->Stats();
    EXPECT_EQ(stats.instances, 340);
    // Per mesh one shadow draw and one colour draw; looking down, no sky pass; one triangle stretches a scene drawn
    // at a lower resolution over the target.
    const int present = GlRendererConfig{}.sceneScale < 1.0f ? 1 : 0;
    EXPECT_EQ(stats.drawCalls, 2 + 2 + present);
    int64_t sphere = static_cast<int64_t>(m_Renderer->Meshes().Find(MeshIdOf(BuiltinMesh::Sphere))->TriangleCount());
    // A box has 12 triangles, so the boxes make 3600 and the spheres add 40 times their own count.
    // The sum is doubled because an instance is drawn once into the shadow map and once in colour.
    EXPECT_EQ(stats.triangles, 2 * (300 * 12 + 40 * sphere) + present);
}

TEST_F(GlRendererRenderTest, CasterOutOfViewStillShadowsTheView) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    frame.camera = Camera::LookAt({-4.0f, 6.0f, 0.1f}, {-4.0f, 0.0f, 0.0f}, frame.camera.viewport, 40.0f);
    // The box now spans x 0.5 to 1.5 and y 0 to 4. Its shadow reaches 4 / 0.8 = 5 units from the
    // left face, to x = -4.5, and so covers the sampled point at x = -4.
    frame.meshes[0].world = glm::scale(glm::translate(glm::mat4(1.0f), {1.0f, 2.0f, 0.0f}), {1.0f, 4.0f, 1.0f});
    // The box stands right of the view; the sun from +X throws its shadow into the middle of it.
    ASSERT_GT(frame.camera.WorldToScreen({0.5f, 0.0f, 0.0f}).x, 320.0f);
    PixelImage image = Draw(frame);
    float shadowed = Luminance(PixelAt(image, frame.camera, {-4.0f, 0.0f, 0.0f}));
    // The box is half a unit deep to either side of z = 0, so 1.8 is well clear of its shadow.
    float open = Luminance(PixelAt(image, frame.camera, {-4.0f, 0.0f, 1.8f}));
    EXPECT_LT(shadowed, open - 30.0f);
}

TEST_F(GlRendererRenderTest, MissingMeshIdDrawsMagentaAndSaysWhich) {
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({0, 0, 3}, {0, 0, 0}, frame.camera.viewport);
    frame.AddMesh(999, glm::mat4(1.0f), Material{});
    ::testing::internal::CaptureStderr();
    // The message is written while the frame is drawn, so the capture has to be running before
    // this call.
    PixelImage image = Draw(frame);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Near(image.At(160, 120), {255, 0, 255, 255}));
    EXPECT_NE(log.find("mesh id 999"), std::string::npos) << log;
}

TEST_F(GlRendererRenderTest, MissingPngGivesMagentaPlaceholderAndNamesTheFile) {
    TempDir dir;
    std::filesystem::path missing = dir / "sprites" / "no_such_icon.png";
    ::testing::internal::CaptureStderr();
    TextureId texture = m_Renderer->LoadTexture(missing);
    std::string log = ::testing::internal::GetCapturedStderr();
    // A failed load hands back the shared placeholder's id, which can be drawn like any other
    // texture.
    EXPECT_EQ(texture, m_Renderer->PlaceholderTexture());
    EXPECT_NE(log.find(missing.string()), std::string::npos) << log;

    RenderFrame frame = EmptyFrame();
    frame.overlay.AddImage({100, 80, 120, 80}, texture, {0, 0, 1, 1}, Paint2D{});
    PixelImage image = Draw(frame);
    EXPECT_TRUE(Near(image.At(160, 120), {255, 0, 255, 255}));
}

TEST_F(GlRendererRenderTest, BrokenPngGivesThePlaceholderToo) {
    TempDir dir;
    // The eight signature bytes are those of a real PNG, so the load has to fail on the contents
    // and not on a missing file or a foreign header.
    WriteFile(dir / "broken.png", "\x89PNG\r\n\x1a\n this is not a picture");
    ::testing::internal::CaptureStderr();
    TextureId texture = m_Renderer->LoadTexture(dir / "broken.png");
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture, m_Renderer->PlaceholderTexture());
    EXPECT_NE(log.find("broken.png"), std::string::npos) << log;
}

TEST_F(GlRendererRenderTest, LoadedPngIsDrawnWithItsColours) {
    TempDir dir;
    // One row of two texels, green then blue, both opaque.
    PixelImage source{2, 1, {0, 200, 0, 255, 0, 0, 200, 255}};
    ASSERT_TRUE(WritePng(dir / "two.png", source).Ok());
    TextureId texture = m_Renderer->LoadTexture(dir / "two.png");
    EXPECT_NE(texture, m_Renderer->PlaceholderTexture());
    EXPECT_EQ(m_Renderer->TextureSize(texture), glm::ivec2(2, 1));
    RenderFrame frame = EmptyFrame();
    frame.overlay.AddImage({0, 0, 320, 240}, texture, {0, 0, 1, 1}, Paint2D{});
    PixelImage image = Draw(frame);
    // Stretched over 320 pixels, the texels have their centres at x = 80 and 240. The samples at
    // 20 and 300 lie outside those, where the two colours do not mix; between them filtering may
    // blend the two.
    EXPECT_TRUE(Near(image.At(20, 120), {0, 200, 0, 255}));
    EXPECT_TRUE(Near(image.At(300, 120), {0, 0, 200, 255}));
}

TEST_F(GlRendererRenderTest, RibbonAndParticlesAreVisible) {
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({0, 0, 5}, {0, 0, 0}, frame.camera.viewport);
    frame.fog.enabled = false;
    const glm::vec3 cable[] = {{-2, -1, 0}, {0, -1.2f, 0}, {2, -1, 0}};
    frame.AddRibbon(cable, 0.3f, {0.1f, 0.1f, 0.9f, 1.0f});
    // The particle sits above the cable, against the sky. It adds to what is behind it, so the
    // test can ask for more red than the sky has but not for an exact colour.
    frame.particles.push_back({{0, 1, 0}, 1.0f, {1, 0.2f, 0.2f, 1}, 0.0f, 0});
    PixelImage image = Draw(frame);
    glm::u8vec4 ribbon = PixelAt(image, frame.camera, {0, -1.2f, 0});
    EXPECT_GT(ribbon.b, ribbon.r + 40) << "ribbon pixel is not blue";
    glm::u8vec4 glow = PixelAt(image, frame.camera, {0, 1, 0});
    // Taken at the particle's height, so a change of sky colour with height does not enter the
    // comparison.
    glm::u8vec4 sky = PixelAt(image, frame.camera, {1.5f, 1, 0});
    EXPECT_GT(glow.r, sky.r) << "the additive particle adds nothing";
    EXPECT_GE(m_Renderer->Stats().ribbons, 1);
}

TEST_F(GlRendererRenderTest, ARibbonShadesTheGroundUnderIt) {
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({0, 6, 6}, {0, 0, 0}, frame.camera.viewport, 45.0f);
    frame.sun.direction = {0.0f, -1.0f, 0.0f}; // straight down: the shadow lies right under the cable
    frame.shadow.halfExtent = 6.0f;
    frame.fog.enabled = false;
    Material grey;
    grey.baseColour = {0.7f, 0.7f, 0.7f};
    frame.AddMesh(MeshIdOf(BuiltinMesh::Plane), glm::scale(glm::mat4(1.0f), {20.0f, 1.0f, 20.0f}), grey, false);
    const glm::vec3 cable[] = {{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}};
    frame.AddRibbon(cable, 0.3f, {0.2f, 0.2f, 0.2f, 1.0f});
    PixelImage image = Draw(frame);
    // The cable itself must not be what is sampled. Seen from (0, 6, 6), it hides the ground near
    // z = -1.2, so its shadow at z = 0 lies in plain view in front of it.
    const float under = Luminance(PixelAt(image, frame.camera, {0.5f, 0.0f, 0.0f}));
    // One unit to the side is far outside the shadow of a cable 0.3 wide.
    const float beside = Luminance(PixelAt(image, frame.camera, {0.5f, 0.0f, 1.0f}));
    EXPECT_LT(under, beside - 30.0f) << "the ground under the cable is in its shadow";
}

TEST_F(GlRendererRenderTest, BillboardsFaceTheCameraBehindNearerGeometry) {
    const uint8_t green[] = {0, 220, 0, 255};
    TextureId texture = m_Renderer->CreateTextureRgba8(1, 1, green);
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({3, 1, 4}, {0, 0, 0}, frame.camera.viewport, 40.0f);
    frame.fog.enabled = false;
    frame.billboards.push_back({{0, 0, 0}, {2.0f, 2.0f}, texture, {0, 0, 1, 1}, {1, 1, 1, 1}});
    // A grey box between the camera and the billboard's left half.
    glm::vec3 toCamera = glm::normalize(frame.camera.position);
    glm::vec3 left = -frame.camera.Right();
    Material grey;
    grey.baseColour = {0.5f, 0.5f, 0.5f};
    grey.unlit = true;
    frame.AddMesh(MeshIdOf(BuiltinMesh::Box), glm::translate(glm::mat4(1.0f), toCamera * 1.5f + left * 0.6f), grey);
    PixelImage image = Draw(frame);
    // Camera-facing: its corners land on screen where the camera's right and up say.
    glm::u8vec4 right = PixelAt(image, frame.camera, frame.camera.Right() * 0.8f);
    glm::u8vec4 up = PixelAt(image, frame.camera, frame.camera.Up() * 0.8f + frame.camera.Right() * 0.5f);
    EXPECT_TRUE(Near(right, {0, 220, 0, 255}));
    EXPECT_TRUE(Near(up, {0, 220, 0, 255}));
    // The line of sight to this point crosses the box's depth about 0.42 left of the middle,
    // within 0.2 of the box's centre, so the box is what shows there. Unlit grey of 0.5 is stored
    // as 128.
    glm::u8vec4 hidden = PixelAt(image, frame.camera, left * 0.6f);
    EXPECT_TRUE(Near(hidden, {128, 128, 128, 255}, 12)) << "the nearer box hides the billboard";
}

TEST_F(GlRendererRenderTest, WorldTextDrawsItsGlyphs) {
    TestSdfText text = BakeSdfText(std::filesystem::path(HH_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf", "I", 64);
    ASSERT_EQ(text.quads.size(), 1u);
    TextureId atlas = m_Renderer->CreateTextureR8(text.width, text.height, text.pixels);
    RenderFrame frame = EmptyFrame();
    frame.camera = Camera::LookAt({0, 0, 5}, {0, 0, 0}, frame.camera.viewport);
    frame.fog.enabled = false;
    SdfGlyphQuad glyph = text.quads[0];
    glm::vec2 centre = (glyph.min + glyph.max) * 0.5f;
    // Moves the glyph's middle to its own origin, so the text's world position falls on the stem
    // instead of beside it.
    glyph.min -= centre;
    glyph.max -= centre;
    SdfTextStyle style;
    style.colour = {1, 0, 0, 1};
    frame.AddWorldText({0, 0, 0}, 2.0f, atlas, std::span(&glyph, 1), text.sdf, style);
    PixelImage image = Draw(frame);
    EXPECT_TRUE(IsRed(PixelAt(image, frame.camera, {0, 0, 0})));
    // The "I" is narrow, so a sample 1.2 to the side is past its edge. Red there would mean that
    // the whole quad was filled.
    EXPECT_FALSE(IsRed(PixelAt(image, frame.camera, {1.2f, 0, 0})));
}

TEST_F(GlRendererRenderTest, WorldTextOverTheSceneShowsThroughNearerGeometryAndPlainTextDoesNot) {
    TestSdfText text = BakeSdfText(std::filesystem::path(HH_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf", "I", 64);
    ASSERT_EQ(text.quads.size(), 1u);
    TextureId atlas = m_Renderer->CreateTextureR8(text.width, text.height, text.pixels);
    SdfGlyphQuad glyph = text.quads[0];
    const glm::vec2 centre = (glyph.min + glyph.max) * 0.5f;
    glyph.min -= centre;
    glyph.max -= centre;
    SdfTextStyle style;
    style.colour = {1, 0, 0, 1};
    for (const bool overScene : {false, true}) {
        SCOPED_TRACE(overScene ? "over the scene" : "in the scene");
        RenderFrame frame = EmptyFrame();
        frame.camera = Camera::LookAt({0, 0, 5}, {0, 0, 0}, frame.camera.viewport);
        frame.fog.enabled = false;
        // A grey box between the camera and the text: a banner over a name tag.
        Material grey;
        grey.baseColour = {0.5f, 0.5f, 0.5f};
        grey.unlit = true;
        // The box's near face is 2.5 from the camera and hides directions up to 0.5 / 2.5 = 0.2
        // sideways. The side texts lie at 1.5 / 6 = 0.25 and 1.5 / 4 = 0.375, so they stay in the
        // open.
        frame.AddMesh(MeshIdOf(BuiltinMesh::Box), glm::translate(glm::mat4(1.0f), {0, 0, 2}), grey);
        frame.AddWorldText({0, 0, 0}, 2.0f, atlas, std::span(&glyph, 1), text.sdf, style, overScene);
        // Plain texts on either side of it in the draw order, in the open: they show whatever it is.
        frame.AddWorldText({-1.5f, 0, -1}, 2.0f, atlas, std::span(&glyph, 1), text.sdf, style);
        frame.AddWorldText({1.5f, 0, 1}, 2.0f, atlas, std::span(&glyph, 1), text.sdf, style);
        PixelImage image = Draw(frame);
        // Both outcomes are checked: without the flag the box hides the middle text, with it the
        // text shows through.
        EXPECT_EQ(IsRed(PixelAt(image, frame.camera, {0, 0, 0})), overScene);
        EXPECT_TRUE(IsRed(PixelAt(image, frame.camera, {-1.5f, 0, -1}))) << "the farther plain text";
        EXPECT_TRUE(IsRed(PixelAt(image, frame.camera, {1.5f, 0, 1}))) << "the nearer plain text";
    }
}

// Where the red pixels of an image sit, and how many there are.
struct RedArea {
    // Holds the sum of positions while FindRed scans and becomes the mean at its end.
    glm::vec2 centroid{0.0f};
    int count = 0;
};

RedArea FindRed(const PixelImage& image) {
    RedArea area;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsRed(image.At(x, y))) {
                area.centroid += glm::vec2(x, y);
                ++area.count;
            }
    // An image without red keeps a centroid of zero instead of dividing by zero, so callers should
    // look at the count before they trust the position.
    if (area.count > 0)
        area.centroid /= static_cast<float>(area.count);
    return area;
}

TEST_F(GlRendererRenderTest, HalfSceneScaleKeepsTheWorldInPlaceAndTheOverlaySharp) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    // A black bar starting on an odd pixel: drawn at half resolution its edge would blur across two pixels.
    frame.overlay.AddRect({101, 21, 40, 30}, {0, 0, 0, 1});
    RedArea full = FindRed(Draw(frame));
    // Without enough red to measure, the comparisons below would say little, so the test stops
    // here.
    ASSERT_GT(full.count, 500);

    GlRendererConfig config;
    config.sceneScale = 0.5f;
    // The reference has to be measured before this, since the renderer is replaced. The frame can
    // be drawn again because it names built-in meshes and holds no texture made by the old
    // renderer.
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    PixelImage image = Draw(frame);
    RedArea half = FindRed(image);
    EXPECT_NEAR(half.centroid.x, full.centroid.x, 1.0f);
    EXPECT_NEAR(half.centroid.y, full.centroid.y, 1.0f);
    // Areas are compared in target pixels, as the scene is stretched back to full size before it
    // is read.
    EXPECT_NEAR(half.count, full.count, full.count / 10);
    for (int y : {21, 35, 50}) {
        // The bar covers x 101 to 140 and y 21 to 50, so these are its first and last columns,
        // checked on its first, a middle and its last row. A tolerance of zero rules out a blurred
        // edge, and the neighbours at 100 and 141 must still show the bright scene.
        EXPECT_TRUE(Near(image.At(101, y), {0, 0, 0, 255}, 0)) << "row " << y;
        EXPECT_TRUE(Near(image.At(140, y), {0, 0, 0, 255}, 0)) << "row " << y;
        EXPECT_GT(Luminance(image.At(100, y)), 100.0f) << "row " << y;
        EXPECT_GT(Luminance(image.At(141, y)), 100.0f) << "row " << y;
    }
}

// The fast quality's coarse meshes, coarse ribbons and hard, smaller shadow map: shapes stay where and as large as
// they were (a wrong stand-in would move, resize or swap them) and shadows still fall.
TEST_F(GlRendererRenderTest, FastDetailKeepsShapesAndShadowsInPlace) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    Material red;
    red.baseColour = {0.9f, 0.1f, 0.1f};
    frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), glm::translate(glm::mat4(1.0f), {1.6f, 0.5f, 1.2f}), red);
    frame.AddMesh(MeshIdOf(BuiltinMesh::Torus),
                  glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f, 0.2f, 1.5f}), glm::vec3(1.5f)), red);
    frame.AddMesh(MeshIdOf(BuiltinMesh::Cylinder),
                  glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.4f, 2.2f}), {0.3f, 0.2f, 0.3f}), red);
    frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule),
                  glm::scale(glm::translate(glm::mat4(1.0f), {-2.5f, 0.5f, -1.0f}), glm::vec3(0.5f)), red);
    // Far away: a few pixels across, so it takes the tiniest stand-in.
    frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere),
                  glm::scale(glm::translate(glm::mat4(1.0f), {-6.0f, 0.3f, -8.0f}), glm::vec3(0.3f)), red);
    // Both reference pictures, this one and the far row's, are drawn with the default config
    // before Open brings in the coarse one.
    const PixelImage fine = Draw(frame);
    const RedArea fineRed = FindRed(fine);
    ASSERT_GT(fineRed.count, 2000);
    // Side on and far off, each shape a few pixels across and so drawn by its tiniest stand-in.
    RenderFrame far = EmptyFrame();
    far.camera = Camera::LookAt({0.0f, 0.5f, 16.0f}, {0.0f, 0.5f, 0.0f}, far.camera.viewport, 45.0f);
    far.fog.enabled = false;
    // Without shadows the shapes cannot darken one another, so the red counts depend on their
    // outlines.
    far.shadow.enabled = false;
    const std::pair<BuiltinMesh, float> row[] = {{BuiltinMesh::RoundedBox, -4.0f}, {BuiltinMesh::Sphere, -2.0f},
                                                 {BuiltinMesh::Cylinder, 0.0f}, {BuiltinMesh::Torus, 2.0f},
                                                 {BuiltinMesh::Capsule, 4.0f}};
    for (auto [mesh, x] : row)
        far.AddMesh(MeshIdOf(mesh), glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.5f, 0.0f}), glm::vec3(0.6f)), red);
    // Red pixels of each shape: those within its column of the picture.
    const auto redPerShape = [&](const PixelImage& image) {
        std::vector<int> counts;
        for (auto [mesh, x] : row) {
            // A metre is about 18 pixels at this distance, so neighbours two metres apart are 36
            // pixels apart. The 25 columns counted round a centre hold a shape 11 pixels wide
            // without reaching the next one. A column outside the picture adds nothing.
            const float centre = far.camera.WorldToScreen({x, 0.5f, 0.0f}).x;
            int count = 0;
            for (int py = 0; py < image.height; ++py)
                for (int px = static_cast<int>(centre) - 12; px <= static_cast<int>(centre) + 12; ++px)
                    count += px >= 0 && px < image.width && IsRed(image.At(px, py));
            counts.push_back(count);
        }
        return counts;
    };
    const std::vector<int> fineFar = redPerShape(Draw(far));

    GlRendererConfig config;
    config.shadowTaps = 1;
    config.shadowMapSize = 512;
    config.hardShadowTaps = true;
    config.coarseMeshes = true;
    config.coarseRibbons = true;
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    const PixelImage coarse = Draw(frame);
    const RedArea coarseRed = FindRed(coarse);
    // Five percent of the area and one pixel of the centroid leave room for flatter outlines but
    // not for a shape that is missing or out of place.
    EXPECT_NEAR(coarseRed.count, fineRed.count, fineRed.count / 20);
    EXPECT_NEAR(coarseRed.centroid.x, fineRed.centroid.x, 1.0f);
    EXPECT_NEAR(coarseRed.centroid.y, fineRed.centroid.y, 1.0f);
    // The far sphere is too small to change the totals much, so it is checked by itself.
    EXPECT_TRUE(IsRed(PixelAt(coarse, frame.camera, {-6.0f, 0.3f, -8.0f})));
    const std::vector<int> coarseFar = redPerShape(Draw(far));
    for (size_t i = 0; i < fineFar.size(); ++i) {
        // A shape that failed to show in both pictures would pass the comparison below, so the
        // reference has to have some red first.
        EXPECT_GT(fineFar[i], 20) << "shape " << i;
        // A quarter plus four pixels: a reference of 80 allows a difference of 24. The fixed part
        // matters for shapes this small, where one row along the outline is a large share.
        EXPECT_NEAR(coarseFar[i], fineFar[i], fineFar[i] / 4 + 4) << "shape " << i;
    }
    EXPECT_LT(Luminance(PixelAt(coarse, frame.camera, {-1.1f, 0.0f, 0.0f})),
              Luminance(PixelAt(coarse, frame.camera, {1.5f, 0.0f, -1.5f})) - 30.0f);
    // The one hard compare lights the ground as the soft taps do, in the shadow and out of it.
    for (const glm::vec3 ground : {glm::vec3(-1.1f, 0.0f, 0.0f), glm::vec3(1.5f, 0.0f, -1.5f)})
        EXPECT_NEAR(Luminance(PixelAt(coarse, frame.camera, ground)), Luminance(PixelAt(fine, frame.camera, ground)),
                    2.0f)
            << ground.x;
}

// Segments show across a round shape's narrow side: a long thin bar close by is a few pixels across and takes the
// fewest, a wide flat plate as far away keeps its roundness, a flat pad keeps its rounded corners, and shadows in the
// fast quality's small map take the tiny stand-in, or under a few texels across their round side the speck.
TEST_F(GlRendererRenderTest, FastDetailPicksStandInsByWhatShowsOfTheShape) {
    GlRendererConfig config;
    config.coarseMeshes = true;
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    struct StandIns {
        int64_t coarse, small, tiny, speck;
    };
    const auto standIns = [](BuiltinMesh mesh) {
        for (const CoarseBuiltinMesh& entry : CoarseBuiltinMeshes())
            if (entry.mesh == mesh)
                return StandIns{static_cast<int64_t>(entry.coarse.TriangleCount()),
                                static_cast<int64_t>(entry.small.TriangleCount()),
                                static_cast<int64_t>(entry.tiny.TriangleCount()),
                                static_cast<int64_t>(entry.speck.TriangleCount())};
        // The zero counts returned after this let the remaining cases run, while the test is
        // already marked as failed.
        ADD_FAILURE() << "no stand-ins for built-in " << static_cast<int>(mesh);
        return StandIns{0, 0, 0, 0};
    };
    enum class InView { Coarse, Small, Tiny, Speck };
    struct Case {
        const char* name;
        BuiltinMesh mesh;
        glm::vec3 scale;
        bool shadow;
        InView inView;
        // A thread of 0.02 m over texels of 3.1 cm is about 0.6 of a texel wide.
        bool shadowTooThin = false; // under two texels of the map across: no shadow at all
        // A bar of 0.1 m is 3.2 texels wide, above the limit of two and below this one of four.
        bool speckShadow = false;   // under four texels across its round side
    };
    // Seen from 10 m above at 45 degrees over 240 pixels: about 29 pixels a metre.
    const Case cases[] = {
        {"thin bar", BuiltinMesh::Cylinder, {0.1f, 3.0f, 0.1f}, false, InView::Speck},
        {"bar", BuiltinMesh::Cylinder, {0.8f, 3.0f, 0.8f}, false, InView::Tiny},
        {"wide plate", BuiltinMesh::Cylinder, {2.0f, 0.1f, 2.0f}, false, InView::Coarse},
        {"small plate", BuiltinMesh::Cylinder, {0.5f, 0.1f, 0.5f}, false, InView::Speck},
        {"long capsule", BuiltinMesh::Capsule, {0.1f, 3.0f, 0.1f}, false, InView::Speck},
        {"far ball", BuiltinMesh::Sphere, {0.3f, 0.3f, 0.3f}, false, InView::Tiny}, // no speck: it would show corners
        {"flat pad", BuiltinMesh::RoundedBox, {4.0f, 0.2f, 4.0f}, false, InView::Coarse},
        {"plate with shadow", BuiltinMesh::Cylinder, {2.0f, 0.1f, 2.0f}, true, InView::Coarse},
        {"thread with no shadow", BuiltinMesh::Cylinder, {0.02f, 3.0f, 0.02f}, true, InView::Speck, true},
        // The map's 32 m over 1024 texels: 3 cm each.
        {"bar with a speck's shadow", BuiltinMesh::Cylinder, {0.1f, 3.0f, 0.1f}, true, InView::Speck, false, true},
        {"ball with a speck's shadow", BuiltinMesh::Sphere, {0.1f, 0.1f, 0.1f}, true, InView::Tiny, false, true},
        {"wide ring with a tiny shadow", BuiltinMesh::Torus, {4.0f, 1.0f, 4.0f}, true, InView::Coarse},
        {"large ring", BuiltinMesh::Torus, {4.0f, 1.0f, 4.0f}, false, InView::Coarse},
        {"tyre", BuiltinMesh::Torus, {3.0f, 1.0f, 3.0f}, false, InView::Small}, // a ring takes its small one larger
        {"handle ring", BuiltinMesh::Torus, {2.0f, 1.0f, 2.0f}, false, InView::Small},
        {"small ring", BuiltinMesh::Torus, {0.8f, 1.0f, 0.8f}, false, InView::Tiny},
        {"head", BuiltinMesh::Sphere, {2.0f, 2.0f, 2.0f}, false, InView::Small},
        {"ball as wide as the tyre", BuiltinMesh::Sphere, {3.0f, 3.0f, 3.0f}, false, InView::Coarse},
    };
    for (const Case& c : cases) {
        RenderFrame frame = EmptyFrame();
        // Looking down keeps the sky out of the frame. The total checked below has no place for
        // triangles other than the mesh's own.
        frame.camera = Camera::LookAt({0.0f, 10.0f, 0.01f}, {0.0f, 0.0f, 0.0f}, frame.camera.viewport, 45.0f);
        frame.shadow.enabled = c.shadow;
        frame.AddMesh(MeshIdOf(c.mesh), glm::scale(glm::mat4(1.0f), c.scale), Material{});
        m_Renderer->Render(frame);
        const StandIns triangles = standIns(c.mesh);
        const int64_t shadow = !c.shadow || c.shadowTooThin ? 0 : c.speckShadow ? triangles.speck : triangles.tiny;
        const int64_t inView = c.inView == InView::Coarse  ? triangles.coarse
                               : c.inView == InView::Small ? triangles.small
                               : c.inView == InView::Tiny  ? triangles.tiny
                                                           : triangles.speck;
        // Colour and shadow passes are counted together, so a wrong choice in either changes the
        // sum.
        EXPECT_EQ(m_Renderer->Stats().triangles, inView + shadow) << c.name;
    }
}

// The still casters' kept map under what moves shades as a map drawn whole each frame, down to the byte, and the
// frames after it draw only what moves.
TEST_F(GlRendererRenderTest, KeptStillCastersShadeAsTheWholeMapDoes) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    // The grid of small boxes reaches back to z = -5.5, further than the scene's usual shadow area
    // of 6 leaves much room for.
    frame.shadow.halfExtent = 8.0f;
    Material white;
    for (int i = 0; i < 40; ++i)
        frame.AddMesh(MeshIdOf(BuiltinMesh::Box),
                      glm::scale(glm::translate(glm::mat4(1.0f), {static_cast<float>(i % 10) - 5.0f, 0.2f,
                                                                  static_cast<float>(i / 10) - 5.5f}),
                                 glm::vec3(0.3f)),
                      white);
    // Moves the red box alone, 0.025 a step, so after 40 frames it has gone 39 * 0.025 = 0.975.
    // The small boxes stay where they are.
    const auto walk = [&frame](int step) {
        frame.meshes[0].world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.025f * static_cast<float>(step)});
    };
    GlRendererConfig config;
    config.keepStillCasters = true;
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    int64_t whole = 0;
    PixelImage kept;
    for (int step = 0; step < 40; ++step) {
        walk(step);
        kept = Draw(frame);
        // The first frame has no kept map to draw on, so its count includes the shadows of the
        // still boxes and serves as the baseline.
        if (step == 0)
            whole = m_Renderer->Stats().triangles;
    }
    // The 40 still boxes of 12 triangles drop out of the shadow pass, 480 in all. They are still
    // drawn in colour, and the moving box is still drawn in both.
    EXPECT_EQ(m_Renderer->Stats().triangles, whole - 40 * 12) << "the still boxes' shadows come from the kept map";

    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, GlRendererConfig{}));
    // The frame was left at the last step, so this picture shows the same scene as the last kept
    // one and the two can be compared byte for byte.
    const PixelImage drawnWhole = Draw(frame);
    EXPECT_EQ(kept.pixels, drawnWhole.pixels);
    // The moving box's shadow is where it went, not where it stood.
    const float open = Luminance(PixelAt(kept, frame.camera, {1.5f, 0.0f, -1.5f}));
    // The box now stands at z = 0.975, and its shadow covers z from about 0.48 to 1.48.
    EXPECT_LT(Luminance(PixelAt(kept, frame.camera, {-1.1f, 0.0f, 1.0f})), open - 30.0f);
    // A small box stands at x = 0, z = -2.5 with its top at 0.35. Its shadow reaches x = -0.15 -
    // 0.35 / 0.8, about -0.59, so the ground at -0.4 is shaded with no box standing on it.
    EXPECT_LT(Luminance(PixelAt(kept, frame.camera, {-0.4f, 0.0f, -2.5f})), open - 30.0f) << "a still box's";
}

// Kept, the shadow map of a still scene is not drawn again and shows the same; a caster that moved draws it anew.
TEST_F(GlRendererRenderTest, AStillShadowMapIsKeptUntilACasterMoves) {
    GlRendererConfig config;
    config.keepStillShadowMap = true;
    ASSERT_NO_FATAL_FAILURE(Open({320, 240}, 1, OffscreenBackend::Auto, config));
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    const PixelImage first = Draw(frame);
    // This count covers the shadow pass and the colour pass, since the first frame has to draw the
    // map.
    const int64_t drawn = m_Renderer->Stats().triangles;
    const PixelImage kept = Draw(frame);
    EXPECT_EQ(m_Renderer->Stats().triangles, drawn - 12); // the box's colour pass only
    // The frame that reuses the map has to match the one that drew it in every byte.
    EXPECT_EQ(kept.pixels, first.pixels);

    frame.meshes[0].world = glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 2.0f});
    const PixelImage moved = Draw(frame);
    // Back to the first frame's count: the move brought the box's 12 shadow triangles back.
    EXPECT_EQ(m_Renderer->Stats().triangles, drawn);
    // Read before the cable is added, because the cable's shadow reaches x = 2 - 0.3 / 0.8, about
    // 1.6, and will cover this very point. The value is used again for the cabled picture.
    const float open = Luminance(PixelAt(moved, frame.camera, {1.5f, 0.0f, -1.5f}));
    EXPECT_LT(Luminance(PixelAt(moved, frame.camera, {-1.1f, 0.0f, 2.0f})), open - 30.0f);
    // The place the box used to shade is lit again, so nothing of the old map is left.
    EXPECT_NEAR(Luminance(PixelAt(moved, frame.camera, {-1.1f, 0.0f, 0.0f})), open, 6.0f);

    // A cable is a caster too: one that comes up alone draws the map anew.
    const glm::vec3 cable[] = {{-3.0f, 0.3f, -1.5f}, {0.0f, 0.3f, -1.5f}, {2.0f, 0.3f, -1.5f}};
    frame.AddRibbon(cable, 0.3f, {0.2f, 0.2f, 0.2f, 1.0f});
    const PixelImage cabled = Draw(frame);
    // No mesh has moved since the last frame, so a map redrawn for meshes alone would miss this
    // shadow.
    EXPECT_LT(Luminance(PixelAt(cabled, frame.camera, {1.2f, 0.0f, -1.5f})), open - 30.0f);
}

TEST_F(GlRendererRenderTest, PassTimesAreMeasuredOnlyWhenAskedFor) {
    RenderFrame frame = BoxOnPlane(m_Display->DrawableSize());
    // Gives the overlay pass something to draw, so that its time can be expected above zero.
    frame.overlay.AddRect({10, 10, 100, 40}, {0, 0, 0, 1});
    Draw(frame);
    const PassTimes off = m_Renderer->Stats().passTimes;
    // An exact zero can be asked for because untimed passes leave their fields at zero.
    EXPECT_EQ(off.prepare + off.shadow + off.world + off.overlay, 0.0);

    // Applies to frames drawn from here on, so a new frame has to be drawn before the times are
    // read.
    m_Renderer->SetPassTiming(true);
    Draw(frame);
    const PassTimes on = m_Renderer->Stats().passTimes;
    EXPECT_GT(on.shadow, 0.0);
    EXPECT_GT(on.world, 0.0);
    EXPECT_GT(on.overlay, 0.0);
    // Preparing so small a frame may take less time than the clock can show, so zero is accepted
    // here.
    EXPECT_GE(on.prepare, 0.0);
}

TEST_F(GlRendererRenderTest, EglSurfacelessFallbackRendersToo) {
    // Opens a smaller target on the named backend in place of the one the fixture chose.
    ASSERT_NO_FATAL_FAILURE(Open({64, 48}, 1, OffscreenBackend::EglSurfaceless));
    EXPECT_EQ(m_Display->Backend(), "EGL surfaceless");
    RenderFrame frame = EmptyFrame();
    frame.overlay.AddRect({0, 0, 32, 48}, {0, 0, 1, 1});
    PixelImage image = Draw(frame);
    // Stops before the pixels are read if the size is wrong, as the samples assume a width of 64.
    ASSERT_EQ(image.width, 64);
    // The blue rect fills the left half, x 0 to 31, so the sample at 10 is inside it and the one
    // at 50 outside.
    EXPECT_TRUE(Near(image.At(10, 24), {0, 0, 255, 255}));
    EXPECT_FALSE(Near(image.At(50, 24), {0, 0, 255, 255}));
}

} // namespace
} // namespace hh::test
