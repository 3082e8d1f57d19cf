/*
 * Makes sounds as mono float samples and writes them out as 16-bit WAV files. Pluck and Bell
 * return new buffers, which Mix and MixLooped add into a larger one; Normalise and FadeEdges then
 * scale that in place before WriteWav encodes it. Noise and Filter carry state from sample to
 * sample, so each sound needs its own, fed in time order. Lengths and positions are given in
 * seconds, and Samples turns them into counts.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace sounds {

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz and 57 gives 220 Hz.
double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Rises in a straight line to 1 at the end of the attack, then falls to about 0.37 after each
// further decay time. It never quite reaches zero, so a buffer's end cuts it off.
double Envelope(double t, double attack, double decay) {
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Window(double t, double length, double attack, double release) {
    if (t < 0.0 || t > length)
        return 0.0;
    // The lowest of the three wins. With length 0.2, attack 0.015 and release 0.09 it holds 1 from
    // 0.015 to 0.11 and is down to 0.5 at 0.155. If the ramps overlap, the peak stays below 1.
    return std::min({1.0, t / attack, (length - t) / release});
}

// A xorshift step: the same seed repeats the same noise. A state of zero would stay zero and give
// a constant -1, so seeds must be non-zero.
float Noise::Next() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
}

float Filter::Step(float in, double b0, double b1, double b2, double a0, double a1, double a2) {
    const double out = (b0 * in + b1 * m_In1 + b2 * m_In2 - a1 * m_Out1 - a2 * m_Out2) / a0;
    // The older value moves first; the other way round, both slots would hold the newest sample.
    m_In2 = m_In1;
    m_In1 = in;
    m_Out2 = m_Out1;
    m_Out1 = out;
    return static_cast<float>(out);
}

float Filter::BandPass(float in, double hertz, double q) {
    // The cap keeps the frequency below half the sample rate, where the formulas stop working.
    // Coefficients are worked out anew for each sample, so a caller can sweep hertz while the
    // history carries on.
    const double w = 2.0 * kPi * std::min(hertz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    return Step(in, alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
}

float Filter::LowPass(float in, double hertz, double q) {
    const double w = 2.0 * kPi * std::min(hertz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    // The input weights and the feedback terms both add up to 2(1 - c), so a constant input comes
    // out at its own level.
    return Step(in, (1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

Buffer Pluck(double hertz, double seconds, double brightness, uint32_t seed) {
    // A whole number of samples, so high notes are tuned more coarsely. At least 2, so that a
    // sample has a neighbour to be averaged with.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hertz)));
    std::vector<float> line(period);
    Noise noise(seed);
    Filter soften;
    for (float& sample : line)
        sample = soften.LowPass(noise.Next(), 800.0 + 4000.0 * brightness, 0.7);
    Buffer out(Samples(seconds));
    size_t at = 0;
    for (float& sample : out) {
        const size_t next = (at + 1) % period;
        sample = line[at];
        // The weights add up to 0.996 rather than 1, so even a steady level loses 0.4% on each
        // trip round the line and the note dies away.
        line[at] = 0.498f * (line[at] + line[next]); // the averaging loses highs first, as a string does
        at = next;
    }
    return out;
}

Buffer Bell(double hertz, double seconds, double decay, const std::vector<double>& ratios) {
    Buffer out(Samples(seconds));
    for (size_t p = 0; p < ratios.size(); ++p) {
        const double f = hertz * ratios[p];
        if (f > kRate * 0.45)
            continue; // past the top of the band it would fold back as a harsh, unrelated tone
        // Higher partials are quieter and fade sooner: the second has half the gain and decay /
        // 1.8, the third a third of the gain and decay / 2.6.
        const double partialDecay = decay / (1.0 + 0.8 * static_cast<double>(p));
        const double gain = 1.0 / (1.0 + static_cast<double>(p));
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(gain * Envelope(t, 0.002, partialDecay) * std::sin(2.0 * kPi * f * t));
        }
    }
    return out;
}

Buffer LowPassed(const Buffer& in, double hertz, double q) {
    Buffer out(in.size());
    Filter filter;
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = filter.LowPass(in[i], hertz, q);
    return out;
}

void Mix(Buffer& into, const Buffer& source, double at, float gain) {
    const size_t start = Samples(at);
    // Grows to fit, so a sound can start from an empty buffer; any gap before the source is
    // silence.
    if (into.size() < start + source.size())
        into.resize(start + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i)
        into[start + i] += source[i] * gain;
}

// Never resizes: the buffer must already have the loop's length. A tail wraps to the front: 4
// samples placed at 8 in a buffer of 10 land on 8, 9, 0 and 1.
void MixLooped(Buffer& into, const Buffer& source, double at, float gain) {
    const size_t start = Samples(at);
    for (size_t i = 0; i < source.size(); ++i)
        into[(start + i) % into.size()] += source[i] * gain;
}

void Normalise(Buffer& buffer, float peak) {
    float largest = 0.0f;
    for (float sample : buffer)
        largest = std::max(largest, std::fabs(sample));
    // Silence is left alone, as there is no peak to divide by.
    if (largest > 0.0f)
        for (float& sample : buffer)
            sample *= peak / largest;
}

void FadeEdges(Buffer& buffer, double seconds) {
    // At most half the buffer, so the two ramps never overlap: 6 samples get gains 0, 1/3, 2/3,
    // 2/3, 1/3, 0.
    const size_t fade = std::min(Samples(seconds), buffer.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        buffer[i] *= gain;
        buffer[buffer.size() - 1 - i] *= gain;
    }
}

namespace {

// WAV numbers are little-endian; shifting the bytes out gives that order on any host.
void Put32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

} // namespace

void WriteWav(const std::filesystem::path& file, const Buffer& buffer) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const auto bytes = static_cast<uint32_t>(buffer.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: 100 samples make 200 data bytes, 236 here
    // and 244 in the whole file.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float sample : buffer)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
    // Flushed first so that errors in buffered writes show up in the test, which also catches a
    // file that never opened.
    out.flush();
    if (!out)
        throw std::runtime_error(file.string() + ": could not be written");
}

} // namespace sounds
