#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"

namespace hh {

/// A framebuffer smaller than the target that the world is drawn into, and the pass that stretches it over the
/// target with bilinear filtering. Fill cost on a software rasteriser grows with pixels, so this trades sharpness
/// of the 3D picture for time; the 2D overlay is drawn afterwards at the target's own resolution.
class GlScaledScene {
public:
    /// `scale` (0, 1) is the fraction of the target's width and height the world is drawn at.
    static Result<std::unique_ptr<GlScaledScene>> Create(float scale);
    ~GlScaledScene();
    GlScaledScene(const GlScaledScene&) = delete;
    GlScaledScene& operator=(const GlScaledScene&) = delete;

    /// The size the world is drawn at for a target of `targetSize`: each side scaled, rounded, at least 1.
    static glm::ivec2 SceneSize(glm::ivec2 targetSize, float scale);

    /// Binds the scene framebuffer (made or resized for this target) and sets the viewport to its size.
    void Begin(glm::ivec2 targetSize);
    /// Covers the bound framebuffer's viewport with the scene: no blending, no depth.
    void Present(RenderStats& stats) const;

private:
    GlScaledScene() = default;
    void Resize(glm::ivec2 size);

    float m_Scale = 1.0f;
    glm::ivec2 m_Size{0, 0};
    GlProgram m_Program;
    GLuint m_Framebuffer = 0;
    GLuint m_Colour = 0;
    GLuint m_Depth = 0;
    GLuint m_EmptyVao = 0;
};

} // namespace hh
