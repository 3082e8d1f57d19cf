// Building the overlay's draw list for a full in-game HUD, every frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/UiResources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphics.h"

namespace {

// Grows by one for each call of the operator new below and never goes down, so it counts
// allocations, not live blocks. A benchmark reads it before and after its loop and reports the
// difference.
std::atomic<int64_t> s_Allocations{0};

} // namespace

// Counted so the benchmarks can show what a frame allocates. GCC takes the replaced pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    // The standard array and nothrow forms forward to this one, so they are counted too.
    ++s_Allocations;
    // malloc(0) may return null, which would look like a failed allocation, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The blocks come from malloc, so this form and the sized one below must both hand them to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

/// A HUD as the game shows it: counters with icons, buttons, bars, a radial timer, a joystick and labels. 40 graphics,
/// 10 of them bold text labels with outlines.
class Hud {
public:
    // The 40 graphics add up as 9 for the counters, 12 for the buttons, 6 for the bars, 3 for the
    // timer, 2 for the joystick, 5 for the corner buttons and 3 for the last labels.
    Hud() {
        m_Events.SetScreenSize({1280.0f, 720.0f});
        hh::GameObject& canvas = m_World.CreateObject("Hud");
        canvas.AddComponent<hh::RectTransform>();
        canvas.AddComponent<hh::Canvas>();
        hh::CanvasScaler& scaler = canvas.AddComponent<hh::CanvasScaler>();
        scaler.SetScaleMode(hh::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Element positions and sizes below are in these reference units, not in pixels of the
        // 1280 by 720 screen.
        scaler.SetReferenceResolution({1080.0f, 1920.0f});
        canvas.AddComponent<hh::GraphicRaycaster>();

        for (int i = 0; i < 3; ++i) { // counters: pill, icon, amount
            hh::GameObject& pill = Add(canvas, {20.0f + 300.0f * static_cast<float>(i), 1800.0f}, {280.0f, 90.0f});
            Rounded(pill, {0.0f, 0.0f, 0.0f, 0.3f}, 45.0f);
            hh::Image& icon = Add(pill, {0.0f, 0.0f}, {90.0f, 90.0f}).AddComponent<hh::Image>();
            icon.SetSprite("Coin");
            icon.SetPreserveAspect(true);
            // The ticking benchmark rewrites the amounts through these pointers, so the labels
            // must stay alive and in place as long as the Hud does.
            m_Counters.push_back(&Label(pill, {90.0f, 0.0f}, {190.0f, 90.0f}, "12,500", 44));
        }
        for (int i = 0; i < 4; ++i) { // buttons: body, shine, label
            hh::GameObject& button = Add(canvas, {40.0f + 250.0f * static_cast<float>(i), 80.0f}, {230.0f, 110.0f});
            Rounded(button, {0.3f, 0.8f, 0.2f, 1.0f}, 30.0f).SetGradientColor(glm::vec4(0.2f, 0.6f, 0.1f, 1.0f));
            button.AddComponent<hh::Shadow>();
            button.AddComponent<hh::Button>();
            Rounded(Add(button, {10.0f, 60.0f}, {210.0f, 40.0f}), {1.0f, 1.0f, 1.0f, 0.25f}, 20.0f);
            // One name for each pass of the loop: a fifth button needs a fifth name, or the index
            // runs past the array.
            const char* const names[] = {"TRAIN", "SHOP", "BOOST", "GO"};
            Label(button, {0.0f, 0.0f}, {230.0f, 110.0f}, names[i], 40);
        }
        for (int i = 0; i < 3; ++i) { // bars: track, fill
            hh::GameObject& track = Add(canvas, {240.0f, 1650.0f - 70.0f * static_cast<float>(i)}, {600.0f, 50.0f});
            Rounded(track, {0.25f, 0.2f, 0.37f, 1.0f}, 25.0f);
            // Inset by 5 on every side: 600 - 10 gives 590 and 50 - 10 gives 40, with the radius
            // going from 25 to 20 to follow the track's corners.
            hh::Image& fill = Rounded(Add(track, {5.0f, 5.0f}, {590.0f, 40.0f}), {1.0f, 0.8f, 0.2f, 1.0f}, 20.0f);
            fill.SetType(hh::Image::Type::Filled);
            fill.SetFillMethod(hh::Image::FillMethod::Horizontal);
            // Gives 0.25, 0.5 and 0.75, so no bar is empty or full.
            fill.SetFillAmount(0.25f * static_cast<float>(i + 1));
        }
        // A radial timer: track, ring, face.
        hh::GameObject& timer = Add(canvas, {900.0f, 1500.0f}, {140.0f, 140.0f});
        Circle(timer, {0.25f, 0.2f, 0.37f, 1.0f});
        // The ring is inset by 6 and the face by 22, which leaves a band of 16 units showing
        // around the face.
        hh::Image& ring = Circle(Add(timer, {6.0f, 6.0f}, {128.0f, 128.0f}), {1.0f, 0.6f, 0.1f, 1.0f});
        ring.SetType(hh::Image::Type::Filled);
        ring.SetFillOrigin(0);
        ring.SetFillAmount(0.7f);
        Circle(Add(timer, {22.0f, 22.0f}, {96.0f, 96.0f}), glm::vec4(1.0f));
        // A joystick: base and knob.
        hh::GameObject& stick = Add(canvas, {390.0f, 400.0f}, {300.0f, 300.0f});
        Circle(stick, {1.0f, 1.0f, 1.0f, 0.3f});
        // (300 - 120) / 2 = 90 centres the knob on its base.
        Circle(Add(stick, {90.0f, 90.0f}, {120.0f, 120.0f}), {1.0f, 1.0f, 1.0f, 0.8f});
        // Pause and settings buttons in the corner.
        hh::GameObject& pause = Add(canvas, {960.0f, 1680.0f}, {100.0f, 100.0f});
        // Rounded returns the image, and Owner leads back to its object, so the button lands on
        // the same object as the graphic.
        Rounded(pause, {0.35f, 0.5f, 1.0f, 1.0f}, 24.0f).Owner().AddComponent<hh::Button>();
        Rounded(Add(pause, {28.0f, 25.0f}, {16.0f, 50.0f}), glm::vec4(1.0f), 6.0f);
        Rounded(Add(pause, {56.0f, 25.0f}, {16.0f, 50.0f}), glm::vec4(1.0f), 6.0f);
        hh::GameObject& settings = Add(canvas, {960.0f, 1560.0f}, {100.0f, 100.0f});
        Circle(settings, {0.35f, 0.5f, 1.0f, 1.0f}).Owner().AddComponent<hh::Button>();
        Add(settings, {20.0f, 20.0f}, {60.0f, 60.0f}).AddComponent<hh::Image>().SetSprite("Coin");
        // Level, a hint and a fly-up.
        Label(canvas, {340.0f, 1300.0f}, {400.0f, 80.0f}, "LEVEL 12", 56);
        Label(canvas, {140.0f, 1200.0f}, {800.0f, 80.0f}, "Drag weights to the truck!", 36);
        Label(canvas, {700.0f, 900.0f}, {300.0f, 80.0f}, "+1,250", 48);
    }

    hh::World& World() { return m_World; }
    const std::vector<hh::Text*>& Counters() const { return m_Counters; }

private:
    // Callers keep the returned reference while they create further objects, so it has to stay
    // valid as the world grows.
    hh::GameObject& Add(hh::GameObject& parent, glm::vec2 min, glm::vec2 size) {
        hh::GameObject& object = m_World.CreateObject("Element", &parent);
        hh::RectTransform& rect = object.AddComponent<hh::RectTransform>();
        // Both anchors and the pivot sit at the parent's lower left corner, so min is an offset
        // from there and the size delta is the full size.
        rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect.SetPivot(glm::vec2(0.0f));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(min);
        return object;
    }
    static hh::Image& Rounded(hh::GameObject& object, glm::vec4 color, float radius) {
        hh::Image& image = object.AddComponent<hh::Image>();
        image.SetColor(color);
        image.SetShape(hh::Image::Shape::RoundedRectangle);
        image.SetCornerRadius(radius);
        return image;
    }
    static hh::Image& Circle(hh::GameObject& object, glm::vec4 color) {
        hh::Image& image = object.AddComponent<hh::Image>();
        image.SetColor(color);
        image.SetShape(hh::Image::Shape::Circle);
        return image;
    }
    // Unlike Rounded and Circle, which put their image on the object they are given, this makes a
    // child object for the text, so a label can lie over a parent that already has a graphic.
    hh::Text& Label(hh::GameObject& parent, glm::vec2 min, glm::vec2 size, const char* text, int fontSize) {
        hh::GameObject& object = Add(parent, min, size);
        hh::Text& label = object.AddComponent<hh::Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        label.SetFontStyle(hh::FontStyle::Bold);
        label.SetAlignment(hh::TextAnchor::MiddleCenter);
        // Labels cover their buttons, so they are left out of raycasts and the button below stays
        // the target.
        label.SetRaycastTarget(false);
        hh::Outline& outline = object.AddComponent<hh::Outline>();
        outline.SetEffectDistance({2.0f, -2.0f});
        return label;
    }

    hh::World m_World;
    // Built from m_World, so it must be declared after it; it is then also destroyed first.
    hh::UiEventSystem m_Events{m_World};
    std::vector<hh::Text*> m_Counters;
};

// The members depend on each other in declaration order: the resources take the renderer and the
// drawer takes the resources. Keep one Drawing for all frames of a benchmark, so that setup stays
// outside the timed loop.
struct Drawing {
    hh::NullRenderer renderer;
    hh::UiResources resources{renderer, HH_BENCH_ASSETS};
    hh::UiDrawer drawer{resources};
    hh::DrawList2D list;

