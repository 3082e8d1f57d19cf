// What sound costs: the mixer's work per second of sound with 16 voices over the music, the audio thread's CPU on
// a real SDL device, and the main thread's cost of asking for sounds with a device open against none at all.
#include <chrono>
#include <cmath>
#include <ctime>
#include <numbers>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "framework/ResourceManager.h"
#include "framework/sound/SoundManager.h"

namespace {

using namespace hh;

constexpr int kVoices = 16;
constexpr size_t kBlock = 512;

std::shared_ptr<const AudioClip> Tone(double seconds, double hertz) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioFormat::kSampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            8000.0 * std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(i) / AudioFormat::kSampleRate));
    return std::make_shared<const AudioClip>(std::move(samples));
}

AudioCommand Voice(std::shared_ptr<const AudioClip> clip, VoiceId id, float pitch) {
    AudioCommand command;
    command.kind = AudioCommand::Kind::PlayVoice;
    command.voice = id;
    command.clip = std::move(clip);
    command.pitch = pitch;
    return command;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One second of sound, mixed in device-sized blocks: 16 voices (half of them pitched, so interpolating) and the
// music. Its time per iteration is the audio thread's work per second of sound.
void BM_MixOneSecondOf16VoicesAndMusic(benchmark::State& state) {
    const auto clip = Tone(2.0, 440.0);
    AudioCommand music;
    music.kind = AudioCommand::Kind::PlayMusic;
    music.clip = Tone(16.0, 220.0);
    std::vector<int16_t> block(kBlock);
    VoiceId id = 0;
    for (auto _ : state) {
        Mixer mixer;
        mixer.Apply(music);
        for (int v = 0; v < kVoices; ++v)
            mixer.Apply(Voice(clip, ++id, v % 2 ? 1.0f : 1.12f));
        for (size_t done = 0; done < AudioFormat::kSampleRate; done += kBlock)
            mixer.Mix(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetLabel("time = work per second of sound");
}
BENCHMARK(BM_MixOneSecondOf16VoicesAndMusic)->Unit(benchmark::kMicrosecond);

// A real device on SDL's dummy driver, which runs the callback on its own thread at the pace of playback: the CPU
// the process spends beyond the main thread (which only sleeps and queues) is the audio thread's.
void BM_AudioThreadCpuPerSecondOfSound(benchmark::State& state) {
    AudioSystem audio(AudioConfig{.openDevice = true, .device = {.driver = "dummy"}});
    if (!audio.HasDevice()) {
        state.SkipWithError("no dummy audio device");
        return;
    }
    const auto clip = Tone(0.5, 440.0);
    audio.PlayMusic(Tone(16.0, 220.0));
    constexpr double kSeconds = 2.0;
    for (auto _ : state) {
        const double processBefore = ProcessCpuSeconds();
        const double mainBefore = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        // Keeps 16 voices going: every 0.1 s a batch of short sounds, as a busy moment of play would.
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(kSeconds)) {
            for (int v = 0; v < kVoices / 4; ++v)
                audio.PlayVoice(clip, 0.5f, 1.0f + 0.05f * static_cast<float>(v));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const double audioThread = (ProcessCpuSeconds() - processBefore) - (ThreadCpuSeconds() - mainBefore);
        state.SetIterationTime(audioThread / kSeconds);
    }
    state.SetLabel("time = audio thread CPU per second of sound");
}
BENCHMARK(BM_AudioThreadCpuPerSecondOfSound)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// The main thread's side: one frame's worth of requests (16 effects) through the sound manager, with the dummy
// device open (arg 1) and with no output at all (arg 0), side by side. The difference is the queueing.
void BM_MainThreadSixteenPlays(benchmark::State& state) {
    const bool withDevice = state.range(0) != 0;
    AudioSystem audio(AudioConfig{.openDevice = withDevice, .device = {.driver = "dummy"}});
    fw::ResourceManager resources(HH_BENCH_ASSETS);
    fw::SoundManager sound;
    sound.SetOutput(&audio, &resources);
    const char* effects[] = {"Assets/GameMain/Sounds/Delivery.wav", "Assets/GameMain/Sounds/WeightPickUp.wav",
                             "Assets/GameMain/Sounds/Repetition.wav", "Assets/GameMain/UI/UISounds/Tap.wav"};
    for (const char* effect : effects)
        sound.Preload(effect);
    for (auto _ : state) {
        for (int i = 0; i < kVoices; ++i)
            benchmark::DoNotOptimize(sound.PlaySound(effects[i % 4], "Sound", 30, fw::PlaySoundParams{}));
        // A frame's requests, then the rest of the frame: at the pace of play the audio thread takes the queue
        // between frames, as it does in the game, rather than racing a loop of millions of requests a second.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (sound.Requests().size() > 100000) {
            sound = fw::SoundManager();
            sound.SetOutput(&audio, &resources);
        }
        state.ResumeTiming();
    }
    state.SetLabel(withDevice ? "dummy device" : "sound off");
}
BENCHMARK(BM_MainThreadSixteenPlays)->Arg(0)->Arg(1)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
