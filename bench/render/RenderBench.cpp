// A stress frame at 1280x720 offscreen: what a busy level costs on the software rasteriser.
// Run with LP_NUM_THREADS=2 to match the machines the game is measured on.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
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

/// A stand-in SDF atlas: a row of 16 round "glyphs", so text costs what text costs without a font.
std::vector<uint8_t> DiscAtlas(int cell, int cells) {
    std::vector<uint8_t> pixels(static_cast<size_t>(cell) * static_cast<size_t>(cells) * static_cast<size_t>(cell));
    for (int c = 0; c < cells; ++c)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                float d = static_cast<float>(cell) * 0.35f - std::hypot(static_cast<float>(x) + 0.5f - static_cast<float>(cell) * 0.5f, static_cast<float>(y) + 0.5f - static_cast<float>(cell) * 0.5f);
                pixels[static_cast<size_t>((y * cells + c) * cell + x)] =
                    static_cast<uint8_t>(std::clamp(128.0f + d * 16.0f, 0.0f, 255.0f));
            }
    return pixels;
}

void BuildStressFrame(RenderFrame& frame, glm::ivec2 viewport, TextureId font) {
    frame.Clear();
    frame.camera = Camera::LookAt({0, 14, 16}, {0, 0, 0}, viewport, 45.0f);
    frame.shadow.halfExtent = 16.0f;
    frame.AddMesh(MeshIdOf(BuiltinMesh::Plane), Place({0, 0, 0}, {80, 1, 80}), Colour(0.56f, 0.83f, 0.5f), false);
    for (int i = 0; i < 300; ++i) {
        float x = static_cast<float>(i % 20) * 1.6f - 15.0f, z = static_cast<float>(i / 20) * 1.6f - 12.0f;
        frame.AddMesh(i % 3 ? MeshIdOf(BuiltinMesh::Box) : MeshIdOf(BuiltinMesh::RoundedBox),
                      Place({x, 0.4f, z}, glm::vec3(0.8f), static_cast<float>(i) * 0.3f), Colour(0.9f, 0.4f + static_cast<float>(i % 5) * 0.1f, 0.3f));
    }
    for (int h = 0; h < 3; ++h)
        AddHumanoid(frame, {-4.0f + static_cast<float>(h) * 4.0f, 0.8f, 4.0f});
    std::vector<glm::vec3> points(12);
    for (int c = 0; c < 60; ++c) {
        glm::vec3 a{static_cast<float>(c % 10) * 3.0f - 14.0f, 1.0f, static_cast<float>(c / 10) * 4.0f - 11.0f};
        for (size_t i = 0; i < 12; ++i) {
            float t = static_cast<float>(i) / 11.0f;
            points[i] = a + glm::vec3(2.5f * t, -0.6f * 4.0f * t * (1 - t), 1.2f * t);
        }
        frame.AddRibbon(points, 0.08f, {0.25f, 0.28f, 0.4f, 1.0f});
    }
    DrawList2D& hud = frame.overlay;
    for (int i = 0; i < 32; ++i) {
        Paint2D paint;
        paint.colour = {1, 1, 1, 0.85f};
        paint.cornerRadius = 10.0f;
        paint.borderWidth = i % 2 ? 2.0f : 0.0f;
        paint.fill = {i % 4 == 0 ? FillMethod::Horizontal : FillMethod::None, 0.6f, false};
        hud.AddRect({20.0f + static_cast<float>(i % 10) * 120.0f, 20.0f + static_cast<float>(i / 10) * 60.0f, 100.0f, 44.0f}, paint);
    }
    // Eight runs of twelve glyphs with outline and shadow, as labels and counters.
    std::vector<SdfGlyphQuad> glyphs;
    for (int glyph = 0; glyph < 12; ++glyph) {
        const auto g = static_cast<float>(glyph);
        glyphs.push_back({{g * 18.0f, 0.0f}, {g * 18.0f + 22.0f, 28.0f}, {g / 16.0f, 0.0f}, {(g + 1) / 16.0f, 1.0f}});
    }
    SdfTextStyle style;
    style.outlineWidth = 2.0f;
    style.shadowOffset = {1.0f, 2.0f};
    for (int run = 0; run < 8; ++run)
        hud.AddGlyphs(font, glyphs, {40.0f + static_cast<float>(run % 4) * 300.0f, 560.0f + static_cast<float>(run / 4) * 60.0f}, SdfAtlasParams{128, 16, 28},
                      style);
}