    void Frame(Hud& hud) {
        list.Clear();
        // The size matches the screen size the Hud gives its event system; change both together.
        drawer.Draw(hud.World(), {1280.0f, 720.0f}, 0.0f, list);
    }
};

void BM_UiHudSteady(benchmark::State& state) {
    Hud hud;
    Drawing drawing;
    // One frame runs before the timing, which keeps first-frame work out of the result and fills
    // the list for the command count below.
    drawing.Frame(hud);
    state.counters["graphics"] = static_cast<double>(hh::CollectUiGraphics(hud.World()).size());
    state.counters["commands"] = static_cast<double>(drawing.list.Commands().size());
    // Read after the setup, the first frame and the two counters, so none of their allocations are
    // charged to the loop.
    const int64_t before = s_Allocations;
    for (auto _ : state) {
        drawing.Frame(hud);
        benchmark::DoNotOptimize(drawing.list.Commands().data());
    }
    // An average over the loop: 3000 allocations in 1000 iterations would show as 3.
    state.counters["allocs/frame"] =
        static_cast<double>(s_Allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiHudSteady)->Unit(benchmark::kMicrosecond);

// The three counters change every frame, so they are laid out again.
void BM_UiHudCountersTicking(benchmark::State& state) {
    Hud hud;
    Drawing drawing;
    drawing.Frame(hud);
    int frame = 0;
    std::string text;
    for (auto _ : state) {
        // Raised before use, so the first timed frame shows 12501 and each later one a new number.
        // Setting the texts is part of the measured time.
        ++frame;
        for (hh::Text* counter : hud.Counters()) {
            text = std::to_string(12500 + frame);
            counter->SetText(text);
        }
        drawing.Frame(hud);
        benchmark::DoNotOptimize(drawing.list.Commands().data());
    }
}
BENCHMARK(BM_UiHudCountersTicking)->Unit(benchmark::kMicrosecond);

// The UI model's walk alone, the part of the frame the drawer does not own.
void BM_UiHudCollectOnly(benchmark::State& state) {
    Hud hud;
    // Taken once the Hud is built; no frame is drawn first, so the first walk over the HUD is
    // measured too.
    const int64_t before = s_Allocations;
    for (auto _ : state) {
        // A new vector is returned in each iteration, so allocating and freeing it count towards
        // the time.
        std::vector<hh::UiGraphicEntry> entries = hh::CollectUiGraphics(hud.World());
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(s_Allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiHudCollectOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
