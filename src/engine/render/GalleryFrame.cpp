/*
 * Fills a RenderFrame with a fixed showcase scene. BuildGalleryFrame clears the frame, sets the
 * camera and shadow area, then lets helpers append meshes, a cable, particles, an optional
 * floating title and a 2D panel. The helpers share the position table, so the cable ends, the
 * burst and the title follow a shape that is moved there. No state is kept between calls: the
 * picture depends on the arguments alone.
 */
#include "engine/render/GalleryFrame.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleSystem.h"

namespace hh {
namespace {

// BuiltinMesh order; the plane is the ground, so its slot shows a small tile.
constexpr std::array<glm::vec3, kBuiltinMeshCount> kPositions{{
    {-4.5f, 0.5f, 0.5f},  // box
    {-2.2f, 0.5f, -1.2f}, // rounded box
    {0.0f, 1.0f, -2.0f},  // capsule
    {2.2f, 1.0f, -1.2f},  // cylinder
    {4.5f, 0.5f, 0.5f},   // sphere
    {0.0f, 0.02f, 2.6f},  // plane tile
    {-2.0f, 0.35f, 2.2f}, // hex prism
    {2.2f, 0.45f, 2.0f},  // torus
}};

// Entry i paints the mesh with id i + 1, the same order as kPositions, so the two tables must be
// changed together.
constexpr std::array<glm::vec3, kBuiltinMeshCount> kColours{{
    {0.98f, 0.42f, 0.38f}, // coral
    {1.00f, 0.80f, 0.30f}, // sunflower
    {0.38f, 0.70f, 1.00f}, // sky
    {0.70f, 0.55f, 0.98f}, // lavender
    {1.00f, 0.55f, 0.75f}, // bubblegum
    {1.00f, 0.97f, 0.90f}, // cream
    {0.30f, 0.85f, 0.75f}, // mint
    {1.00f, 0.62f, 0.25f}, // tangerine
}};

// The matrix applies right to left: scale along the mesh's own axes, then yaw about Y, then the
// move. Scaling first keeps the position itself unscaled and a turned shape free of skew.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, scale);
}

Material Paint(glm::vec3 colour) {
    Material m;
    m.baseColour = colour;
    return m;
}

void AddScene(RenderFrame& frame) {
    Material ground = Paint({0.52f, 0.80f, 0.46f});
    frame.AddMesh(MeshIdOf(BuiltinMesh::Plane), Place({0, 0, 0}, {60, 1, 60}), ground, false);
    // A pale path under the row of shapes.
    frame.AddMesh(MeshIdOf(BuiltinMesh::Box), Place({0, -0.04f, 0.3f}, {12.5f, 0.1f, 6.5f}),
                  Paint({0.98f, 0.88f, 0.68f}), false);

    // Both arrays run in BuiltinMesh order like the tables above; yaw is in degrees.
    const float yaw[kBuiltinMeshCount] = {25, -20, 0, 0, 0, 45, 15, 0};
    const glm::vec3 scale[kBuiltinMeshCount] = {{1, 1, 1},       {1.1f, 1, 1.1f}, {1, 1, 1},       {1, 1, 1},
                                                {1, 1, 1},       {1.4f, 1, 1.4f}, {1.2f, 0.7f, 1.2f}, {1.6f, 1.6f, 1.6f}};
    for (int i = 0; i < kBuiltinMeshCount; ++i) {
        // Built-in mesh ids start at 1 while the tables start at 0, so slot 0 is id 1.
        auto id = static_cast<MeshId>(i + 1);
        glm::mat4 world = Place(kPositions[static_cast<size_t>(i)], scale[i], yaw[i]);
        // Multiplying on the right tilts the torus about its own X axis before its scale, yaw and
        // move. Its scale is the same on all axes, so the tilt does not distort it.
        if (id == MeshIdOf(BuiltinMesh::Torus))
            world = glm::rotate(world, glm::radians(-35.0f), glm::vec3(1, 0, 0));
        frame.AddMesh(id, world, Paint(kColours[static_cast<size_t>(i)]));
    }

    // A glowing orb, a glass block and stepping stones round off the materials.
    Material glow = Paint({1.0f, 0.95f, 0.6f});
    glow.emission = {0.9f, 0.7f, 0.2f};
    frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), Place({3.6f, 1.9f, -3.2f}, glm::vec3(0.5f)), glow);
    Material glass = Paint({0.55f, 0.85f, 1.0f});
    glass.alpha = 0.45f;
    frame.AddMesh(MeshIdOf(BuiltinMesh::RoundedBox), Place({5.6f, 0.6f, -2.2f}, {1.2f, 1.2f, 1.2f}, 20), glass);
    // Five stones stand one unit apart from x = -6.5 to -2.5. The i % 2 term shifts every second
    // one, so z alternates between -3.5 and -3.1.
    for (int i = 0; i < 5; ++i) {
        float x = -6.5f + static_cast<float>(i) * 1.0f;
        frame.AddMesh(MeshIdOf(BuiltinMesh::HexPrism), Place({x, 0.08f, -3.5f + static_cast<float>(i % 2) * 0.4f}, {0.8f, 0.16f, 0.8f}),
                      Paint({0.85f, 0.80f, 0.95f}));
    }
}