/// An offscreen display and a GL renderer for one benchmark; empty (with the reason) when there is no GL 3.3.
struct Target {
    std::unique_ptr<Display> display;
    std::unique_ptr<GlRenderer> renderer;
};

Target Open(benchmark::State& state, int samples, const GlRendererConfig& config) {
    DisplayConfig displayConfig;
    displayConfig.mode = DisplayMode::Offscreen;
    displayConfig.size = {1280, 720};
    displayConfig.samples = samples;
    Result<std::unique_ptr<Display>> display = Display::Create(displayConfig);
    if (!display) {
        state.SkipWithError(display.ErrorMessage().c_str());
        return {};
    }
    Result<std::unique_ptr<GlRenderer>> renderer = GlRenderer::Create(config);
    if (!renderer) {
        state.SkipWithError(renderer.ErrorMessage().c_str());
        return {};
    }
    (*renderer)->SetTarget((*display)->Framebuffer());
    return {std::move(*display), std::move(*renderer)};
}

double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

/// Renders the frame until the benchmark has enough, each frame waited for; reports the median, the CPU time of
/// every thread per frame (the rasteriser's threads included: steadier than wall time on a shared machine) and the
/// cost.
void RunFrames(benchmark::State& state, Target& target, const RenderFrame& frame) {
    std::vector<double> times;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        target.renderer->Render(frame);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpuPerFrame = (ProcessCpuMs() - cpuStart) / static_cast<double>(times.size());
    std::sort(times.begin(), times.end());
    const RenderStats& stats = target.renderer->Stats();
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["cpu_ms"] = cpuPerFrame;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    target.renderer.reset(); // before its context goes
}

void BM_StressFrame(benchmark::State& state) {
    GlRendererConfig config;
    config.shadowTaps = std::max(static_cast<int>(state.range(0)), 1);
    config.sceneScale = static_cast<float>(state.range(2)) / 100.0f;
    config.shadowMapSize = static_cast<int>(state.range(3));
    Target target = Open(state, static_cast<int>(state.range(1)), config);
    if (!target.renderer)
        return;
    constexpr int kCell = 32;
    std::vector<uint8_t> atlas = DiscAtlas(kCell, 16);
    TextureId font = target.renderer->CreateTextureR8(kCell * 16, kCell, atlas);
    RenderFrame frame;
    BuildStressFrame(frame, target.display->DrawableSize(), font);
    frame.shadow.enabled = state.range(0) > 0;
    RunFrames(state, target, frame);
}
// Shadow taps 0 turns shadows off; the scene scale is in percent; map is the shadow map's size. taps 1 msaa 1 is the
// fast quality a window gets on a CPU rasteriser (the one held to 16.7 ms); taps 2 msaa 4 is the high quality of
// GPUs and screenshots.
BENCHMARK(BM_StressFrame)
    ->ArgNames({"taps", "msaa", "scale", "map"})
    ->Args({0, 1, 100, 1024})
    ->Args({1, 1, 100, 1024})
    ->Args({2, 1, 100, 1024})
    ->Args({4, 1, 100, 1024})
    ->Args({2, 4, 100, 1024})
    ->Args({2, 1, 100, 2048})
    ->Args({2, 4, 100, 2048})
    ->Args({2, 1, 75, 1024})
    ->Args({2, 4, 75, 1024})
    ->Args({2, 1, 50, 1024})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_GalleryFrame(benchmark::State& state) {
    GlRendererConfig config;
    config.shadowTaps = static_cast<int>(state.range(0));
    Target target = Open(state, static_cast<int>(state.range(1)), config);
    if (!target.renderer)
        return;
    RenderFrame frame;
    BuildGalleryFrame(frame, target.display->DrawableSize());
    RunFrames(state, target, frame);
}
// The fast and the high quality.
BENCHMARK(BM_GalleryFrame)->ArgNames({"taps", "msaa"})->Args({1, 1})->Args({2, 4})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hh

BENCHMARK_MAIN();
