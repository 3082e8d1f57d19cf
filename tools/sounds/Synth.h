#pragma once
// The few pieces every sound of the game is built from: oscillators, envelopes, noise, filters, and a buffer to mix
// them into. Everything is a pure function of its arguments (noise included: a fixed-seed generator), so the same
// build renders the same bytes.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sounds {

inline constexpr int kRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

/// Mono samples in [-1, 1] at kRate.
using Buffer = std::vector<float>;

/// Frequency of a MIDI note (69 = A4 = 440 Hz).
double Note(int midi);

/// Seconds → samples.
size_t Samples(double seconds);

/// A linear attack, then an exponential decay with the given time constant.
double Envelope(double t, double attack, double decay);
/// Rises over `attack`, holds, and falls over `release` before `length`.
double Window(double t, double length, double attack, double release);

/// A deterministic white-noise source.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_State(seed ? seed : 1) {}
    float Next();

private:
    uint32_t m_State;
};

/// A second-order filter (the usual biquad low-pass and band-pass) whose frequency may move every sample; stable
/// up to the top of the band, which a simple state-variable filter is not at this sample rate.
class Filter {
public:
    /// One sample through the filter at `hertz` with resonance `q` (0.5 soft … 10 sharp). Use one kind per object.
    float BandPass(float in, double hertz, double q);
    float LowPass(float in, double hertz, double q);

private:
    float Step(float in, double b0, double b1, double b2, double a0, double a1, double a2);
    double m_In1 = 0.0, m_In2 = 0.0, m_Out1 = 0.0, m_Out2 = 0.0;
};

/// A plucked string (Karplus-Strong): warm, decays by itself.
Buffer Pluck(double hertz, double seconds, double brightness, uint32_t seed);
/// An inharmonic bell or coin: partials at the ratios, each decaying faster the higher it is.
Buffer Bell(double hertz, double seconds, double decay, const std::vector<double>& ratios);

/// Adds `source` × gain into `into` from `at` seconds on, growing `into` as needed.
/// The buffer through one low-pass filter at `hertz` with resonance `q`.
Buffer LowPassed(const Buffer& in, double hertz, double q);

void Mix(Buffer& into, const Buffer& source, double at, float gain = 1.0f);
/// Adds `source` into a loop of `into`'s length: what runs past the end continues at the start.
void MixLooped(Buffer& into, const Buffer& source, double at, float gain = 1.0f);
/// Scales so the largest sample is `peak`.
void Normalise(Buffer& buffer, float peak);
/// Short fades at both ends so no sound starts or stops with a click.
void FadeEdges(Buffer& buffer, double seconds = 0.004);

/// Writes 16-bit mono PCM at kRate.
void WriteWav(const std::filesystem::path& file, const Buffer& buffer);

} // namespace sounds
