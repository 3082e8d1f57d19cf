#include "Effects.h"

#include <cmath>

namespace sounds {
namespace {

enum class Wave { Sine, Triangle, Square, Saw };

double Oscillate(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2.0 * kPi * cycle);
    case Wave::Triangle: return 4.0 * std::fabs(cycle - 0.5) - 1.0;
    case Wave::Square: return cycle < 0.5 ? 0.6 : -0.6;
    case Wave::Saw: return 2.0 * cycle - 1.0;
    }
    return 0.0;
}

/// A tone gliding exponentially from f0 to f1 over its length, shaped by an attack and a decay.
Buffer Tone(double f0, double f1, double seconds, Wave wave, double attack, double decay) {
    Buffer out(Samples(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        phase += f / kRate;
        out[i] = static_cast<float>(Envelope(t, attack, decay) * Oscillate(wave, phase));
    }
    return out;
}

/// Air moving: noise through a band-pass sweeping from f0 to f1, swelling and fading over its length.
Buffer Whoosh(double f0, double f1, double seconds, double q, uint32_t seed) {
    Buffer out(Samples(seconds));
    Noise noise(seed);
    Filter band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 * std::pow(f1 / f0, t / seconds);
        const double swell = std::sin(kPi * t / seconds);
        out[i] = static_cast<float>(swell * swell * band.BandPass(noise.Next(), f, q));
    }
    return out;
}

/// A short burst of filtered noise: clicks, snaps, the rattle of a coin.
Buffer Burst(double hertz, double seconds, double decay, uint32_t seed) {
    Buffer out(Samples(seconds));
    Noise noise(seed);
    Filter band;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        out[i] = static_cast<float>(Envelope(t, 0.001, decay) * band.BandPass(noise.Next(), hertz, 1.5));
    }
    return out;
}

const std::vector<double> kCoin{1.0, 2.76, 5.40};
const std::vector<double> kChime{1.0, 2.0, 3.01, 4.2};

// Cable snap: a crack of noise, the twang of the cable drawn tight, a thump of the weight leaving the ground.
Buffer WeightPickUp() {
    Buffer out;
    Mix(out, Burst(2500.0, 0.05, 0.012, 11), 0.0, 0.9f);
    Mix(out, Tone(420.0, 170.0, 0.28, Wave::Triangle, 0.003, 0.08), 0.005, 0.8f);
    Mix(out, Tone(110.0, 70.0, 0.12, Wave::Sine, 0.002, 0.04), 0.0, 0.9f);
    return out;
}

// Two coins landing; the game raises the pitch along a quick streak of deliveries.
Buffer Delivery() {
    Buffer out;
    Mix(out, Bell(Note(91), 0.35, 0.12, kCoin), 0.0, 0.7f);      // G6
    Mix(out, Bell(Note(96), 0.35, 0.14, kCoin), 0.07, 0.7f);     // C7
    Mix(out, Burst(6000.0, 0.03, 0.006, 21), 0.0, 0.3f);
    Mix(out, Burst(6000.0, 0.03, 0.006, 22), 0.07, 0.3f);
    return out;
}

// One lift: a short effort ("hup", a buzz through two vowel formants) and the whoosh of the bar coming up.
Buffer Repetition() {
    Buffer effort(Samples(0.2));
    Filter formant1;
    Filter formant2;
    double phase = 0.0;
    for (size_t i = 0; i < effort.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (120.0 - 40.0 * t) / kRate;
        const float buzz = static_cast<float>(Oscillate(Wave::Saw, phase));
        const float voice = formant1.BandPass(buzz, 640.0, 4.0) + 0.5f * formant2.BandPass(buzz, 1150.0, 5.0);
        effort[i] = static_cast<float>(Window(t, 0.2, 0.015, 0.09) * voice);
    }
    Buffer out;
    Mix(out, effort, 0.0, 1.0f);
    Mix(out, Whoosh(350.0, 1800.0, 0.32, 2.0, 31), 0.08, 1.6f);
    return out;
}

// Strength up: a quick rising arpeggio, C E G C.
Buffer StrengthUp() {
    Buffer out;
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Mix(out, Tone(Note(notes[i]), Note(notes[i]), i == 3 ? 0.35 : 0.12, Wave::Triangle, 0.004, i == 3 ? 0.12 : 0.05),
            0.06 * i, 0.6f);
    Mix(out, Bell(Note(96), 0.3, 0.08, kChime), 0.18, 0.25f);
    return out;
}

// Level complete: a fanfare up to a held major chord with a shimmer on top.
Buffer LevelComplete() {
    Buffer out;
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        Mix(out, Tone(Note(run[i]), Note(run[i]), 0.22, Wave::Saw, 0.01, 0.08), 0.11 * i, 0.35f);
    for (int note : {72, 76, 79, 84}) {
        Buffer held = Tone(Note(note), Note(note) * 1.002, 1.0, Wave::Triangle, 0.02, 0.4);
        Mix(out, held, 0.46, 0.3f);
    }
    for (int i = 0; i < 6; ++i)
        Mix(out, Bell(Note(96 + (i % 3) * 4), 0.3, 0.07, kChime), 0.5 + 0.08 * i, 0.12f);
    return LowPassed(out, 3200.0, 0.7);
}

