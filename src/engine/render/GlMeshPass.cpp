#include "engine/render/GlMeshPass.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/CoarseBuiltinMeshes.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

constexpr float kFlagVertexColours = 1.0f;
constexpr float kFlagUnlit = 2.0f;
/// Below this many pixels across (its bounding sphere, or a round shape's narrowest round extent) a coarse mesh's
/// tiny stand-in shows no different at 720p, and below the second its small one.
constexpr float kTinyPixels = 32.0f;
constexpr float kSmallPixels = 64.0f;
/// A plane narrower than this many metres (a rim left of a cut) shows no fog or sheen across it: a large one that
/// narrow is coarse too.
constexpr float kWidestStrip = 1.0f;
/// Below this many pixels across its round side a bar, ring or capsule shows no roundness: its speck draws it.
constexpr float kSpeckPixels = 16.0f;
/// A caster narrower than this many shadow-map texels leaves a broken line that crawls as it moves, not a shadow.
constexpr float kSmallestShadowTexels = 2.0f;
/// Under this many texels across its round side a caster's shadow shows no roundness: its speck stand-in casts it.
constexpr float kSpeckTexels = 4.0f;
// Pending entries keep a pointer to their material, so the placeholder needs static lifetime and
// not a local in the loop.
const Material kMissingMaterial{{1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, false, true};

} // namespace

Result<std::unique_ptr<GlMeshPass>> GlMeshPass::Create(int shadowTaps, bool coarseMeshes, bool keptShadowCasters) {
    std::unique_ptr<GlMeshPass> pass(new GlMeshPass());
    pass->m_CoarseMeshes = coarseMeshes;
    pass->m_KeptShadowCasters = keptShadowCasters;
    HH_ASSERT(shadowTaps == 1 || shadowTaps == 2 || shadowTaps == 4, "shadow taps must be 1, 2 or 4");
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        const int taps = shadowed ? shadowTaps : 0;
        Result<GlProgram> mesh = GlProgram::Create("mesh", GlShaders::MeshVertex(taps), GlShaders::MeshFragment(taps));
        if (!mesh)
            return mesh.TakeError();
        pass->m_MeshPrograms[shadowed] = std::move(*mesh);
        pass->m_MeshPrograms[shadowed].BindBlock("Frame", 0);
        pass->m_MeshPrograms[shadowed].BindSampler("uShadowMap", 1);
    }
    Result<GlProgram> shadow = GlProgram::Create("shadow", GlShaders::ShadowVertex(), GlShaders::ShadowFragment());
    if (!shadow)
        return shadow.TakeError();
    pass->m_ShadowProgram = std::move(*shadow);
    pass->m_ShadowProgram.BindBlock("Frame", 0);

    glGenVertexArrays(1, &pass->m_Vao);
    glGenBuffers(1, &pass->m_VertexBuffer);
    glGenBuffers(1, &pass->m_IndexBuffer);
    glGenBuffers(1, &pass->m_InstanceBuffer);
    glBindVertexArray(pass->m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, pass->m_VertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, colour)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass->m_IndexBuffer);
    for (GLuint i = 3; i <= 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return pass;
}

GlMeshPass::~GlMeshPass() {
    glDeleteVertexArrays(1, &m_Vao);
    GLuint buffers[] = {m_VertexBuffer, m_IndexBuffer, m_InstanceBuffer};
    glDeleteBuffers(3, buffers);
}

void GlMeshPass::UploadGeometry(const MeshLibrary& library) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    m_Ranges.clear();
    const auto append = [&](const MeshData& mesh) {
        glm::vec3 low(0.0f), high(0.0f);
        if (!mesh.vertices.empty())
            low = high = mesh.vertices[0].position;
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        glm::vec3 centre = (low + high) * 0.5f;
        float radius = 0.0f;
        for (const MeshVertex& v : mesh.vertices)
            radius = std::max(radius, glm::distance(v.position, centre));
        m_Ranges.push_back({static_cast<GLint>(vertices.size()), static_cast<GLsizei>(indices.size()),
                            static_cast<GLsizei>(mesh.indices.size()), centre, radius, (high - low) * 0.5f});
#if defined(__EMSCRIPTEN__)
        // WebGL2 draws take no base vertex: the indices point into the shared buffer themselves.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (uint32_t index : mesh.indices)
            indices.push_back(first + index);
#else
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
#endif
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        return static_cast<MeshId>(m_Ranges.size());
    };
    for (MeshId id = 1; id <= library.Count(); ++id)
        append(*library.Find(id));
    m_Coarse.assign(library.Count(), Coarse{});
    m_ToplessBox = m_CoarseMeshes ? append(ToplessBox()) : MeshId{0};
    if (m_CoarseMeshes)
        for (const CoarseBuiltinMesh& coarse : CoarseBuiltinMeshes())
            m_Coarse[MeshIdOf(coarse.mesh) - 1] = {append(coarse.coarse),
                                                   coarse.small.indices.empty() ? MeshId{0} : append(coarse.small),
                                                   append(coarse.tiny),
                                                   coarse.speck.indices.empty() ? MeshId{0} : append(coarse.speck),
                                                   coarse.largestCoarseSize, coarse.roundAxes,
                                                   coarse.smallBelowPixels > 0.0f ? coarse.smallBelowPixels
                                                                                  : kSmallPixels};
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    m_UploadedVersion = library.Version();
}