void AddCable(RenderFrame& frame) {
    // A sagging cable from the box to the sphere: a catenary-like curve of 16 points.
    glm::vec3 a = kPositions[0] + glm::vec3(0.4f, 0.3f, 0.0f), b = kPositions[4] + glm::vec3(-0.4f, 0.1f, 0.0f);
    std::array<glm::vec3, 16> points;
    for (size_t i = 0; i < points.size(); ++i) {
        // Dividing by 15, not 16, makes t reach exactly 1 at the last point, so the cable ends on
        // b.
        float t = static_cast<float>(i) / (points.size() - 1);
        glm::vec3 p = a + (b - a) * t;
        // 4t(1 - t) is 0 at both ends and 1 halfway, so 0.9 is the deepest sag. At t = 0.2 the
        // drop is 0.9 * 0.64 = 0.576.
        p.y -= 0.9f * 4.0f * t * (1.0f - t);
        // The sine bows the cable towards the camera by up to 2.6 in the middle and leaves the
        // ends in place.
        p.z += 2.6f * std::sin(t * 3.14159f);
        // The ends are at y = 0.8 and 0.6, so the middle would sag to about -0.2, under the ground
        // at 0. The floor of 0.08 is a little more than half the ribbon's width of 0.12.
        p.y = std::max(p.y, 0.08f);
        points[i] = p;
    }
    frame.AddRibbon(points, 0.12f, {0.25f, 0.28f, 0.40f, 1.0f});
}

void AddParticles(RenderFrame& frame, float time) {
    // A new system on each call replays the burst from its start, so nothing carries over from the
    // frame before.
    ParticleSystem particles(7);
    ParticleBurst burst;
    burst.position = kPositions[7] + glm::vec3(0.0f, 0.5f, 0.0f);
    burst.count = 40;
    burst.speedMin = 2.0f;
    burst.speedMax = 4.0f;
    burst.gravity = 5.0f;
    burst.lifetimeMin = 0.8f;
    burst.lifetimeMax = 1.4f;
    burst.sizeStart = 0.35f;
    burst.sizeEnd = 0.1f;
    particles.Emit(burst);
    // Fixed steps keep the motion independent of the frame rate. A time of 0.4 takes about 24
    // steps, zero or less takes none and leaves the particles as emitted, and the cost grows with
    // time.
    constexpr float kStep = 1.0f / 60.0f;
    for (float t = 0.0f; t < time; t += kStep)
        particles.Update(kStep);
    particles.AppendSprites(frame.particles);
}

