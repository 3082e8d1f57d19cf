#include "Music.h"

#include <cmath>

namespace sounds {
namespace {

constexpr double kLoopSeconds = 16.0;

/// A soft held chord tone: two slightly detuned sines with a little triangle, swelling in and out.
Buffer PadTone(double hertz, double seconds) {
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double a = std::sin(2.0 * kPi * hertz * 1.0009 * t);
        const double b = std::sin(2.0 * kPi * hertz * 0.9991 * t);
        const double cycle = hertz * t - std::floor(hertz * t);
        const double tri = 4.0 * std::fabs(cycle - 0.5) - 1.0;
        out[i] = static_cast<float>(Window(t, seconds, 0.8, 1.0) * (0.4 * a + 0.4 * b + 0.15 * tri));
    }
    return out;
}

/// A round bass note: a sine with its octave, decaying slowly.
Buffer BassTone(double hertz, double seconds) {
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double tone = std::sin(2.0 * kPi * hertz * t) + 0.25 * std::sin(4.0 * kPi * hertz * t);
        out[i] = static_cast<float>(Envelope(t, 0.01, seconds * 0.35) * Window(t, seconds, 0.01, 0.2) * tone);
    }
    return out;
}

/// A shaker on the off-beats: a whisper of high noise.
Buffer Shaker(uint32_t seed) {
    Buffer out(Samples(0.08));
    Noise noise(seed);
    Filter band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(Envelope(t, 0.01, 0.02) * band.BandPass(noise.Next(), 7000.0, 1.0));
    }
    return out;
}

Buffer Smoothed(const Buffer& in, double hertz) {
    Buffer out(in.size());
    Filter warm;
    // Two passes over the loop, so the filter enters the second already settled and the seam stays seamless.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < in.size(); ++i)
            out[i] = warm.LowPass(in[i], hertz, 0.7);
    return out;
}

} // namespace

Buffer RenderMainLoop() {
    Buffer loop(Samples(kLoopSeconds));
    constexpr double beat = 1.0;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}; // C Am F G
    const int roots[4] = {36, 33, 29, 31};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 4 * beat;
        for (int note : chords[bar])
            MixLooped(loop, PadTone(Note(note), 4.8 * beat), start - 0.4, 0.16f);
        MixLooped(loop, BassTone(Note(roots[bar]), 1.9 * beat), start, 0.35f);
        MixLooped(loop, BassTone(Note(roots[bar] + 7), 1.9 * beat), start + 2 * beat, 0.22f);
    }
    // The tune in eighths over the C major pentatonic; -1 rests.
    const int tune[32] = {76, -1, 79, 76, 74, -1, 72, -1, 72, -1, 76, 79, 81, -1, 79, -1,
                          77, -1, 76, 72, 74, -1, 69, -1, 71, -1, 74, 79, 74, -1, -1, -1};
    for (int i = 0; i < 32; ++i) {
        if (tune[i] < 0)
            continue;
        MixLooped(loop, Pluck(Note(tune[i]), 1.6, 0.3, 100 + static_cast<uint32_t>(i)), i * beat / 2.0, 0.28f);
    }
    for (int i = 0; i < 16; ++i)
        MixLooped(loop, Shaker(200 + static_cast<uint32_t>(i)), i * beat + beat / 2.0, 0.05f);
    Buffer out = Smoothed(loop, 4000.0);
    Normalise(out, 0.5f);
    return out;
}

Buffer RenderMain2Loop() {
    Buffer loop(Samples(kLoopSeconds));
    const double beat = kLoopSeconds / 24.0; // 90 beats a minute, six bars of four
    const std::vector<double> marimba{1.0, 3.93, 9.54};
    const int chords[6][4] = {{62, 65, 69, 72}, {67, 71, 74, 77}, {64, 67, 71, 74},
                              {69, 72, 76, 79}, {62, 65, 69, 72}, {60, 64, 67, 71}}; // Dm7 G7 Em7 Am7 Dm7 Cmaj7
    const int roots[6] = {38, 43, 40, 45, 38, 36};
    // Up and back down the chord in eighths, a different turn in the second half of each bar.
    const int order[8] = {0, 1, 2, 3, 2, 1, 3, 2};
    for (int bar = 0; bar < 6; ++bar) {
        const double start = bar * 4 * beat;
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][order[step]];
            const float accent = step == 0 ? 0.3f : step % 2 == 0 ? 0.22f : 0.16f;
            MixLooped(loop, Bell(Note(note), 1.0, 0.35, marimba), start + step * beat / 2.0, accent);
        }
        MixLooped(loop, BassTone(Note(roots[bar]), 3.6 * beat), start, 0.4f);
        for (int note : {chords[bar][0], chords[bar][2]})
            MixLooped(loop, PadTone(Note(note - 12), 4.6 * beat), start - 0.3, 0.08f);
    }
    Buffer out = Smoothed(loop, 3500.0);
    Normalise(out, 0.5f);
    return out;
}

} // namespace sounds