float GlMeshPass::Across(const Coarse& coarse, glm::vec3 axisScales, float sphere) {
    if (coarse.roundAxes == glm::vec3(0.0f))
        return sphere;
    // The narrowest round extent: scales on the other axes are lifted out of the minimum.
    const float size = std::max({axisScales.x, axisScales.y, axisScales.z});
    const glm::vec3 masked = axisScales * coarse.roundAxes + (1.0f - coarse.roundAxes) * size;
    return std::min({masked.x, masked.y, masked.z});
}

MeshId GlMeshPass::Drawn(MeshId mesh, glm::vec3 axisScales, float sphere, float pixelsPerMetre) const {
    const Coarse& coarse = m_Coarse[mesh - 1];
    const float size = std::max({axisScales.x, axisScales.y, axisScales.z});
    const bool strip = std::min(axisScales.x, axisScales.z) < kWidestStrip;
    if (coarse.range == 0 || (coarse.largestSize > 0.0f && size > coarse.largestSize && !strip))
        return mesh;
    const float pixels = Across(coarse, axisScales, sphere) * pixelsPerMetre;
    if (pixels < kSpeckPixels && coarse.speck != 0 && coarse.roundAxes != glm::vec3(0.0f))
        return coarse.speck;
    if (pixels < kTinyPixels)
        return coarse.tiny;
    return pixels < coarse.smallBelowPixels && coarse.small != 0 ? coarse.small : coarse.range;
}

MeshId GlMeshPass::ShadowDrawn(MeshId mesh, glm::vec3 axisScales, float sphere, float texelsPerMetre) const {
    const Coarse& coarse = m_Coarse[mesh - 1];
    if (coarse.tiny == 0)
        return mesh;
    return coarse.speck != 0 && Across(coarse, axisScales, sphere) * texelsPerMetre < kSpeckTexels ? coarse.speck
                                                                                                  : coarse.tiny;
}

bool GlMeshPass::ShadowTooSmall(const MeshRange& range, const glm::mat4& world, const glm::mat4& lightViewProj,
                                int mapSize) {
    // The instance's box seen along the light, in clip units (2 = the map's width): the sum of its three half axes
    // as flat segments. Such a shape is narrowest across one of them.
    const glm::mat4 toLight = lightViewProj * world;
    glm::vec2 axes[3];
    for (int axis = 0; axis < 3; ++axis)
        axes[axis] = glm::vec2(toLight[axis]) * range.halfExtents[axis];
    float narrowest = std::numeric_limits<float>::max();
    for (const glm::vec2 along : axes) {
        const float length = glm::length(along);
        if (length < 1e-9f)
            continue;
        const glm::vec2 across = glm::vec2(-along.y, along.x) / length;
        float halfWidth = 0.0f;
        for (const glm::vec2 axis : axes)
            halfWidth += std::abs(glm::dot(axis, across));
        narrowest = std::min(narrowest, halfWidth);
    }
    // A half width in clip units times the map's size is the whole width in texels.
    return narrowest * static_cast<float>(mapSize) < kSmallestShadowTexels;
}

// Sorts the pending entries and packs them into m_Instances, opening a batch whenever the mesh
// changes. With byMesh there is one batch per mesh, ordered by key inside. Without it the key
// alone decides, so meshes A, A, B, A make three batches.
void GlMeshPass::Append(std::vector<Pending>& pending, std::vector<Batch>& batches, bool byMesh) {
    std::stable_sort(pending.begin(), pending.end(), [byMesh](const Pending& a, const Pending& b) {
        if (byMesh && a.mesh != b.mesh)
            return a.mesh < b.mesh;
        return a.key < b.key;
    });
    for (const Pending& p : pending) {
        // A batch covers a contiguous run of m_Instances, so one list must be finished before the
        // next is appended.
        if (batches.empty() || batches.back().mesh != p.mesh)
            batches.push_back({p.mesh, static_cast<int>(m_Instances.size()), 0, p.farEdge});
        ++batches.back().count;
        // The smallest far edge in the batch is kept for the sort of whole batches in Prepare.
        batches.back().nearestFarEdge = std::min(batches.back().nearestFarEdge, p.farEdge);
        const Material& m = *p.material;
        float flags = (m.vertexColours ? kFlagVertexColours : 0.0f) + (m.unlit ? kFlagUnlit : 0.0f);
        m_Instances.push_back({p.instance->world, glm::vec4(m.baseColour, m.alpha), glm::vec4(m.emission, flags)});
    }
}

