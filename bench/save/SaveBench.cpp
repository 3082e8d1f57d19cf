// Cost of the game's saves: the progress service commits at most once a frame, so a commit must stay far below a
// frame, and a checkpoint (past the journal's size, at a level change) too. Each benchmark reports the
// per-operation median and p99 as counters.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/storage/SaveStore.h"
#include "support/BenchDir.h"

namespace {

/// Commits between checkpoints, as a level change would do them.
constexpr int kCommitsPerLevel = 500;

using hh::bench::BenchDir;

/// Sets median and p99 counters from per-operation times in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double fraction) { return micros[static_cast<size_t>(fraction * static_cast<double>(micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

hh::Status WritePlayer(hh::SaveStore& store, int64_t step) {
    hh::SaveWriter writer = store.Write("Player");
    writer.SetInt32("UserGameData.Level", static_cast<int32_t>(step / kCommitsPerLevel));
    writer.SetInt64("UserGameData.Strength", 1 + step);
    writer.SetInt64("UserGameData.Power", step * 37);
    writer.SetInt32("UserGameData.GuideStep", static_cast<int32_t>(step % 7));
    return writer.Commit();
}

/// One game save: open a writer on "Player" (loads the root), set its four keys, commit (WAL, FULL).
void BM_CommitPlayerRoot(benchmark::State& state) {
    BenchDir dir;
    hh::Result<hh::SaveStore> store = hh::SaveStore::Open(dir.Path() / "save.db");
    if (!store) {
        state.SkipWithError(store.ErrorMessage().c_str());
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int64_t step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const hh::Status committed = WritePlayer(*store, step);
        const auto end = std::chrono::steady_clock::now();
        if (!committed) {
            state.SkipWithError(committed.ErrorMessage().c_str());
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (++step % kCommitsPerLevel == 0) {
            state.PauseTiming();
            if (!store->Checkpoint().Ok())
                state.SkipWithError("checkpoint failed");
            state.ResumeTiming();
        }
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_CommitPlayerRoot)->Iterations(5000)->Unit(benchmark::kMicrosecond);

/// One game read: open a reader on "Player" and read its four keys.
void BM_ReadPlayerRoot(benchmark::State& state) {
    BenchDir dir;
    hh::Result<hh::SaveStore> store = hh::SaveStore::Open(dir.Path() / "save.db");
    if (!store || !WritePlayer(*store, 1).Ok()) {
        state.SkipWithError("cannot prepare the save");
        return;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const hh::SaveReader reader = store->Read("Player");
        int32_t level = 0;
        int64_t strength = 0;
        int64_t power = 0;
        int32_t guide = 0;
        benchmark::DoNotOptimize(reader.TryGetInt32("UserGameData.Level", level));
        benchmark::DoNotOptimize(reader.TryGetInt64("UserGameData.Strength", strength));
        benchmark::DoNotOptimize(reader.TryGetInt64("UserGameData.Power", power));
        benchmark::DoNotOptimize(reader.TryGetInt32("UserGameData.GuideStep", guide));
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
}
BENCHMARK(BM_ReadPlayerRoot)->Iterations(20000)->Unit(benchmark::kMicrosecond);

/// A checkpoint after the given number of commits: what the journal's size limit costs when it is reached, by
/// how much journal it folds (wal_kb).
void BM_CheckpointAfterCommits(benchmark::State& state) {
    BenchDir dir;
    hh::Result<hh::SaveStore> store = hh::SaveStore::Open(dir.Path() / "save.db");
    if (!store) {
        state.SkipWithError(store.ErrorMessage().c_str());
        return;
    }
    std::vector<double> micros;
    int64_t step = 0;
    double walBytes = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i)
            if (!WritePlayer(*store, step++).Ok())
                state.SkipWithError("commit failed");
        walBytes = static_cast<double>(store->WalBytes());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!store->Checkpoint().Ok())
            state.SkipWithError("checkpoint failed");
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    ReportPercentiles(state, micros);
    state.counters["wal_kb"] = walBytes / 1024.0;
}
BENCHMARK(BM_CheckpointAfterCommits)->Arg(64)->Arg(256)->Arg(kCommitsPerLevel)->Arg(4096)->Iterations(10)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
