#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Result.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/StackedPlanes.h"
#include "engine/render/StillShadowCasters.h"

namespace hh {

/// Mesh instances: geometry of every library mesh in one buffer, instances grouped into one instanced draw per
/// mesh for the shadow map and the opaque pass, transparent ones sorted back to front.
class GlMeshPass {
public:
    /// `coarseMeshes` draws the round built-ins (and small planes) with fewer triangles, casts their shadows with the
    /// fewest, and casts none from what is under two shadow-map texels across. `keptShadowCasters` sorts casters into
    /// the still ones, drawn into a kept map only when it must be drawn anew, and those drawn each frame over it.
    static Result<std::unique_ptr<GlMeshPass>> Create(int shadowTaps, bool coarseMeshes = false,
                                                      bool keptShadowCasters = false);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    /// Uploads new meshes and this frame's instances: those in view for colour, those in the light's box for
    /// the shadow map (`shadowMapSize` texels across).
    void Prepare(const MeshLibrary& library, const RenderFrame& frame, const glm::mat4& lightViewProj,
                 int shadowMapSize);
    /// The casters drawn each frame: all of them, or with kept shadow casters those not in the kept map.
    void DrawShadowCasters(RenderStats& stats);
    /// Whether this frame's shadow casters or light box differ from the frame prepared before it.
    bool ShadowCastersChanged() const { return m_ShadowCastersChanged; }
    bool KeepsShadowCasters() const { return m_KeptShadowCasters; }
    /// Whether the kept map must be drawn this frame (from DrawKeptShadowCasters) before the others go over it.
    bool KeptShadowMapRedrawn() const { return m_KeptShadowMapRedrawn; }
    void DrawKeptShadowCasters(RenderStats& stats);
    /// `shadows` false uses a program that skips the shadow lookup.
    void DrawOpaque(bool shadows, RenderStats& stats);
    void DrawTransparent(bool shadows, RenderStats& stats);

private:
    GlMeshPass() = default;

    struct GpuInstance {
        glm::mat4 world;
        glm::vec4 base;     // rgb, alpha
        glm::vec4 emission; // rgb, flags
    };
    struct MeshRange {
        GLint baseVertex;
        GLsizei firstIndex;
        GLsizei indexCount;
        glm::vec3 centre; // bounding sphere, and box
        float radius;
        glm::vec3 halfExtents;
    };
    struct Coarse {
        MeshId range = 0; // 0: drawn as it is
        MeshId small = 0; // 0: none between `range` and `tiny`
        MeshId tiny = 0;
        MeshId speck = 0; // 0: the tiny one
        float largestSize = 0.0f;
        glm::vec3 roundAxes{0.0f};
        float smallBelowPixels = 0.0f;
    };
    struct Batch {
        MeshId mesh;
        int firstInstance;
        int count;
        float nearestFarEdge; // of its instances' bounding spheres, along the view
    };
    struct Pending {
        float key; // sort order within a mesh
        float farEdge;
        MeshId mesh;
        const MeshInstance* instance;
        const Material* material;
    };

    void UploadGeometry(const MeshLibrary& library);
    /// The range drawn for `mesh` on an instance with these axis scales whose bounding sphere is `sphere` metres
    /// across, at `pixelsPerMetre` on screen (or in the shadow map) where it stands.
    MeshId Drawn(MeshId mesh, glm::vec3 axisScales, float sphere, float pixelsPerMetre) const;
    /// The range drawn into the shadow map: with coarse meshes the tiny stand-in, whose facets are finer than the
    /// small map's texels, or under a few texels across (at `texelsPerMetre`) the speck.
    MeshId ShadowDrawn(MeshId mesh, glm::vec3 axisScales, float sphere, float texelsPerMetre) const;
    /// Metres across what shows of the shape: a round one's narrowest round extent, else its bounding sphere.
    static float Across(const Coarse& coarse, glm::vec3 axisScales, float sphere);
    /// Whether an instance's shadow is under two texels across in the map of `lightViewProj` (`mapSize` texels).
    static bool ShadowTooSmall(const MeshRange& range, const glm::mat4& world, const glm::mat4& lightViewProj,
                               int mapSize);
    void Append(std::vector<Pending>& pending, std::vector<Batch>& batches, bool byMesh);
    void Draw(const Batch& batch, RenderStats& stats);

    GlProgram m_MeshPrograms[2]; // without, with the shadow lookup
    GlProgram m_ShadowProgram;
    GLuint m_Vao = 0;
    GLuint m_VertexBuffer = 0;
    GLuint m_IndexBuffer = 0;
    GLuint m_InstanceBuffer = 0;
    uint64_t m_UploadedVersion = 0;
    std::vector<MeshRange> m_Ranges; // index = id - 1; coarse stand-ins follow the library's meshes
    bool m_CoarseMeshes = false;
    std::vector<Coarse> m_Coarse; // index = library id - 1
    StackedPlanes m_StackedPlanes; // with coarse meshes
    MeshId m_ToplessBox = 0;       // with coarse meshes

    std::vector<GpuInstance> m_Instances;
    std::vector<Batch> m_Opaque;
    std::vector<Batch> m_Transparent;
    std::vector<Batch> m_Shadow;
    std::vector<Pending> m_PendingOpaque;
    std::vector<Pending> m_PendingTransparent;
    std::vector<Pending> m_PendingShadow;
    using ShadowCaster = StillShadowCasters::Caster;
    std::vector<ShadowCaster> m_ShadowCasters;
    std::vector<ShadowCaster> m_PreviousShadowCasters;
    glm::mat4 m_ShadowLightViewProj{0.0f};
    uint64_t m_ShadowLibraryVersion = 0;
    bool m_ShadowCastersChanged = true;
    bool m_KeptShadowCasters = false;
    StillShadowCasters m_StillCasters;
    bool m_KeptShadowMapLost = true; // a frame without shadows sorted no casters
    bool m_KeptShadowMapRedrawn = false;
    std::vector<Batch> m_KeptShadow;
    std::vector<Pending> m_PendingKeptShadow;
    std::unordered_set<MeshId> m_ReportedMissing;
};

} // namespace hh
