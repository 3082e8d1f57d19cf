/*
 * Renders a frame in a fixed order: shadow map, opaque meshes and ribbons, sky, blended effects,
 * then the 2D overlay. MakeUniforms packs camera, light and fog into one block that is uploaded
 * before the passes prepare and draw. Create builds the passes first and hands out a renderer only
 * when they all succeeded. Inside Render each stage builds on the blend, depth and cull state left
 * by the one before, so moving a draw means moving its state changes too. The shadow map can
 * outlive a frame, which makes m_ShadowMapDrawn part of the state.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Assert.h"
#include "engine/render/GlEffectsPass.h"
#include "engine/render/GlFrameUniforms.h"
#include "engine/render/GlMeshPass.h"
#include "engine/render/GlOverlayPass.h"
#include "engine/render/GlScaledScene.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlTextures.h"
#include "engine/render/ShadowFit.h"

namespace hh {
namespace {

constexpr int kShadowUnit = 1;

GlFrameUniforms MakeUniforms(const RenderFrame& frame, int shadowMapSize, float shadowBoxStep) {
    // Lighting happens on sRGB values as they are: the stylised look, and no conversions per fragment.
    GlFrameUniforms u;
    const Camera& camera = frame.camera;
    float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    u.viewProj = camera.ViewProjection();
    ShadowSettings shadow = frame.shadow;
    // Widens a local copy by half a step per side and a whole step in depth: a half extent of 20
    // with a step of 4 becomes 22. The texel size below uses the widened box as well, so the two
    // stay in agreement.
    if (shadowBoxStep > 0.0f) {
        shadow.halfExtent += shadowBoxStep * 0.5f;
        shadow.depthRange += shadowBoxStep;
    }
    u.lightViewProj = FitShadowBox(frame.sun.direction, shadow, shadowMapSize, camera.Right(), shadowBoxStep);
    u.cameraPosition = glm::vec4(camera.position, 1.0f);
    // The w of right and up holds half the view's width and height at distance one: 90 degrees of
    // vertical field gives 1 for up, and the aspect ratio for right.
    u.cameraRight = glm::vec4(camera.Right(), tanHalf * camera.Aspect());
    u.cameraUp = glm::vec4(camera.Up(), tanHalf);
    u.cameraForward = glm::vec4(camera.Forward(), 0.0f);
    u.sunDirection = glm::vec4(-glm::normalize(frame.sun.direction), 0.0f);
    u.sunColour = glm::vec4(frame.sun.colour * frame.sun.intensity, 1.0f);
    u.skyAmbient = glm::vec4(frame.ambient.skyColour * frame.ambient.intensity, 1.0f);
    u.groundAmbient = glm::vec4(frame.ambient.groundColour * frame.ambient.intensity, 1.0f);
    u.fogColour = glm::vec4(frame.sky.horizonColour, 1.0f);
    // Holds the reciprocal of the fog's span, so 20 to 120 gives 0.01. The floor keeps an empty or
    // reversed span finite, at 1000.
    u.fogParams = {frame.fog.start, 1.0f / std::max(frame.fog.end - frame.fog.start, 1e-3f),
                   frame.fog.enabled ? 1.0f : 0.0f, 0.0f};
    float texel = 1.0f / static_cast<float>(shadowMapSize);
    // The box is two half extents across, so 20 metres over 1024 texels is about 0.039 metres
    // each, and the last parameter, one and a half texels, about 0.059.
    float texelMetres = 2.0f * shadow.halfExtent * texel;
    u.shadowParams = {frame.shadow.enabled ? 1.0f : 0.0f, frame.shadow.strength, texel, texelMetres * 1.5f};
    u.skyZenith = glm::vec4(frame.sky.zenithColour, 1.0f);
    u.skyHorizon = glm::vec4(frame.sky.horizonColour, 1.0f);
    u.skyGround = glm::vec4(frame.sky.groundColour, 1.0f);
    u.viewport = glm::vec4(camera.viewport.x, camera.viewport.y, 0.0f, 0.0f);
    return u;
}

// Whether any pixel looks above the band where the sky shader already shows its flat ground colour. A follow camera
// looking down usually sees none, and then the clear colour stands in for a full-screen pass.
bool SkyShows(const Camera& camera) {
    // For unit rays, the directions at or below a negative height form a convex cone, so four
    // corners inside it put every pixel inside too. A positive threshold would break that, and the
    // corners alone would no longer do.
    constexpr float kGroundColourElevation = -0.2f; // where the sky shader reaches its ground colour
    glm::vec2 size = glm::vec2(camera.viewport);
    for (glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(size.x, 0.0f), glm::vec2(0.0f, size.y), size})
        if (camera.ScreenRay(corner).y > kGroundColourElevation)
            return true;
    return false;
}

} // namespace

GlRenderer::GlRenderer() = default;

// Needs the GL context still current, as the deletion is a GL call.
GlRenderer::~GlRenderer() { glDeleteBuffers(1, &m_FrameBlock); }

Result<std::unique_ptr<GlRenderer>> GlRenderer::Create(const GlRendererConfig& config) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    Result<std::unique_ptr<GlMeshPass>> meshes =
        GlMeshPass::Create(config.shadowTaps, config.coarseMeshes, config.keepStillCasters);
    if (!meshes)
        return meshes.TakeError();
    Result<std::unique_ptr<GlEffectsPass>> effects = GlEffectsPass::Create(config.shadowTaps, config.coarseRibbons);
    if (!effects)
        return effects.TakeError();
    Result<std::unique_ptr<GlOverlayPass>> overlay = GlOverlayPass::Create(config.trimHiddenOverlay);
    if (!overlay)
        return overlay.TakeError();
    HH_ASSERT(config.sceneScale > 0.0f && config.sceneScale <= 1.0f, "the scene scale must be in (0, 1]");
    // At a scale of exactly 1 m_Scaled stays empty, and Render takes that as the sign to draw
    // straight into m_Target.
    if (config.sceneScale < 1.0f) {
        Result<std::unique_ptr<GlScaledScene>> scaled = GlScaledScene::Create(config.sceneScale);
        if (!scaled)
            return scaled.TakeError();
        renderer->m_Scaled = std::move(*scaled);
    }
    renderer->m_Meshes = std::move(*meshes);
    renderer->m_Effects = std::move(*effects);
    renderer->m_Overlay = std::move(*overlay);
    renderer->m_Textures = std::make_unique<GlTextures>(config.cpuMipmaps);
    renderer->m_ShadowMap =
        std::make_unique<GlShadowMap>(config.shadowMapSize, !config.hardShadowTaps, config.keepStillCasters);
    renderer->m_KeepStillShadowMap = config.keepStillShadowMap;
    renderer->m_ShadowBoxStep = config.shadowBoxStep;
    glGenBuffers(1, &renderer->m_FrameBlock);
    glBindBuffer(GL_UNIFORM_BUFFER, renderer->m_FrameBlock);
    // Only reserves the storage: Render fills it with glBufferSubData, which cannot grow a buffer.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(GlFrameUniforms), nullptr, GL_STREAM_DRAW);
    return renderer;
}

TextureId GlRenderer::LoadTexture(const std::filesystem::path& file) { return m_Textures->Load(file); }

TextureId GlRenderer::CreateTextureRgba8(int width, int height, std::span<const uint8_t> pixels) {
    return m_Textures->CreateRgba8(width, height, pixels, false);
}

TextureId GlRenderer::CreateTextureR8(int width, int height, std::span<const uint8_t> pixels) {
    return m_Textures->CreateR8(width, height, pixels);
}

void GlRenderer::UpdateTexture(TextureId texture, std::span<const uint8_t> pixels) {
    m_Textures->Update(texture, pixels);
}

glm::ivec2 GlRenderer::TextureSize(TextureId texture) const { return m_Textures->Size(texture); }

TextureId GlRenderer::PlaceholderTexture() const { return GlTextures::kPlaceholder; }

void GlRenderer::Render(const RenderFrame& frame) {
    RenderStats stats;
    // The frame count alone carries over from the last stats; the rest starts afresh and is
    // published at the end of the frame.
    stats.frames = m_Stats.frames + 1;
    stats.instances = static_cast<int>(frame.meshes.size());
    stats.ribbons = static_cast<int>(frame.ribbons.size());
    stats.particles = static_cast<int>(frame.particles.size());
    stats.billboards = static_cast<int>(frame.billboards.size() + frame.worldTexts.size());

    m_PassTimer.Start();
    GlFrameUniforms uniforms = MakeUniforms(frame, m_ShadowMap->Size(), m_ShadowBoxStep);
    glBindBuffer(GL_UNIFORM_BUFFER, m_FrameBlock);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(GlFrameUniforms), &uniforms);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_FrameBlock);
    // Takes the same light matrix as the uniform block, so casters are chosen for the box the
    // shaders look up. It must come before the shadow decision below, which asks what this call
    // found.
    m_Meshes->Prepare(Meshes(), frame, uniforms.lightViewProj, m_ShadowMap->Size());
    m_Effects->Prepare(frame, *m_Textures);

    // Clears obey the scissor test and the depth and colour masks, so these are reset before any
    // target is cleared, whatever was left set.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    stats.passTimes.prepare = m_PassTimer.Lap();

    bool drawShadows = frame.shadow.enabled;
    // A frame without shadows prepares no casters, so the next with them counts as changed.
    if (drawShadows && m_KeepStillShadowMap)
        drawShadows = !m_ShadowMapDrawn || m_Meshes->ShadowCastersChanged() || m_Effects->RibbonsChanged() ||
                      m_Meshes->KeptShadowMapRedrawn();
    m_ShadowMapDrawn = m_ShadowMapDrawn || drawShadows;
    if (drawShadows) {
        // Pushes caster depths away from the light, more on steep slopes, so lit surfaces do not
        // shadow themselves. It is switched off again before the world is drawn.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        if (m_Meshes->KeepsShadowCasters()) {
            if (m_Meshes->KeptShadowMapRedrawn()) {
                m_ShadowMap->BeginKeptPass();
                m_Meshes->DrawKeptShadowCasters(stats);
            }
            // Runs even when the kept map was not redrawn, since the casters drawn each frame
            // always go over it.
            m_ShadowMap->BeginPassOverKept();
        } else {
            m_ShadowMap->BeginPass();
        }
        m_Meshes->DrawShadowCasters(stats);
        glDisable(GL_CULL_FACE); // a strip has no back to cull
        m_Effects->DrawRibbonShadows(stats);
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    stats.passTimes.shadow = m_PassTimer.Lap();

    const glm::ivec2 viewport = frame.camera.viewport;
    if (m_Scaled) {
        m_Scaled->Begin(viewport);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
        glViewport(0, 0, viewport.x, viewport.y);
    }
    m_ShadowMap->BindTexture(kShadowUnit);
    // The sky covers every pixel the opaque world leaves (no colour clear needed), or when it cannot show, the clear
    // colour does.
    const bool sky = SkyShows(frame.camera);
    if (sky) {
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glm::vec3 clear = frame.sky.groundColour;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const bool shadows = frame.shadow.enabled;
    m_Meshes->DrawOpaque(shadows, stats);
    glDisable(GL_CULL_FACE);
    m_Effects->DrawRibbons(shadows, stats);
    // The sky lies at the far plane, where its depth equals the cleared one, and GL_LESS would
    // reject it. Depth writes stop here too, so blended things are hidden by the opaque world but
    // not by each other.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // After the opaque world and at the far plane, so the depth test spares the sky's shading wherever it is hidden.
    if (sky)
        m_Effects->DrawSky(stats);
    glEnable(GL_BLEND);
    // Alpha has its own factors so coverage builds up: 0.5 over 0.5 gives 0.75, where the colour
    // factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    m_Meshes->DrawTransparent(shadows, stats);
    glDisable(GL_CULL_FACE);
    // From here the source colour counts as already multiplied by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Effects->DrawBillboards(*m_Textures, stats);
    // Purely additive, so the order of the particles does not change the sum.
    glBlendFunc(GL_ONE, GL_ONE);
    m_Effects->DrawParticles(*m_Textures, stats);
    // Without the depth test these draw over the world even where it stands in front of them.
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Effects->DrawOverScene(*m_Textures, stats);
    // The scaled scene goes to the real target before the overlay, which is therefore drawn at
    // full resolution. Blending is turned on again because the overlay relies on it.
    if (m_Scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
        glViewport(0, 0, viewport.x, viewport.y);
        m_Scaled->Present(stats);
        glEnable(GL_BLEND);
    }
    stats.passTimes.world = m_PassTimer.Lap();
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Overlay->Draw(frame.overlay, viewport, *m_Textures, stats);
    stats.passTimes.overlay = m_PassTimer.Lap();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    m_Stats = stats;
}

} // namespace hh
