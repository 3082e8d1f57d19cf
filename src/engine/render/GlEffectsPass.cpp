/*
 * Builds camera-facing geometry on the CPU for ribbons, billboards, world text and particles, and
 * draws it along with the sky. Create compiles the programs and records the vertex layouts.
 * Prepare must run once per frame before the ribbon and sprite draws: it rebuilds the vertex lists
 * and uploads them. All sprites share one buffer, and three batch lists say which runs belong to
 * billboards, particles and text over the scene. The draw methods set no blend or depth state and
 * bind no buffer for the Frame block, so they rely on what the caller has set.
 */
#include "engine/render/GlEffectsPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

// The kind travels in params.x of each sprite vertex, which lets images and distance-field text
// share one program. The values must agree with the sprite fragment shader.
constexpr float kKindTexture = 0.0f;
constexpr float kKindSdf = 1.0f;

// GL records the buffer bound to GL_ARRAY_BUFFER at this moment in the bound vertex array, so both
// must be bound before the call.
void Attribute(GLuint index, int components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Replaces the buffer's whole storage, so the data may grow or shrink from frame to frame. The
// vertex arrays refer to the buffer by name and stay valid.
template <class T>
void Upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

} // namespace

// Needs a current GL context. The programs are built before any vertex array or buffer is
// generated, so a shader error returns before those exist.
Result<std::unique_ptr<GlEffectsPass>> GlEffectsPass::Create(int shadowTaps, bool coarseRibbons) {
    std::unique_ptr<GlEffectsPass> pass(new GlEffectsPass());
    pass->m_CoarseRibbons = coarseRibbons;
    Result<GlProgram> sky = GlProgram::Create("sky", GlShaders::SkyVertex(), GlShaders::SkyFragment());
    if (!sky)
        return sky.TakeError();
    // Index 0 is built with no shadow taps and index 1 with shadowTaps; DrawRibbons picks between
    // them.
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        const int taps = shadowed ? shadowTaps : 0;
        Result<GlProgram> ribbon =
            GlProgram::Create("ribbon", GlShaders::RibbonVertex(taps), GlShaders::RibbonFragment(taps));
        if (!ribbon)
            return ribbon.TakeError();
        pass->m_RibbonPrograms[shadowed] = std::move(*ribbon);
        pass->m_RibbonPrograms[shadowed].BindBlock("Frame", 0);
        // The shadow map has unit 1 to itself, because DrawSprites rebinds unit 0 for each batch.
        pass->m_RibbonPrograms[shadowed].BindSampler("uShadowMap", 1);
    }
    Result<GlProgram> ribbonShadow =
        GlProgram::Create("ribbon shadow", GlShaders::RibbonShadowVertex(), GlShaders::ShadowFragment());
    if (!ribbonShadow)
        return ribbonShadow.TakeError();
    pass->m_RibbonShadowProgram = std::move(*ribbonShadow);
    pass->m_RibbonShadowProgram.BindBlock("Frame", 0);
    Result<GlProgram> sprite = GlProgram::Create("sprite", GlShaders::SpriteVertex(), GlShaders::SpriteFragment());
    if (!sprite)
        return sprite.TakeError();
    pass->m_SkyProgram = std::move(*sky);
    pass->m_SpriteProgram = std::move(*sprite);
    pass->m_SkyProgram.BindBlock("Frame", 0);
    pass->m_SpriteProgram.BindBlock("Frame", 0);
    pass->m_SpriteProgram.BindSampler("uTexture", 0);

    // The sky reads no vertex attributes, but a core profile still demands a bound vertex array
    // for drawing.
    glGenVertexArrays(1, &pass->m_EmptyVao);
    glGenVertexArrays(1, &pass->m_RibbonVao);
    glGenBuffers(1, &pass->m_RibbonBuffer);
    glBindVertexArray(pass->m_RibbonVao);
    glBindBuffer(GL_ARRAY_BUFFER, pass->m_RibbonBuffer);
    // The attribute numbers must match the inputs of both the ribbon and the ribbon shadow vertex
    // shaders, which draw from this one vertex array.
    Attribute(0, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, position));
    Attribute(1, 3, sizeof(RibbonVertex), offsetof(RibbonVertex, side));
    Attribute(2, 4, sizeof(RibbonVertex), offsetof(RibbonVertex, colour));
    Attribute(3, 1, sizeof(RibbonVertex), offsetof(RibbonVertex, across));

    glGenVertexArrays(1, &pass->m_SpriteVao);
    glGenBuffers(1, &pass->m_SpriteBuffer);
    glBindVertexArray(pass->m_SpriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, pass->m_SpriteBuffer);
    Attribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
    Attribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    Attribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, colour));
    Attribute(3, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, outline));
    Attribute(4, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, params));
    glBindVertexArray(0);
    return pass;
}

