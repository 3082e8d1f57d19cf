/*
 * Measures two engine costs in isolation: ticking a world full of tiny behaviours, and passing
 * pooled events through a queue to one handler. Each benchmark builds its world or pool once,
 * outside the timed loop, so iterations share that state.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/EventPool.h"

namespace {

class Busy : public hh::Behaviour {
public:
    float value = 0.0f;

protected:
    // With one fixed step per update, value settles near 499.5, where (499.5 + 0.5) * 0.999 gives
    // 499.5 again.
    void FixedUpdate() override { value += 0.5f; }
    void Update() override { value *= 0.999f; }
};

/// One 50 Hz frame (one fixed step, one update) over 10,000 behaviours.
void BM_FrameWith10000Behaviours(benchmark::State& state) {
    hh::World world;
    for (int i = 0; i < 10000; ++i)
        world.CreateObject("b").AddComponent<Busy>();
    // Keeps the first tick after creation out of the timing.
    world.Tick(0.02f);
    for (auto _ : state)
        world.Tick(0.02f);
    state.counters["behaviours"] = 10000;
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

class Ping : public hh::fw::EventArgsOf<Ping> {
public:
    int payload = 0;
    void Clear() override { payload = 0; }
};

/// Fire 10,000 pooled events, then one dispatch delivering them to a handler.
void BM_Fire10000EventsAndDispatch(benchmark::State& state) {
    hh::fw::EventPool events;
    // Each iteration adds 0 + ... + 9999 = 49,995,000, which would overflow 32 bits on the 43rd.
    int64_t sum = 0;
    events.Subscribe(Ping::EventId(), [&](hh::fw::Object*, const hh::fw::GameEventArgs& e) {
        sum += static_cast<const Ping&>(e).payload;
    });
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            auto ping = events.Acquire<Ping>();
            ping->payload = i;
            events.Fire(nullptr, std::move(ping));
        }
        events.Dispatch();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["events"] = 10000;
}
BENCHMARK(BM_Fire10000EventsAndDispatch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