// Purchase: the drawer's click and a bright "ching".
Buffer Purchase() {
    Buffer out;
    Mix(out, Burst(1800.0, 0.04, 0.008, 41), 0.0, 0.9f);
    Mix(out, Burst(3500.0, 0.04, 0.006, 42), 0.03, 0.6f);
    Mix(out, Bell(Note(100), 0.5, 0.16, kCoin), 0.06, 0.6f); // E7
    Mix(out, Bell(Note(105), 0.5, 0.16, kCoin), 0.06, 0.4f); // A7
    return out;
}

// Can't afford: two low, dull buzzes going down.
Buffer CannotAfford() {
    Buffer out;
    Mix(out, Tone(155.0, 150.0, 0.13, Wave::Square, 0.005, 0.09), 0.0, 0.8f);
    Mix(out, Tone(116.0, 110.0, 0.18, Wave::Square, 0.005, 0.1), 0.15, 0.8f);
    return LowPassed(out, 900.0, 0.8);
}

// Power-up taken: a sweep up with sparkles.
Buffer PowerUpTaken() {
    Buffer out;
    Mix(out, Tone(400.0, 1600.0, 0.3, Wave::Sine, 0.01, 0.2), 0.0, 0.7f);
    const int sparkle[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        Mix(out, Bell(Note(sparkle[i]), 0.25, 0.07, kChime), 0.12 + 0.05 * i, 0.3f);
    return out;
}

// Power-up expired: the same sweep falling, softer, with a wobble.
Buffer PowerUpExpired() {
    Buffer out = Tone(1000.0, 280.0, 0.5, Wave::Triangle, 0.01, 0.25);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] *= static_cast<float>(0.75 + 0.25 * std::sin(2.0 * kPi * 9.0 * static_cast<double>(i) / kRate));
    return out;
}

// Partner unlocked: a bright chime climbing G C E G.
Buffer PartnerUnlocked() {
    Buffer out;
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        Mix(out, Bell(Note(notes[i]), 0.7, 0.25, kChime), 0.09 * i, 0.5f);
    return out;
}

// A partner's reward token: a small round pop.
Buffer PartnerReward() {
    Buffer out;
    Mix(out, Tone(700.0, 1300.0, 0.09, Wave::Sine, 0.003, 0.035), 0.0, 0.9f);
    Mix(out, Bell(Note(93), 0.12, 0.04, kCoin), 0.02, 0.25f);
    return out;
}

// Battery collected: an electric zap rising to a ring, with crackle.
Buffer BatteryCollected() {
    Buffer out;
    Mix(out, Tone(220.0, 880.0, 0.16, Wave::Square, 0.004, 0.1), 0.0, 0.45f);
    Mix(out, Burst(5000.0, 0.1, 0.03, 51), 0.0, 0.35f);
    Mix(out, Bell(Note(93), 0.35, 0.12, kChime), 0.12, 0.5f);
    return out;
}

// UI tap: a short, soft click.
Buffer Tap() {
    Buffer out;
    Mix(out, Tone(1300.0, 900.0, 0.045, Wave::Sine, 0.001, 0.01), 0.0, 0.8f);
    Mix(out, Burst(4000.0, 0.02, 0.003, 61), 0.0, 0.4f);
    return out;
}

// A full-screen card coming in or going away: air rising or falling.
Buffer CardOpen() {
    Buffer out;
    Mix(out, Whoosh(300.0, 2600.0, 0.26, 2.5, 71), 0.0, 1.4f);
    Mix(out, Tone(500.0, 900.0, 0.2, Wave::Sine, 0.05, 0.06), 0.06, 0.25f);
    return out;
}

Buffer CardClose() {
    Buffer out;
    Mix(out, Whoosh(2600.0, 300.0, 0.26, 2.5, 72), 0.0, 1.4f);
    Mix(out, Tone(900.0, 500.0, 0.2, Wave::Sine, 0.02, 0.06), 0.0, 0.25f);
    return out;
}

Effect Finished(std::string file, Buffer samples, float peak) {
    Normalise(samples, peak);
    FadeEdges(samples);
    return Effect{std::move(file), std::move(samples)};
}

} // namespace

std::vector<Effect> RenderEffects() {
    std::vector<Effect> effects;
    const auto sound = [&](const char* name, Buffer samples, float peak = 0.8f) {
        effects.push_back(Finished(std::string("GameMain/Sounds/") + name + ".wav", std::move(samples), peak));
    };
    const auto ui = [&](const char* name, Buffer samples, float peak = 0.6f) {
        effects.push_back(Finished(std::string("GameMain/UI/UISounds/") + name + ".wav", std::move(samples), peak));
    };
    sound("WeightPickUp", WeightPickUp());
    sound("Delivery", Delivery(), 0.7f);
    sound("Repetition", Repetition(), 0.7f);
    sound("StrengthUp", StrengthUp(), 0.6f);
    sound("LevelComplete", LevelComplete());
    sound("Purchase", Purchase(), 0.7f);
    sound("CannotAfford", CannotAfford(), 0.6f);
    sound("PowerUpTaken", PowerUpTaken());
    sound("PowerUpExpired", PowerUpExpired(), 0.6f);
    sound("PartnerUnlocked", PartnerUnlocked());
    sound("PartnerReward", PartnerReward(), 0.5f);
    sound("BatteryCollected", BatteryCollected(), 0.7f);
    ui("Tap", Tap(), 0.5f);
    ui("CardOpen", CardOpen());
    ui("CardClose", CardClose());
    return effects;
}

} // namespace sounds
