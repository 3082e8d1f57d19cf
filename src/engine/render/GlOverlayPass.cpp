#include "engine/render/GlOverlayPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

constexpr float kFlagReverse = 1.0f;
constexpr GLuint kAttributes = 9;
/// How many draws back a command may join: enough for a HUD's alternation of panels and labels, and a bound on the
/// overlap tests.
constexpr int kLookBack = 8;

bool Overlap(const Rect2D& a, const Rect2D& b) {
    // A pixel of margin: rects that only touch share no pixel, but nothing is gained by betting on it.
    return a.x < b.x + b.width + 1.0f && b.x < a.x + a.width + 1.0f && a.y < b.y + b.height + 1.0f &&
           b.y < a.y + a.height + 1.0f;
}

Rect2D Union(const Rect2D& a, const Rect2D& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool OffTarget(const Rect2D& rect, glm::ivec2 viewport) {
    return rect.x + rect.width <= 0.0f || rect.y + rect.height <= 0.0f || rect.x >= static_cast<float>(viewport.x) ||
           rect.y >= static_cast<float>(viewport.y);
}

/// Whether every pixel the command covers ends up in its own colour: no texture, fill clip or see-through paint.
bool Opaque(const DrawCommand2D& c) {
    const Paint2D& p = c.paint;
    return c.shape == Shape2D::Rect && c.texture == 0 && p.fill.method == FillMethod::None && p.colour.a >= 1.0f &&
           (p.gradient == Gradient2D::None || p.gradientColour.a >= 1.0f) &&
           (p.borderWidth <= 0.0f || p.borderColour.a >= 1.0f);
}

/// The parts of `shadow`'s unit square that `body` (opaque, the same size and corners, moved back along one axis by
/// less than its length) may leave showing: the band along the moved-to edge as deep as the offset, deeper at the
/// corners, and the two sides a couple of pixels wide, where the body's edge is soft. Disjoint, so a see-through
/// shadow blends once. None when the pair is not such a shadow.
int VisibleParts(const DrawCommand2D& shadow, const DrawCommand2D& body, glm::vec4 (&parts)[5]) {
    const Rect2D& s = shadow.rect;
    const Rect2D& b = body.rect;
    if (shadow.shape != Shape2D::Rect || shadow.scissor != body.scissor || !Opaque(body) || s.width != b.width ||
        s.height != b.height || shadow.paint.cornerRadius != body.paint.cornerRadius ||
        shadow.paint.fill.method != FillMethod::None)
        return 0;
    const glm::vec2 offset{s.x - b.x, s.y - b.y};
    const bool down = offset.x == 0.0f && offset.y != 0.0f;
    if (!down && !(offset.y == 0.0f && offset.x != 0.0f))
        return 0;
    constexpr float kSoftEdge = 2.0f; // pixels of the body's rim that blend with what is under it
    const float length = down ? s.height : s.width;
    const float across = down ? s.width : s.height;
    const float radius = std::min(shadow.paint.cornerRadius, std::min(s.width, s.height) * 0.5f);
    const float moved = std::abs(down ? offset.y : offset.x);
    const float corner = (moved + radius + kSoftEdge) / length;
    if (corner >= 1.0f)
        return 0; // nothing hidden worth the parts
    const float edge = (moved + kSoftEdge) / length;
    const float rim = kSoftEdge / across;
    const float side = std::min(std::max(radius + kSoftEdge, kSoftEdge) / across, 0.5f);
    const bool far = (down ? offset.y : offset.x) > 0.0f; // shown along the shadow's far edge (bottom or right)
    // Along the shadow's length from `from` to `to` (0 at the edge it moved away from), across from `a` to `z`.
    const auto part = [&](float from, float to, float a, float z) {
        const float l0 = far ? from : 1.0f - to, l1 = far ? to : 1.0f - from;
        return down ? glm::vec4(a, l0, z, l1) : glm::vec4(l0, a, l1, z);
    };
    parts[0] = part(1.0f - corner, 1.0f, 0.0f, side);
    parts[1] = part(1.0f - edge, 1.0f, side, 1.0f - side);
    parts[2] = part(1.0f - corner, 1.0f, 1.0f - side, 1.0f);
    parts[3] = part(0.0f, 1.0f - corner, 0.0f, rim);
    parts[4] = part(0.0f, 1.0f - corner, 1.0f - rim, 1.0f);
    return 5;
}

} // namespace

