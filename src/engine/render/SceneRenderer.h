#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldFontCache.h"

namespace hh {

class Component;
class Environment;
class FontBakes;
class GameObject;
class HumanoidModel;
class MeshRenderer;
class ParticleEmitter;
class Renderer;
class RibbonSource;
class SceneCamera;
class World;
class WorldLabel;

/// Turns a world's render components into a RenderFrame each frame: the main camera, the environment, mesh
/// renderers, humanoid models, world labels, particles and the ribbons of registered sources and of components
/// that are ribbon sources themselves (cable solvers; such a component carries a RenderComponentTracker). Only components on
/// objects active in the hierarchy are drawn. The caller adds the 2D overlay and hands the frame to the renderer.
///
/// Component lists are cached and rescanned only after a render component was created or destroyed; a warm frame
/// allocates nothing.
class SceneRenderer {
public:
    /// Fonts for world labels are read from <assetRoot>/Fonts (or taken from `bakes`, see WorldFontCache). The world
    /// and renderer must outlive this.
    SceneRenderer(World& world, Renderer& renderer, const std::filesystem::path& assetRoot,
                  FontBakes* bakes = nullptr);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears `frame` and fills it with what the world shows now through a drawable of this size.
    void BuildFrame(glm::ivec2 viewport, RenderFrame& frame);

    /// The active camera marked main (else the first active camera), or null when the world has none.
    SceneCamera* MainCamera();
    /// The first active environment, or null (the frame then keeps the default light and sky).
    Environment* ActiveEnvironment();

    /// Sources are not owned; remove one before it dies. A component that is a source needs no adding.
    void AddRibbonSource(RibbonSource& source);
    void RemoveRibbonSource(RibbonSource& source);

private:
    void RescanIfStale();
    void Collect(GameObject& object);
    void AddLabels(RenderFrame& frame);
    /// Whether any shown mesh, model, label or emitter exists (cached lists; call after a rescan).
    bool HasSomethingToDraw() const;

    World& m_World;
    WorldFontCache m_Fonts;
    TextLayout m_Layout;
    uint64_t m_ScannedGeneration = ~uint64_t(0);
    std::vector<MeshRenderer*> m_Meshes;
    std::vector<SceneCamera*> m_Cameras;
    std::vector<Environment*> m_Environments;
    std::vector<HumanoidModel*> m_Humanoids;
    std::vector<WorldLabel*> m_Labels;
    std::vector<ParticleEmitter*> m_Emitters;
    std::vector<RibbonSource*> m_RibbonSources;
    std::vector<Component*> m_RibbonComponents; ///< components that are also ribbon sources
    bool m_WarnedNoCamera = false;
};

} // namespace hh