void GlMeshPass::Prepare(const MeshLibrary& library, const RenderFrame& frame, const glm::mat4& lightViewProj,
                         int shadowMapSize) {
    if (m_UploadedVersion != library.Version())
        UploadGeometry(library);

    const Frustum view = Frustum::FromMatrix(frame.camera.ViewProjection());
    const Frustum light = Frustum::FromMatrix(lightViewProj);
    const glm::vec3 eye = frame.camera.position, forward = frame.camera.Forward();
    // Pixels across per metre across at unit depth.
    const float pixelsPerMetre = static_cast<float>(frame.camera.viewport.y) * 0.5f /
                                 std::tan(glm::radians(frame.camera.verticalFovDegrees) * 0.5f);
    // The light's box is square and orthographic: its first row scales metres across into clip units.
    const float texelsPerMetre =
        static_cast<float>(shadowMapSize) * 0.5f *
        glm::length(glm::vec3(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]));
    m_PendingOpaque.clear();
    m_PendingTransparent.clear();
    m_PendingShadow.clear();
    m_PreviousShadowCasters.swap(m_ShadowCasters);
    m_ShadowCasters.clear();
    // Each instance in view goes to the opaque or transparent list, and those that cast into the shadow map's; a
    // ground plane cut by those above it is seen as its pieces and casts whole; a box whose top a plane covers is seen
    // without its top, and what shows of its top as pieces.
    const auto sort = [&](const MeshInstance& instance, bool inView, bool casts, bool topless) {
        MeshId mesh = instance.mesh;
        const Material* material = &instance.material;
        if (!library.Find(mesh)) {
            if (m_ReportedMissing.insert(mesh).second)
                Log::Error("mesh id {} is not in the mesh library; drawing the magenta placeholder", mesh);
            mesh = MeshIdOf(BuiltinMesh::Box);
            material = &kMissingMaterial;
        }
        const MeshRange& range = m_Ranges[mesh - 1];
        const glm::mat4& w = instance.world;
        glm::vec3 centre = glm::vec3(w * glm::vec4(range.centre, 1.0f));
        const glm::vec3 axisScales{glm::length(glm::vec3(w[0])), glm::length(glm::vec3(w[1])),
                                   glm::length(glm::vec3(w[2]))};
        float radius = range.radius * std::max({axisScales.x, axisScales.y, axisScales.z});
        bool transparent = material->alpha < 1.0f;
        if (inView && view.Intersects(centre, radius)) {
            // Opaque near to far so the depth test rejects hidden fragments early; transparent far to near. With
            // coarse meshes opaque ones go by how far back they reach: of planes stacked on a ground, the small ones
            // on top reach less far and go first, so the rasteriser skips the blocks they hide below.
            float depth = glm::dot(centre - eye, forward);
            const float opaqueKey = m_CoarseMeshes ? depth + radius : depth;
            (transparent ? m_PendingTransparent : m_PendingOpaque)
                .push_back({transparent ? -depth : opaqueKey, depth + radius,
                            topless ? m_ToplessBox
                                    : Drawn(mesh, axisScales, 2.0f * radius, pixelsPerMetre / std::max(depth, 0.1f)),
                            &instance, material});
        }
        if (casts && frame.shadow.enabled && instance.castsShadow && !transparent && light.Intersects(centre, radius) &&
            !(m_CoarseMeshes && ShadowTooSmall(range, w, lightViewProj, shadowMapSize))) {
            const MeshId caster =
                ShadowDrawn(library.ShadowMesh(mesh), axisScales, 2.0f * radius, texelsPerMetre);
            m_PendingShadow.push_back({0.0f, 0.0f, caster, &instance, material});
            m_ShadowCasters.push_back({w, caster});
        }
    };
    if (m_CoarseMeshes)
        m_StackedPlanes.Cut(frame.meshes, frame.camera);
    for (size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& instance = frame.meshes[i];
        const bool cut = m_CoarseMeshes && m_StackedPlanes.Cut(i);
        const bool box = instance.mesh == MeshIdOf(BuiltinMesh::Box);
        sort(instance, !cut || box, true, cut && box);
        if (cut)
            for (const MeshInstance& piece : m_StackedPlanes.Pieces(i))
                sort(piece, true, false, false);
    }
    m_ShadowCastersChanged = m_ShadowCasters != m_PreviousShadowCasters || lightViewProj != m_ShadowLightViewProj ||
                             m_ShadowLibraryVersion != m_UploadedVersion;
    m_KeptShadowMapRedrawn = false;
    if (m_KeptShadowCasters && frame.shadow.enabled) {
        m_StillCasters.Update(m_ShadowCasters, m_KeptShadowMapLost || lightViewProj != m_ShadowLightViewProj ||
                                                   m_ShadowLibraryVersion != m_UploadedVersion);
        m_KeptShadowMapLost = false;
        m_KeptShadowMapRedrawn = m_StillCasters.RedrawKept();
        m_PendingKeptShadow.clear();
        // Both lists are in the casters' order, so the index names the same one.
        size_t moving = 0;
        for (size_t i = 0; i < m_PendingShadow.size(); ++i) {
            if (!m_StillCasters.Kept(i))
                m_PendingShadow[moving++] = m_PendingShadow[i];
            else if (m_KeptShadowMapRedrawn)
                m_PendingKeptShadow.push_back(m_PendingShadow[i]);
        }
        m_PendingShadow.resize(moving);
    } else if (m_KeptShadowCasters) {
        m_KeptShadowMapLost = true;
    }
    m_ShadowLightViewProj = lightViewProj;
    m_ShadowLibraryVersion = m_UploadedVersion;

    m_Instances.clear();
    m_Opaque.clear();
    m_Transparent.clear();
    m_Shadow.clear();
    m_KeptShadow.clear();
    Append(m_PendingOpaque, m_Opaque, true);
    // Whole batches near to far too, by how far back each reaches: a ground that spans the view goes after what
    // stands on it, so the depth test spares the pixels they cover.
    std::stable_sort(m_Opaque.begin(), m_Opaque.end(),
                     [](const Batch& a, const Batch& b) { return a.nearestFarEdge < b.nearestFarEdge; });
    Append(m_PendingTransparent, m_Transparent, false);
    Append(m_PendingShadow, m_Shadow, true);
    if (m_KeptShadowMapRedrawn)
        Append(m_PendingKeptShadow, m_KeptShadow, true);

    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(GpuInstance)), nullptr,
                 GL_STREAM_DRAW);
    // Nothing to upload is no call: WebGL2 reads a length of 0 as "to the end of the source", all of the heap.
    if (!m_Instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(GpuInstance)),
                        m_Instances.data());
}

