// A stress frame at 1280x720 offscreen: what a busy level costs on the software rasteriser.
// Run with LP_NUM_THREADS=2 to match the machines the game is measured on.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Display.h"
#include "engine/render/GalleryFrame.h"
#include "engine/render/GlRenderer.h"

namespace hh {
namespace {

glm::mat4 Place(glm::vec3 p, glm::vec3 s, float yaw = 0.0f) {
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), p), yaw, glm::vec3(0, 1, 0)), s);
}

Material Colour(float r, float g, float b) {
    Material m;
    m.baseColour = {r, g, b};
    return m;
}

/// A character-sized stack of primitives: body, head, limbs, like the humanoid.
void AddHumanoid(RenderFrame& frame, glm::vec3 at) {
    Material skin = Colour(1.0f, 0.8f, 0.65f), shirt = Colour(0.3f, 0.6f, 1.0f), pants = Colour(0.25f, 0.25f, 0.4f);
    frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule), Place(at + glm::vec3(0, 1.2f, 0), {0.5f, 0.35f, 0.35f}), shirt);
    frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), Place(at + glm::vec3(0, 1.75f, 0), glm::vec3(0.4f)), skin);
    for (float side : {-1.0f, 1.0f}) {
        frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule), Place(at + glm::vec3(side * 0.35f, 1.25f, 0), {0.14f, 0.2f, 0.14f}), shirt);
        frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule), Place(at + glm::vec3(side * 0.38f, 0.95f, 0), {0.12f, 0.18f, 0.12f}), skin);
        frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), Place(at + glm::vec3(side * 0.4f, 0.72f, 0), glm::vec3(0.14f)), skin);
        frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule), Place(at + glm::vec3(side * 0.13f, 0.6f, 0), {0.16f, 0.22f, 0.16f}), pants);
        frame.AddMesh(MeshIdOf(BuiltinMesh::Capsule), Place(at + glm::vec3(side * 0.13f, 0.25f, 0), {0.14f, 0.2f, 0.14f}), pants);
        frame.AddMesh(MeshIdOf(BuiltinMesh::RoundedBox), Place(at + glm::vec3(side * 0.13f, 0.05f, 0.05f), {0.16f, 0.1f, 0.26f}), pants);
    }
    frame.AddMesh(MeshIdOf(BuiltinMesh::Sphere), Place(at + glm::vec3(0.08f, 1.8f, 0.18f), glm::vec3(0.06f)), pants);
}

void BuildStressFrame(RenderFrame& frame, glm::ivec2 viewport) {
    frame.Clear();
    frame.camera = Camera::LookAt({0, 14, 16}, {0, 0, 0}, viewport, 45.0f);
    frame.shadow.halfExtent = 16.0f;
    frame.AddMesh(MeshIdOf(BuiltinMesh::Plane), Place({0, 0, 0}, {80, 1, 80}), Colour(0.56f, 0.83f, 0.5f), false);
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 20) * 1.6f - 15.0f, z = static_cast<float>(i / 20) * 1.6f - 12.0f;
        frame.AddMesh(i % 3 ? MeshIdOf(BuiltinMesh::Box) : MeshIdOf(BuiltinMesh::RoundedBox),
                      Place({x, 0.4f, z}, glm::vec3(0.8f), i * 0.3f), Colour(0.9f, 0.4f + (i % 5) * 0.1f, 0.3f));
    }
    for (int h = 0; h < 3; ++h)
        AddHumanoid(frame, {-4.0f + h * 4.0f, 0.8f, 4.0f});
    std::vector<glm::vec3> points(12);
    for (int c = 0; c < 60; ++c) {
        glm::vec3 a{static_cast<float>(c % 10) * 3.0f - 14.0f, 1.0f, static_cast<float>(c / 10) * 4.0f - 11.0f};
        for (int i = 0; i < 12; ++i) {
            float t = static_cast<float>(i) / 11.0f;
            points[i] = a + glm::vec3(2.5f * t, -0.6f * 4.0f * t * (1 - t), 1.2f * t);
        }
        frame.AddRibbon(points, 0.08f, {0.25f, 0.28f, 0.4f, 1.0f});
    }
    DrawList2D& hud = frame.overlay;
    for (int i = 0; i < 40; ++i) {
        Paint2D paint;
        paint.colour = {1, 1, 1, 0.85f};
        paint.cornerRadius = 10.0f;
        paint.borderWidth = i % 2 ? 2.0f : 0.0f;
        paint.fill = {i % 4 == 0 ? FillMethod::Horizontal : FillMethod::None, 0.6f, false};
        hud.AddRect({20.0f + (i % 10) * 120.0f, 20.0f + (i / 10) * 60.0f, 100.0f, 44.0f}, paint);
    }
}

void RunFrames(benchmark::State& state, int samples) {
    DisplayConfig config;
    config.mode = DisplayMode::Offscreen;
    config.size = {1280, 720};
    config.samples = samples;
    Result<std::unique_ptr<Display>> display = Display::Create(config);
    if (!display) {
        state.SkipWithError(display.ErrorMessage().c_str());
        return;
    }
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create();
    if (!renderer) {
        state.SkipWithError(renderer.ErrorMessage().c_str());
        return;
    }
    (*renderer)->SetTarget((*display)->Framebuffer());
    RenderFrame frame;
    BuildStressFrame(frame, (*display)->DrawableSize());
    int mode = static_cast<int>(state.range(1));
    if (mode == 1) frame.shadow.enabled = false;
    if (mode == 2) frame.overlay.Clear();
    if (mode == 3) { frame.ribbons.clear(); }
    if (mode == 4) { frame.meshes.resize(1); }
    if (mode == 5) { frame.meshes.erase(std::remove_if(frame.meshes.begin(), frame.meshes.end(), [](auto& m){return m.mesh==MeshIdOf(BuiltinMesh::RoundedBox);}), frame.meshes.end()); }
    if (mode == 7) { frame.meshes.clear(); frame.ribbons.clear(); frame.overlay.Clear(); frame.shadow.enabled=false; }
    if (mode == 6) { frame.meshes.clear(); frame.ribbons.clear(); frame.overlay.Clear(); }
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        (*renderer)->Render(frame);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    const RenderStats& stats = (*renderer)->Stats();
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    renderer->reset();
}

void BM_StressFrame(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_StressFrame)->ArgsProduct({{1}, {0,4}})->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_GalleryFrame(benchmark::State& state) {
    DisplayConfig config;
    config.mode = DisplayMode::Offscreen;
    config.size = {1280, 720};
    config.samples = 4;
    Result<std::unique_ptr<Display>> display = Display::Create(config);
    if (!display) {
        state.SkipWithError(display.ErrorMessage().c_str());
        return;
    }
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create();
    if (!renderer) {
        state.SkipWithError(renderer.ErrorMessage().c_str());
        return;
    }
    (*renderer)->SetTarget((*display)->Framebuffer());
    RenderFrame frame;
    BuildGalleryFrame(frame, {1280, 720});
    for (auto _ : state) {
        (*renderer)->Render(frame);
        glFinish();
    }
    state.counters["draw_calls"] = (*renderer)->Stats().drawCalls;
    renderer->reset();
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
