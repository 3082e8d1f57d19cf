/*
 * Caches raw pointers to a world's render components by type and turns the ones currently shown
 * into the contents of a RenderFrame. MainCamera, ActiveEnvironment and BuildFrame all go through
 * RescanIfStale first, which walks the object tree again when the tracker's generation has
 * changed, so pointers to destroyed components are dropped before use. Visibility is not cached
 * but tested at each use. BuildFrame settles the camera, then the environment and shadow focus,
 * and only then appends meshes, labels, particles and ribbons.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/HumanoidModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponentTracker.h"
#include "engine/render/RibbonSource.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"

namespace hh {
namespace {

// The destroyed check matters because an object can be marked destroyed while its components still
// sit in the cached lists.
bool Shown(const Component& component) {
    const GameObject& owner = component.Owner();
    return owner.ActiveInHierarchy() && !owner.IsDestroyed();
}

// Overload resolution prefers this one for types derived from Behaviour, so their own enabled
// state counts as well as the owner's.
bool Shown(const Behaviour& behaviour) { return behaviour.IsActiveAndEnabled() && !behaviour.Owner().IsDestroyed(); }

// Matches derived types too, and a component that fits several lists is added to each of them.
template <class T>
void Keep(Component* component, std::vector<T*>& list) {
    if (auto* typed = dynamic_cast<T*>(component))
        list.push_back(typed);
}

} // namespace

SceneRenderer::SceneRenderer(World& world, Renderer& renderer, const std::filesystem::path& assetRoot,
                             FontBakes* bakes)
    : m_World(world), m_Fonts(renderer, WorldFontCache::FolderUnder(assetRoot), bakes) {}

void SceneRenderer::RescanIfStale() {
    const uint64_t generation = RenderComponentTracker::Generation();
    if (generation == m_ScannedGeneration)
        return;
    // Only the lists filled by Collect are emptied below; m_RibbonSources belongs to the callers
    // who registered there and survives a rescan.
    m_ScannedGeneration = generation;
    m_Meshes.clear();
    m_Cameras.clear();
    m_Environments.clear();
    m_Humanoids.clear();
    m_Labels.clear();
    m_Emitters.clear();
    m_RibbonComponents.clear();
    // Inactive objects are kept too: activation does not create components, so it needs no rescan.
    for (GameObject* root : m_World.Roots())
        Collect(*root);
}

void SceneRenderer::Collect(GameObject& object) {
    // Returning here leaves out the whole subtree, not just this object's own components.
    if (object.IsDestroyed())
        return;
    // An object's components are stored before those of its children, and this order decides which
    // camera or environment counts as the first.
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        Keep(c, m_Meshes);
        Keep(c, m_Cameras);
        Keep(c, m_Environments);
        Keep(c, m_Humanoids);
        Keep(c, m_Labels);
        Keep(c, m_Emitters);
        // Kept as Component pointers because Shown needs the owner, which RibbonSource alone does
        // not give; BuildFrame casts back when it draws.
        if (dynamic_cast<RibbonSource*>(c))
            m_RibbonComponents.push_back(c);
    }
    for (Transform* child : object.GetTransform().Children())
        Collect(child->Owner());
}

SceneCamera* SceneRenderer::MainCamera() {
    RescanIfStale();
    SceneCamera* first = nullptr;
    for (SceneCamera* camera : m_Cameras) {
        // With A active but unmarked, B marked main but inactive and C active and marked, C is
        // returned; without C the result is A.
        if (!Shown(*camera))
            continue;
        if (camera->IsMain())
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

bool SceneRenderer::HasSomethingToDraw() const {
    const auto anyShown = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto* c) { return Shown(*c); });
    };
    return anyShown(m_Meshes) || anyShown(m_Humanoids) || anyShown(m_Labels) || anyShown(m_Emitters);
}

Environment* SceneRenderer::ActiveEnvironment() {
    RescanIfStale();
    for (Environment* environment : m_Environments)
        if (Shown(*environment))
            return environment;
    return nullptr;
}

void SceneRenderer::AddRibbonSource(RibbonSource& source) {
    // Adding a source twice keeps one entry, so its ribbons are not appended twice and a single
    // removal is enough.
    if (std::find(m_RibbonSources.begin(), m_RibbonSources.end(), &source) == m_RibbonSources.end())
        m_RibbonSources.push_back(&source);
}

void SceneRenderer::RemoveRibbonSource(RibbonSource& source) {
    // Does nothing when the source was never added.
    m_RibbonSources.erase(std::remove(m_RibbonSources.begin(), m_RibbonSources.end(), &source),
                          m_RibbonSources.end());
}

void SceneRenderer::BuildFrame(glm::ivec2 viewport, RenderFrame& frame) {
    RescanIfStale();
    frame.Clear();

    const SceneCamera* camera = MainCamera();
    if (camera) {
        frame.camera = camera->ToCamera(viewport);
        // Rearms the warning, so losing the camera later is logged once more rather than on every
        // frame without one.
        m_WarnedNoCamera = false;
    } else if (HasSomethingToDraw()) {
        // Before a scene is loaded (the boot's first frames) nothing is drawn and no camera is expected.
        if (!m_WarnedNoCamera)
            Log::Warn("the scene has no active Camera component; drawing from the default view");
        m_WarnedNoCamera = true;
        frame.camera = Camera{};
        frame.camera.viewport = viewport;
    } else {
        frame.camera = Camera{};
        frame.camera.viewport = viewport;
    }

    const Environment* environment = ActiveEnvironment();
    if (environment) {
        environment->Apply(frame);
    } else {
        frame.sun = {};
        frame.ambient = {};
        frame.sky = {};
        frame.fog = {};
        frame.shadow = {};
    }
    // The shadow box follows the named object, else what the camera looks at.
    const GameObject* focus = nullptr;
    if (environment && !environment->ShadowFocusPath().empty())
        focus = m_World.Find(environment->ShadowFocusPath());
    // Set after the environment step, since resetting frame.shadow there would wipe the focus. A
    // named object that is not found or is inactive gives way to the camera's look point, and
    // without a camera to the world origin.
    if (focus && focus->ActiveInHierarchy())
        frame.shadow.focus = focus->GetTransform().Position();
    else
        frame.shadow.focus = camera ? camera->LookPoint() : glm::vec3(0.0f);

    for (const MeshRenderer* mesh : m_Meshes) {
        // The mesh's own switch is tested separately from its owner's state.
        if (!mesh->Enabled() || !Shown(*mesh))
            continue;
        frame.meshes.push_back({mesh->Mesh(), mesh->Owner().GetTransform().LocalToWorld(), mesh->GetMaterial(),
                                mesh->CastsShadow()});
    }
    for (HumanoidModel* humanoid : m_Humanoids)
        if (Shown(*humanoid))
            humanoid->AppendMeshes(frame.meshes);
    AddLabels(frame);
    for (const ParticleEmitter* emitter : m_Emitters)
        if (Shown(*emitter))
            emitter->AppendSprites(frame.particles);
    for (Component* component : m_RibbonComponents)
        if (Shown(*component))
            dynamic_cast<RibbonSource&>(*component).AppendRibbons(frame);
    // A registered source that is also a collected component was handled by the loop above, so it
    // is skipped here, even when hidden. The cast comes before the comparison because the two base
    // pointers of one object can differ in address. Other registered sources have no owner to test
    // and are always asked for ribbons.
    for (RibbonSource* source : m_RibbonSources)
        if (std::none_of(m_RibbonComponents.begin(), m_RibbonComponents.end(),
                         [source](Component* c) { return dynamic_cast<RibbonSource*>(c) == source; }))
            source->AppendRibbons(frame);
}

void SceneRenderer::AddLabels(RenderFrame& frame) {
    for (WorldLabel* label : m_Labels) {
        if (!Shown(*label) || label->Text().empty())
            continue;
        const WorldFontCache::Font* font = m_Fonts.Find(label->Font());
        // A label whose font cannot be found is left out, and the remaining labels still draw.
        if (!font)
            continue;
        const std::vector<SdfGlyphQuad>& glyphs = label->Glyphs(font->atlas, m_Layout);
        frame.AddWorldText(label->Anchor(), label->EmHeight(), font->texture, glyphs, font->sdf, label->Style(),
                           label->OverScene());
    }
}

} // namespace hh