void GlMeshPass::Draw(const Batch& batch, RenderStats& stats) {
    // GL 3.3 has no base instance: point the per-instance attributes at the batch instead.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    auto base = static_cast<size_t>(batch.firstInstance) * sizeof(GpuInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          reinterpret_cast<void*>(base + offsetof(GpuInstance, base)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                          reinterpret_cast<void*>(base + offsetof(GpuInstance, emission)));
    const MeshRange& range = m_Ranges[batch.mesh - 1];
#if defined(__EMSCRIPTEN__)
    glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * 4), batch.count);
#else
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * 4), batch.count,
                                      range.baseVertex);
#endif
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(range.indexCount / 3) * batch.count;
}

// Draws into whatever depth target is bound, using the batches culled against the light and not
// those for the camera.
void GlMeshPass::DrawShadowCasters(RenderStats& stats) {
    m_ShadowProgram.Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Shadow)
        Draw(batch, stats);
}

void GlMeshPass::DrawKeptShadowCasters(RenderStats& stats) {
    m_ShadowProgram.Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_KeptShadow)
        Draw(batch, stats);
}

// With shadows true, the shadow map has to be bound to unit 1 first.
void GlMeshPass::DrawOpaque(bool shadows, RenderStats& stats) {
    m_MeshPrograms[shadows ? 1 : 0].Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Opaque)
        Draw(batch, stats);
}

// The list is walked in order because it runs far to near. It is best drawn after the opaque
// meshes, so that they show through. An empty list leaves the GL state untouched.
void GlMeshPass::DrawTransparent(bool shadows, RenderStats& stats) {
    if (m_Transparent.empty())
        return;
    m_MeshPrograms[shadows ? 1 : 0].Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Transparent)
        Draw(batch, stats);
}

} // namespace hh