// The GL context must still be current here.
GlEffectsPass::~GlEffectsPass() {
    GLuint arrays[] = {m_EmptyVao, m_RibbonVao, m_SpriteVao};
    glDeleteVertexArrays(3, arrays);
    GLuint buffers[] = {m_RibbonBuffer, m_SpriteBuffer};
    glDeleteBuffers(2, buffers);
}

void GlEffectsPass::Prepare(const RenderFrame& frame, const GlTextures& textures) {
    // The builders below all read these axes, so they are fetched first.
    m_Right = frame.camera.Right();
    m_Up = frame.camera.Up();
    // The swap keeps last frame's vertices in m_PreviousRibbonVertices. BuildRibbons then clears
    // and refills the other vector, reusing its storage.
    m_PreviousRibbonVertices.swap(m_RibbonVertices);
    BuildRibbons(frame);
    m_SpriteVertices.clear();
    m_Billboards.clear();
    m_OverScene.clear();
    m_Particles.clear();
    BuildBillboards(frame, textures);
    BuildParticles(frame);
    Upload(m_RibbonBuffer, m_RibbonVertices);
    Upload(m_SpriteBuffer, m_SpriteVertices);
}

// Turns each ribbon into a strip that faces the eye. A segment between two points gives two quads
// side by side, which is 12 vertices, so 16 points make 15 segments, 180 vertices and 60
// triangles.
void GlEffectsPass::BuildRibbons(const RenderFrame& frame) {
    m_RibbonVertices.clear();
    const glm::vec3 eye = frame.camera.position;
    std::vector<glm::vec3> sides;
    for (const Ribbon& ribbon : frame.ribbons) {
        if (ribbon.pointCount < 2)
            continue;
        const glm::vec3* p = &frame.ribbonPoints[ribbon.firstPoint];
        uint32_t n = ribbon.pointCount;
        // The coarse path keeps every second point and adds the last one if it was skipped, so the
        // ribbon still reaches its end. With 16 points it keeps 0, 2, ... 14 and then 15, nine in
        // all; with 5 it keeps 0, 2 and 4. Ribbons of up to 3 points stay whole.
        if (m_CoarseRibbons && n > 3) {
            m_RibbonPath.clear();
            for (uint32_t i = 0; i < n; i += 2)
                m_RibbonPath.push_back(p[i]);
            if ((n - 1) % 2 != 0)
                m_RibbonPath.push_back(p[n - 1]);
            // From here p points into m_RibbonPath, which must not change until this ribbon is
            // finished.
            p = m_RibbonPath.data();
            n = static_cast<uint32_t>(m_RibbonPath.size());
        }
        // Starting from the camera's right gives a usable unit side even when the very first point
        // is seen end-on.
        sides.assign(n, m_Right);
        for (uint32_t i = 0; i < n; ++i) {
            // The tangent spans both neighbours, which smooths the bends. At the ends the index is
            // clamped, so point 0 uses p[1] - p[0].
            glm::vec3 tangent = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
            // The cross product is perpendicular to both the path and the line to the eye, so
            // widening along it turns the strip's flat side to the camera.
            glm::vec3 side = glm::cross(tangent, eye - p[i]);
            float length = glm::length(side);
            // Seen end-on the strip has no width to face the camera with; keep the last good side.
            if (length > 1e-6f)
                sides[i] = side / length;
            else if (i > 0)
                sides[i] = sides[i - 1];
        }
        const glm::vec4 colour = ribbon.colour;
        float half = ribbon.width * 0.5f;
        // Three vertices across, so the per-vertex lighting can shade it round.
        for (uint32_t i = 0; i + 1 < n; ++i) {
            RibbonVertex a[3], b[3];
            for (int k = 0; k < 3; ++k) {
                // k = 0, 1, 2 gives across = -1, 0, 1: one edge, the centre line and the other
                // edge.
                float across = static_cast<float>(k - 1);
                a[k] = {p[i] + sides[i] * (half * across), sides[i], colour, across};
                b[k] = {p[i + 1] + sides[i + 1] * (half * across), sides[i + 1], colour, across};
            }
            for (int k = 0; k < 2; ++k)
                m_RibbonVertices.insert(m_RibbonVertices.end(), {a[k], b[k], b[k + 1], a[k], b[k + 1], a[k + 1]});
        }
    }
}