Result<std::unique_ptr<GlOverlayPass>> GlOverlayPass::Create(bool trimHiddenShadows) {
    std::unique_ptr<GlOverlayPass> pass(new GlOverlayPass());
    pass->m_TrimHiddenShadows = trimHiddenShadows;
    for (int variant = 0; variant < 3; ++variant) {
        Result<GlProgram> program =
            GlProgram::Create("overlay", GlShaders::OverlayVertex(), GlShaders::OverlayFragment(variant));
        if (!program)
            return program.TakeError();
        pass->m_Programs[variant] = std::move(*program);
        pass->m_Programs[variant].BindBlock("Frame", 0);
        pass->m_Programs[variant].BindSampler("uTexture", 0);
    }
    glGenVertexArrays(1, &pass->m_Vao);
    glGenBuffers(1, &pass->m_Buffer);
    glBindVertexArray(pass->m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass->m_Buffer);
    for (GLuint i = 0; i < kAttributes; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return pass;
}

GlOverlayPass::~GlOverlayPass() {
    glDeleteVertexArrays(1, &m_Vao);
    glDeleteBuffers(1, &m_Buffer);
}

int GlOverlayPass::BatchFor(int program, TextureId texture, int scissor, const Rect2D& rect) {
    const int last = static_cast<int>(m_Batches.size()) - 1;
    for (int b = last; b >= 0 && b >= last - kLookBack; --b) {
        Batch& batch = m_Batches[static_cast<size_t>(b)];
        if (batch.program == program && batch.scissor == scissor &&
            (texture == 0 || batch.texture == 0 || batch.texture == texture)) {
            if (texture != 0)
                batch.texture = texture;
            batch.bounds = Union(batch.bounds, rect);
            return b;
        }
        if (Overlap(batch.bounds, rect))
            break; // it must stay after what it overlaps
    }
    m_Batches.push_back({program, texture, scissor, rect, 0, 0});
    return last + 1;
}

void GlOverlayPass::AddInstances(const DrawCommand2D& c, const DrawCommand2D* above, const GlTextures& textures,
                                 int batch) {
    const Paint2D& p = c.paint;
    float outlineAtlas = 0.0f;
    if (c.shape == Shape2D::Glyph && p.borderWidth > 0.0f) {
        float atlasWidth = static_cast<float>(textures.Size(c.texture).x);
        outlineAtlas = p.borderWidth * (c.uvRect.z - c.uvRect.x) * atlasWidth / c.rect.width;
    }
    float flags = p.fill.reverse ? kFlagReverse : 0.0f;
    float fillAmount = p.fill.method == FillMethod::None ? 1.0f : std::clamp(p.fill.amount, 0.0f, 1.0f);
    const Instance instance{{c.rect.x, c.rect.y, c.rect.width, c.rect.height},
                            c.uvRect,
                            p.colour,
                            p.gradientColour,
                            p.borderColour,
                            {p.cornerRadius, c.shape == Shape2D::Glyph ? 0.0f : p.borderWidth, fillAmount, outlineAtlas},
                            {static_cast<float>(c.shape), static_cast<float>(p.gradient),
                             static_cast<float>(p.fill.method), flags},
                            {c.sdf.onEdge, c.sdf.distScale, 0.0f, 0.0f}};
    glm::vec4 parts[5];
    const int count = m_TrimHiddenShadows && above ? VisibleParts(c, *above, parts) : 0;
    if (count == 0) {
        m_Pending.push_back(instance);
        m_PendingBatch.push_back(batch);
        return;
    }
    for (int i = 0; i < count; ++i) {
        m_Pending.push_back(instance);
        m_Pending.back().part = parts[i];
        m_PendingBatch.push_back(batch);
    }
}

void GlOverlayPass::Draw(const DrawList2D& list, glm::ivec2 viewport, const GlTextures& textures,
                         RenderStats& stats) {
    stats.overlayCommands = static_cast<int>(list.Commands().size());
    if (list.Empty())
        return;
    m_Pending.clear();
    m_PendingBatch.clear();
    m_Batches.clear();
    const std::vector<DrawCommand2D>& commands = list.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand2D& c = commands[i];
        if (!(c.rect.width > 0.0f && c.rect.height > 0.0f) || OffTarget(c.rect, viewport))
            continue;
        int program = c.shape == Shape2D::Glyph                                     ? 2
                      : c.texture != 0 || c.paint.fill.method != FillMethod::None ? 1
                                                                                  : 0;
        // Plain shapes sample nothing and join any batch; clipped shapes without a texture sample white.
        TextureId texture = c.texture != 0 ? c.texture : program == 1 ? GlTextures::kWhite : 0;
        const int batch = BatchFor(program, texture, c.scissor, c.rect);
        AddInstances(c, i + 1 < commands.size() ? &commands[i + 1] : nullptr, textures, batch);
    }
    if (m_Pending.empty())
        return;
    // Each batch's instances in one run, in the order they came.
    for (const int batch : m_PendingBatch)
        ++m_Batches[static_cast<size_t>(batch)].count;
    int first = 0;
    for (Batch& batch : m_Batches) {
        batch.first = first;
        first += batch.count;
        batch.count = 0;
    }
    m_Instances.resize(m_Pending.size());
    for (size_t i = 0; i < m_Pending.size(); ++i) {
        Batch& batch = m_Batches[static_cast<size_t>(m_PendingBatch[i])];
        m_Instances[static_cast<size_t>(batch.first + batch.count++)] = m_Pending[i];
    }

    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(Instance)), m_Instances.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : m_Batches) {
        if (batch.count == 0)
            continue;
        m_Programs[batch.program].Use();
        if (batch.scissor >= 0) {
            const Rect2D& s = list.Scissors()[static_cast<size_t>(batch.scissor)];
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(s.x)), static_cast<GLint>(std::floor(static_cast<float>(viewport.y) - s.y - s.height)),
                      static_cast<GLsizei>(std::ceil(s.width)), static_cast<GLsizei>(std::ceil(s.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures.Handle(batch.texture ? batch.texture : GlTextures::kWhite));
        auto base = static_cast<size_t>(batch.first) * sizeof(Instance);
        for (GLuint i = 0; i < kAttributes; ++i)
            glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, batch.count);
        ++stats.drawCalls;
        stats.triangles += 2 * batch.count;
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace hh