void AddPanel(RenderFrame& frame, glm::ivec2 viewport, const GalleryExtras& extras) {
    DrawList2D& ui = frame.overlay;
    // The layout is written for a view 720 pixels high. At a height of 1080 the scale is 1.5, so
    // px(24) gives 36; the width plays no part.
    float scale = static_cast<float>(viewport.y) / 720.0f;
    auto px = [&](float v) { return v * scale; };
    Rect2D panel{px(24), px(24), px(300), px(196)};
    Paint2D card;
    card.colour = {1.0f, 1.0f, 1.0f, 0.92f};
    card.cornerRadius = px(18);
    card.borderWidth = px(3);
    card.borderColour = {0.40f, 0.55f, 0.95f, 1.0f};
    Paint2D shadow;
    shadow.colour = {0.0f, 0.0f, 0.0f, 0.18f};
    shadow.cornerRadius = px(18);
    // The shadow goes in before the card, which then covers all but a rim on the right and bottom.
    ui.AddRect({panel.x + px(4), panel.y + px(6), panel.width, panel.height}, shadow);
    ui.AddRect(panel, card);

    Paint2D header;
    header.colour = {0.45f, 0.62f, 1.0f, 1.0f};
    header.gradientColour = {0.62f, 0.45f, 1.0f, 1.0f};
    header.gradient = Gradient2D::Horizontal;
    header.cornerRadius = px(12);
    ui.AddRect({panel.x + px(14), panel.y + px(14), px(272), px(44)}, header);
    // The title needs both an atlas, where id 0 means none, and at least one glyph.
    if (extras.fontAtlas && !extras.glyphs.empty()) {
        SdfTextStyle title;
        title.colour = {1, 1, 1, 1};
        title.outlineWidth = 1.5f;
        title.outlineColour = {0.2f, 0.2f, 0.5f, 1.0f};
        title.shadowOffset = {1.5f, 2.0f};
        ui.AddGlyphs(extras.fontAtlas, extras.glyphs, {panel.x + px(28), panel.y + px(22)}, extras.sdf, title);
    }

    // A power bar: track, then the filled part clipped by fill amount.
    Rect2D bar{panel.x + px(20), panel.y + px(76), px(200), px(24)};
    ui.AddRoundedRect(bar, px(12), {0.86f, 0.88f, 0.95f, 1.0f});
    Paint2D fill;
    fill.colour = {1.0f, 0.55f, 0.30f, 1.0f};
    fill.gradientColour = {1.0f, 0.82f, 0.30f, 1.0f};
    fill.gradient = Gradient2D::Vertical;
    fill.cornerRadius = px(12);
    // The fill uses the same rectangle and corner radius as its track, so the two edges line up;
    // 0.65 shows 130 of the 200 units.
    fill.fill = {FillMethod::Horizontal, 0.65f, false};
    ui.AddRect(bar, fill);

    // A countdown ring.
    Paint2D ring;
    ring.colour = {0.30f, 0.80f, 0.60f, 1.0f};
    ring.fill = {FillMethod::Radial360, 0.7f, false};
    Rect2D dial{panel.x + px(234), panel.y + px(66), px(44), px(44)};
    Paint2D track;
    track.colour = {0.86f, 0.88f, 0.95f, 1.0f};
    ui.AddEllipse(dial, track);
    ui.AddEllipse(dial, ring);
    // The white disc turns the dial into a ring: the dial's radius is 22 and the disc's 14, which
    // leaves a band 8 wide.
    ui.AddCircle({dial.x + dial.width * 0.5f, dial.y + dial.height * 0.5f}, px(14), {1, 1, 1, 1});

    // Buttons.
    Paint2D button;
    button.colour = {0.36f, 0.78f, 0.45f, 1.0f};
    button.gradientColour = {0.24f, 0.62f, 0.35f, 1.0f};
    button.gradient = Gradient2D::Vertical;
    button.cornerRadius = px(14);
    button.borderWidth = px(2);
    button.borderColour = {1, 1, 1, 0.9f};
    ui.AddRect({panel.x + px(20), panel.y + px(120), px(124), px(56)}, button);
    // Only the colours change for the second button; gradient direction, corners and border carry
    // over from the first.
    button.colour = {1.0f, 0.50f, 0.60f, 1.0f};
    button.gradientColour = {0.90f, 0.35f, 0.48f, 1.0f};
    ui.AddRect({panel.x + px(156), panel.y + px(120), px(124), px(56)}, button);
    if (extras.sprite) {
        Paint2D tint;
        // The icon is centred on the left button: both have their middle at (82, 148) in panel
        // units.
        ui.AddImage({panel.x + px(62), panel.y + px(128), px(40), px(40)}, extras.sprite, {0, 0, 1, 1}, tint);
    }

    // A round joystick in the lower left corner.
    ui.AddCircle({px(110), static_cast<float>(viewport.y) - px(110)}, px(70), {1, 1, 1, 0.35f});
    // The knob sits 15 units right and 10 up from the base's centre, so the stick looks pushed.
    ui.AddCircle({px(125), static_cast<float>(viewport.y) - px(120)}, px(32), {1, 1, 1, 0.85f});
}

} // namespace

std::span<const glm::vec3> GalleryMeshPositions() { return kPositions; }

void BuildGalleryFrame(RenderFrame& frame, glm::ivec2 viewport, float time, const GalleryExtras& extras) {
    frame.Clear();
    frame.camera = Camera::LookAt({0.0f, 9.0f, 10.5f}, {0.0f, 0.3f, 0.2f}, viewport, 45.0f);
    frame.camera.farPlane = 120.0f;
    frame.shadow.focus = {0.0f, 0.0f, 0.0f};
    frame.shadow.halfExtent = 12.0f;
    AddScene(frame);
    AddCable(frame);
    AddParticles(frame, time);
    if (extras.fontAtlas && !extras.glyphs.empty()) {
        SdfTextStyle title;
        title.colour = {1.0f, 0.95f, 0.55f, 1.0f};
        title.outlineWidth = 2.0f;
        title.outlineColour = {0.25f, 0.15f, 0.35f, 1.0f};
        // Centre the run over the capsule's head.
        float width = extras.glyphs.back().max.x - extras.glyphs.front().min.x;
        // The glyphs come in as a read-only span, so a copy is shifted. A run from x = 0 to 80
        // becomes -40 to 40, which puts the anchor at its middle; this relies on the run starting
        // at 0.
        std::vector<SdfGlyphQuad> centred(extras.glyphs.begin(), extras.glyphs.end());
        for (SdfGlyphQuad& q : centred) {
            q.min.x -= width * 0.5f;
            q.max.x -= width * 0.5f;
        }
        frame.AddWorldText(kPositions[2] + glm::vec3(0.0f, 1.6f, 0.0f), 0.6f, extras.fontAtlas, centred, extras.sdf,
                           title);
    }
    AddPanel(frame, viewport, extras);
}

} // namespace hh
