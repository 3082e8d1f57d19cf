#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Result.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTextures.h"
#include "engine/render/Renderer.h"

namespace hh {

/// The 2D overlay: one instanced quad per command, shaded by signed distance. Commands wholly off the target are
/// left out, and a command joins an earlier draw of its program, texture and scissor when it overlaps nothing drawn
/// since (so the pixels see the same order), which keeps a HUD of shapes and labels to a few draws.
///
/// With `trimHiddenShadows` (for a CPU rasteriser) a copy drawn right under an opaque shape of the same size, moved
/// along one axis (an image's shadow), is drawn only where it shows: along the moved-to edge and its corners.
class GlOverlayPass {
public:
    static Result<std::unique_ptr<GlOverlayPass>> Create(bool trimHiddenShadows = false);
    ~GlOverlayPass();
    GlOverlayPass(const GlOverlayPass&) = delete;
    GlOverlayPass& operator=(const GlOverlayPass&) = delete;

    void Draw(const DrawList2D& list, glm::ivec2 viewport, const GlTextures& textures, RenderStats& stats);

private:
    GlOverlayPass() = default;

    struct Instance {
        glm::vec4 rect;
        glm::vec4 uv;
        glm::vec4 colour;
        glm::vec4 colour2;
        glm::vec4 border;
        glm::vec4 shape; // radius, border width, fill amount, sdf outline in atlas pixels
        glm::vec4 kind;  // shape, gradient, fill method, flags
        glm::vec4 sdf;   // onEdge, distScale
        glm::vec4 part{0.0f, 0.0f, 1.0f, 1.0f}; // the part of the rect drawn, in its unit square
    };
    struct Batch {
        int program;
        TextureId texture; // 0: none needed yet
        int scissor;
        Rect2D bounds; // of everything in it, for the overlap test
        int first;
        int count;
    };

    /// Appends the command's instances (one, or the visible parts of a hidden shadow) under batch `batch`.
    void AddInstances(const DrawCommand2D& command, const DrawCommand2D* above, const GlTextures& textures,
                      int batch);
    /// The batch the command joins (a new one at the end when none may take it).
    int BatchFor(int program, TextureId texture, int scissor, const Rect2D& rect);

    GlProgram m_Programs[3]; // plain shapes, textured or clipped shapes, glyphs
    GLuint m_Vao = 0;
    GLuint m_Buffer = 0;
    bool m_TrimHiddenShadows = false;
    std::vector<Instance> m_Pending; ///< in command order, each with its batch in m_PendingBatch
    std::vector<int> m_PendingBatch;
    std::vector<Instance> m_Instances; ///< grouped by batch
    std::vector<Batch> m_Batches;
};

} // namespace hh