void GlEffectsPass::AddQuad(std::vector<SpriteBatch>& batches, TextureId texture, const glm::vec3 corners[4],
                            glm::vec4 uvRect, glm::vec4 colour, glm::vec4 outline, glm::vec4 params) {
    // A batch draws one run of vertices: another list's quads in between start a new one.
    const int next = static_cast<int>(m_SpriteVertices.size());
    // Say billboards fill vertices 0 to 5 and over-scene text fills 6 to 17. The next billboard
    // starts at 18, not 6, so it needs a new batch even with the same texture.
    if (batches.empty() || batches.back().texture != texture ||
        batches.back().firstVertex + batches.back().vertexCount != next)
        batches.push_back({texture, next, 0});
    // corners: top-left, top-right, bottom-right, bottom-left
    const glm::vec2 uvs[4] = {{uvRect.x, uvRect.y}, {uvRect.z, uvRect.y}, {uvRect.z, uvRect.w}, {uvRect.x, uvRect.w}};
    // The triangles 0-3-2 and 0-2-1 both run counter-clockwise as the camera sees them.
    for (int i : {0, 3, 2, 0, 2, 1})
        m_SpriteVertices.push_back({corners[i], uvs[i], colour, outline, params});
    batches.back().vertexCount += 6;
}

// Sorts billboards and texts together, farthest first, so nearer ones are drawn over those behind.
// A text counts as one item, placed by its anchor. The stable sort keeps frame order at equal
// distances.
void GlEffectsPass::BuildBillboards(const RenderFrame& frame, const GlTextures& textures) {
    struct Item {
        float distance;
        int index; // >= 0 billboard, < 0 world text ~index
    };
    std::vector<Item> items;
    const glm::vec3 eye = frame.camera.position;
    for (size_t i = 0; i < frame.billboards.size(); ++i)
        items.push_back({glm::distance(frame.billboards[i].position, eye), static_cast<int>(i)});
    // The complement maps text 0 to -1 and text 2 to -3. Plain negation would leave text 0 looking
    // like billboard 0.
    for (size_t i = 0; i < frame.worldTexts.size(); ++i)
        items.push_back({glm::distance(frame.worldTexts[i].anchor, eye), ~static_cast<int>(i)});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

    for (const Item& item : items) {
        if (item.index >= 0) {
            const Billboard& b = frame.billboards[static_cast<size_t>(item.index)];
            glm::vec3 r = m_Right * (b.size.x * 0.5f), u = m_Up * (b.size.y * 0.5f);
            const glm::vec3 corners[4] = {b.position - r + u, b.position + r + u, b.position + r - u,
                                          b.position - r - u};
            AddQuad(m_Billboards, b.texture, corners, b.uvRect, b.colour, glm::vec4(0.0f),
                    {kKindTexture, 0.0f, 1.0f, 0.0f});
            continue;
        }
        const WorldText& text = frame.worldTexts[static_cast<size_t>(~item.index)];
        std::vector<SpriteBatch>& batches = text.overScene ? m_OverScene : m_Billboards;
        // Converts layout pixels to world units: an em height of 0.6 at a pixel size of 48 gives
        // 0.0125 per pixel. The lower limit of 1 prevents division by zero.
        float metresPerPixel = text.emHeight / std::max(text.sdf.pixelSize, 1.0f);
        glm::vec2 atlasSize = glm::vec2(textures.Size(text.atlas));
        auto emit = [&](glm::vec2 offset, glm::vec4 colour, glm::vec4 outline) {
            for (uint32_t g = 0; g < text.glyphCount; ++g) {
                const SdfGlyphQuad& q = frame.worldGlyphs[text.firstGlyph + g];
                float width = q.max.x - q.min.x;
                // Blank glyphs have nothing to draw, and a zero width would break the division
                // below.
                if (width <= 0.0f || q.max.y <= q.min.y)
                    continue;
                // Outline widths are given in layout pixels but the field is measured in atlas
                // pixels. A glyph spanning 0.0625 of a 512-wide atlas covers 32 atlas pixels; laid
                // out 16 wide, that is 2 per pixel, so an outline of 1.5 becomes 3.
                float atlasPerPixel = (q.uvMax.x - q.uvMin.x) * atlasSize.x / width;
                auto at = [&](float x, float y) {
                    // Glyph y grows downwards, hence the minus on the up axis.
                    return text.anchor + m_Right * ((x + offset.x) * metresPerPixel) -
                           m_Up * ((y + offset.y) * metresPerPixel);
                };
                const glm::vec3 corners[4] = {at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y),
                                              at(q.min.x, q.max.y)};
                AddQuad(batches, text.atlas, corners, {q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y}, colour,
                        outline,
                        {kKindSdf, text.sdf.onEdge, text.sdf.distScale, text.style.outlineWidth * atlasPerPixel});
            }
        };
        // The whole shadow is emitted before the text, so no glyph's shadow lands on its
        // neighbour. Passing the shadow colour as the outline too gives one flat silhouette that
        // includes the outline's width.
        if (text.style.shadowOffset != glm::vec2(0.0f))
            emit(text.style.shadowOffset, text.style.shadowColour, text.style.shadowColour);
        emit({0.0f, 0.0f}, text.style.colour, text.style.outlineColour);
    }
}

