#include "engine/render/GlMeshPass.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/ColourSpace.h"
#include "engine/render/GlShaderSources.h"

namespace hh {
namespace {

constexpr float kFlagVertexColours = 1.0f;
constexpr float kFlagUnlit = 2.0f;
const Material kMissingMaterial{{1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, 1.0f, false, true};

} // namespace

Result<std::unique_ptr<GlMeshPass>> GlMeshPass::Create() {
    std::unique_ptr<GlMeshPass> pass(new GlMeshPass());
    Result<GlProgram> mesh = GlProgram::Create("mesh", GlShaders::MeshVertex(), GlShaders::MeshFragment());
    if (!mesh)
        return mesh.TakeError();
    Result<GlProgram> shadow = GlProgram::Create("shadow", GlShaders::ShadowVertex(), GlShaders::ShadowFragment());
    if (!shadow)
        return shadow.TakeError();
    pass->m_MeshProgram = std::move(*mesh);
    pass->m_ShadowProgram = std::move(*shadow);
    pass->m_MeshProgram.BindBlock("Frame", 0);
    pass->m_MeshProgram.BindSampler("uShadowMap", 1);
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
    for (MeshId id = 1; id <= library.Count(); ++id) {
        const MeshData& mesh = *library.Find(id);
        m_Ranges.push_back({static_cast<GLint>(vertices.size()), static_cast<GLsizei>(indices.size()),
                            static_cast<GLsizei>(mesh.indices.size())});
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        indices.insert(indices.end(), mesh.indices.begin(), mesh.indices.end());
    }
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    m_UploadedVersion = library.Version();
}

void GlMeshPass::Prepare(const MeshLibrary& library, const RenderFrame& frame) {
    if (m_UploadedVersion != library.Version())
        UploadGeometry(library);

    // Opaque: by mesh, shadow casters first within a mesh. Transparent: far to near.
    const glm::vec3 eye = frame.camera.position;
    std::vector<uint32_t> opaque, transparent;
    for (uint32_t i = 0; i < frame.meshes.size(); ++i)
        (frame.meshes[i].material.alpha < 1.0f ? transparent : opaque).push_back(i);
    auto meshOf = [&](uint32_t i) {
        MeshId id = frame.meshes[i].mesh;
        return library.Find(id) ? id : MeshIdOf(BuiltinMesh::Box);
    };
    std::stable_sort(opaque.begin(), opaque.end(), [&](uint32_t a, uint32_t b) {
        MeshId ma = meshOf(a), mb = meshOf(b);
        if (ma != mb)
            return ma < mb;
        return frame.meshes[a].castsShadow > frame.meshes[b].castsShadow;
    });
    auto depth = [&](uint32_t i) { return glm::distance(glm::vec3(frame.meshes[i].world[3]), eye); };
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](uint32_t a, uint32_t b) { return depth(a) > depth(b); });

    m_Instances.clear();
    m_Opaque.clear();
    m_Transparent.clear();
    auto append = [&](const std::vector<uint32_t>& order, std::vector<Batch>& batches, bool countCasters) {
        for (uint32_t i : order) {
            const MeshInstance& instance = frame.meshes[i];
            const Material* material = &instance.material;
            if (!library.Find(instance.mesh)) {
                if (m_ReportedMissing.insert(instance.mesh).second)
                    Log::Error("mesh id {} is not in the mesh library; drawing the magenta placeholder", instance.mesh);
                material = &kMissingMaterial;
            }
            MeshId mesh = meshOf(i);
            if (batches.empty() || batches.back().mesh != mesh)
                batches.push_back({mesh, static_cast<int>(m_Instances.size()), 0, 0});
            Batch& batch = batches.back();
            ++batch.count;
            if (countCasters && instance.castsShadow)
                ++batch.shadowCasters;
            float flags = (material->vertexColours ? kFlagVertexColours : 0.0f) + (material->unlit ? kFlagUnlit : 0.0f);
            m_Instances.push_back({instance.world, glm::vec4(SrgbToLinear(material->baseColour), material->alpha),
                                   glm::vec4(SrgbToLinear(material->emission), flags)});
        }
    };
    append(opaque, m_Opaque, true);
    append(transparent, m_Transparent, false);

    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(GpuInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(GpuInstance)),
                    m_Instances.data());
}

void GlMeshPass::Draw(const Batch& batch, int count, RenderStats& stats) {
    if (count == 0)
        return;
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
    glDrawElementsInstancedBaseVertex(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                      reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * 4), count,
                                      range.baseVertex);
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(range.indexCount / 3) * count;
}

void GlMeshPass::DrawShadowCasters(RenderStats& stats) {
    m_ShadowProgram.Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Opaque)
        Draw(batch, batch.shadowCasters, stats);
}

void GlMeshPass::DrawOpaque(RenderStats& stats) {
    m_MeshProgram.Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Opaque)
        Draw(batch, batch.count, stats);
}

void GlMeshPass::DrawTransparent(RenderStats& stats) {
    if (m_Transparent.empty())
        return;
    m_MeshProgram.Use();
    glBindVertexArray(m_Vao);
    for (const Batch& batch : m_Transparent)
        Draw(batch, batch.count, stats);
}

} // namespace hh
