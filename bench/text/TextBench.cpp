// Font baking and text layout costs: the HUD relays its counters every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/TextLayout.h"

namespace {

// Times loading the font, laying out a short changing line at a fixed size and at a best-fit size,
// laying out a paragraph, and measuring one line. The load benchmark calls FontAtlas::Load itself
// on each pass, while the others share the atlas held by Font(). Each layout benchmark rebuilds
// one TextLayout kept across its passes.
const char* const kFontFile = HH_BENCH_ASSETS "/Fonts/DejaVuSans.ttf";

const hh::FontAtlas& Font() {
    // Loaded on the first call and kept until exit. The atlas is moved out of the temporary Result
    // into the static, so the returned reference stays valid.
    static const hh::FontAtlas font = std::move(hh::FontAtlas::Load(kFontFile).Value());
    return font;
}

void BM_FontLoad(benchmark::State& state) {
    for (auto _ : state) {
        hh::Result<hh::FontAtlas> font = hh::FontAtlas::Load(kFontFile);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BM_FontLoad)->Unit(benchmark::kMillisecond);

void BM_LayoutCounter(benchmark::State& state) {
    hh::TextLayout layout;
    hh::TextSettings settings;
    settings.fontSize = 32.0f;
    settings.alignment = hh::TextAnchor::MiddleCenter;
    int frame = 0;
    for (auto _ : state) {
        // The number grows each pass (Power 123456, then Power 123457), so the same string is not
        // laid out twice running; building it is part of the measured time.
        const std::string text = "Power " + std::to_string(123456 + frame++);
        layout.Build(Font(), text, {0.0f, 0.0f, 300.0f, 60.0f}, settings);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
}
BENCHMARK(BM_LayoutCounter);

void BM_LayoutCounterBestFit(benchmark::State& state) {
    hh::TextLayout layout;
    hh::TextSettings settings;
    settings.bestFit = true;
    settings.bestFitMinSize = 10;
    settings.bestFitMaxSize = 80;
    int frame = 0;
    for (auto _ : state) {
        const std::string text = "Power " + std::to_string(123456 + frame++);
        layout.Build(Font(), text, {0.0f, 0.0f, 200.0f, 40.0f}, settings);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
}
BENCHMARK(BM_LayoutCounterBestFit);

void BM_LayoutParagraph(benchmark::State& state) {
    const std::string text =
        "Collect the weights scattered around the gym and drag them to the truck. Heavier weights pay more, but "
        "you need more strength to move them: train at the benches, buy better gear and bring partners along.";
    hh::TextLayout layout;
    hh::TextSettings settings;
    settings.fontSize = 24.0f;
    for (auto _ : state) {
        layout.Build(Font(), text, {0.0f, 0.0f, 500.0f, 400.0f}, settings);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    // Items are bytes of the ASCII text, so the reported rate reads as characters per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LayoutParagraph);

void BM_MeasureText(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(hh::MeasureText(Font(), "Level 12 complete!", 28.0f));
}
BENCHMARK(BM_MeasureText);

} // namespace

BENCHMARK_MAIN();