void GlEffectsPass::BuildParticles(const RenderFrame& frame) {
    // Additive blending does not care about order, so group by texture for fewer draws.
    std::vector<uint32_t> order(frame.particles.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The frame is read-only, so indices are sorted instead of the sprites.
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return frame.particles[a].texture < frame.particles[b].texture;
    });
    for (uint32_t i : order) {
        const ParticleSprite& s = frame.particles[i];
        float c = std::cos(s.rotation), sn = std::sin(s.rotation), half = s.size * 0.5f;
        // Rotates a corner within the camera plane, then scales it by half the size. A quarter
        // turn takes corner (1, 1) to (-1, 1), counter-clockwise on screen.
        auto at = [&](float x, float y) {
            return s.position + (m_Right * (x * c - y * sn) + m_Up * (x * sn + y * c)) * half;
        };
        const glm::vec3 corners[4] = {at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)};
        // Texture id 0 means none was chosen, and the soft dot stands in.
        AddQuad(m_Particles, s.texture ? s.texture : GlTextures::kSoftDot, corners, {0, 0, 1, 1}, s.colour,
                glm::vec4(0.0f), {kKindTexture, 0.0f, 1.0f, 0.0f});
    }
}

// Draws a single triangle with no vertex data; the vertex shader has to work out its corners from
// the vertex index.
void GlEffectsPass::DrawSky(RenderStats& stats) {
    m_SkyProgram.Use();
    glBindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

// With shadows on, the shadow map must already be bound to unit 1.
void GlEffectsPass::DrawRibbons(bool shadows, RenderStats& stats) {
    if (m_RibbonVertices.empty())
        return;
    m_RibbonPrograms[shadows ? 1 : 0].Use();
    glBindVertexArray(m_RibbonVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_RibbonVertices.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(m_RibbonVertices.size() / 3);
}

// Reuses the strips built to face the eye, so the shadow comes from that same geometry. It adds to
// the draw calls but not to the triangle count.
void GlEffectsPass::DrawRibbonShadows(RenderStats& stats) {
    if (m_RibbonVertices.empty())
        return;
    m_RibbonShadowProgram.Use();
    glBindVertexArray(m_RibbonVao);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_RibbonVertices.size()));
    ++stats.drawCalls;
}

void GlEffectsPass::DrawSprites(const std::vector<SpriteBatch>& batches, const GlTextures& textures,
                                RenderStats& stats) {
    if (batches.empty())
        return;
    m_SpriteProgram.Use();
    glBindVertexArray(m_SpriteVao);
    glActiveTexture(GL_TEXTURE0);
    // Batches are drawn in the order they were built, which preserves the far-to-near sorting.
    for (const SpriteBatch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, textures.Handle(batch.texture));
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++stats.drawCalls;
        stats.triangles += batch.vertexCount / 3;
    }
}

void GlEffectsPass::DrawBillboards(const GlTextures& textures, RenderStats& stats) {
    DrawSprites(m_Billboards, textures, stats);
}

void GlEffectsPass::DrawParticles(const GlTextures& textures, RenderStats& stats) {
    DrawSprites(m_Particles, textures, stats);
}

// Texts marked overScene have their own list, so the caller can draw them at a different point or
// with other depth settings than the billboards.
void GlEffectsPass::DrawOverScene(const GlTextures& textures, RenderStats& stats) {
    DrawSprites(m_OverScene, textures, stats);
}

} // namespace hh
