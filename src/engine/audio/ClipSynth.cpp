// Index of this file (sections marked "// ---- name"):
//   building blocks   noise, a state-variable filter, glides, noise sweeps, edges, levels, tones
//   clips             one function per game sound, then the set of them

#include "engine/audio/ClipSynth.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
// ---- building blocks ------------------------------------------------------------------------

namespace {

constexpr float kRate = static_cast<float>(AudioClip::SAMPLE_RATE);
constexpr float kTwoPi = glm::two_pi<float>();

std::vector<float> silence(float seconds) { return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f); }
float timeOf(std::size_t i) { return static_cast<float>(i) / kRate; }

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    float range(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t state_;
};

// Topology-preserving state-variable filter: stable at any cutoff, so sweeps need no care.
class SvFilter {
public:
    struct Out { float low, band, high; };
    Out process(float in, float cutoffHz, float q) {
        const float g = std::tan(glm::pi<float>() * std::min(cutoffHz, kRate * 0.45f) / kRate);
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = in - ic2_;
        const float v1 = a1 * ic1_ + a2 * v3;
        const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Exponential glide between two frequencies, t in [0, 1].
float glide(float from, float to, float t) { return from * std::pow(to / from, std::clamp(t, 0.0f, 1.0f)); }

// Noise through a band-pass whose centre glides from `from` to `to` Hz over the clip, times
// `envelope(u)` of the clip's progress u in [0, 1): air rushing past, a rising wash.
template <typename Envelope>
std::vector<float> noiseSweep(float length, std::uint32_t seed, float from, float to, float q, Envelope envelope) {
    auto s = silence(length);
    Noise noise(seed);
    SvFilter band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float u = timeOf(i) / length;
        s[i] = band.process(noise.next(), glide(from, to, u), q).band * envelope(u);
    }
    return s;
}

// A short fade at both ends so no clip starts or stops with a click of its own.
void softenEdges(std::vector<float>& s, float seconds = 0.003f) {
    const std::size_t n = std::min(s.size() / 2, static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        s[i] *= w;
        s[s.size() - 1 - i] *= w;
    }
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::abs(v));
    if (m > 0.0f)
        for (float& v : s) v *= peak / m;
}

// Adds a sine whose frequency follows `freq(t)` (t: seconds since `start`) with envelope `env(t)`.
template <typename Freq, typename Env>
void addTone(std::vector<float>& s, float start, float length, Freq freq, Env env) {
    float phase = 0.0f;
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto last = std::min(s.size(), static_cast<std::size_t>((start + length) * kRate));
    for (std::size_t i = first; i < last; ++i) {
        const float t = timeOf(i - first);
        phase += kTwoPi * freq(t) / kRate;
        s[i] += std::sin(phase) * env(t);
    }
}

} // namespace

// ---- clips ----------------------------------------------------------------------------------

std::vector<float> synthSplash() {
    auto s = silence(0.75f);
    Noise noise(0x5A1A5Au);
    SvFilter body, spray;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float n = noise.next();
        // The impact: noise whose brightness falls as the water closes.
        const float impact = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.11f);
        const float low = body.process(n, glide(5000.0f, 500.0f, t / 0.35f), 0.8f).low;
        // Fine spray on top, shorter and higher.
        const float hiss = spray.process(n, 6500.0f, 0.7f).band * std::exp(-t / 0.05f);
        s[i] = low * impact * 1.4f + hiss * 0.5f;
    }
    // Droplets: short rising bloops scattered after the impact.
    for (int d = 0; d < 9; ++d) {
        const float start = noise.range(0.04f, 0.5f);
        const float f0 = noise.range(450.0f, 1100.0f);
        const float amp = noise.range(0.12f, 0.3f) * (1.0f - start);
        addTone(s, start, 0.06f, [f0](float t) { return glide(f0, f0 * 2.2f, t / 0.03f); },
                [amp](float t) { return amp * std::min(1.0f, t / 0.002f) * std::exp(-t / 0.018f); });
    }
    normalise(s, 0.8f);
    softenEdges(s);
    return s;
}

std::vector<float> synthSwoop() {
    // Rises fast, trails off: the air passing by.
    auto s = noiseSweep(0.42f, 0x5300Bu, 350.0f, 2600.0f, 3.0f,
                        [](float u) { return std::pow(std::sin(glm::pi<float>() * std::pow(u, 0.6f)), 2.0f); });
    normalise(s, 0.7f);
    softenEdges(s);
    return s;
}

std::vector<float> synthClick() {
    auto s = silence(0.05f);
    Noise noise(0xC11Cu);
    SvFilter band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float tick = std::sin(kTwoPi * 3100.0f * t) * std::exp(-t / 0.004f);
        const float knock = std::sin(kTwoPi * 850.0f * t) * std::exp(-t / 0.009f) * 0.6f;
        const float snap = band.process(noise.next(), 4200.0f, 1.5f).band * std::exp(-t / 0.0015f);
        s[i] = tick + knock + snap;
    }
    normalise(s, 0.55f);
    softenEdges(s, 0.001f);
    return s;
}

std::vector<float> synthCoin() {
    auto s = silence(0.55f);
    // Square-ish tones (odd harmonics, softened) ring like a small metal coin.
    auto bright = [&s](float start, float length, float f, float decay, float amp) {
        for (int h = 1; h <= 5; h += 2)
            addTone(s, start, length, [f, h](float) { return f * static_cast<float>(h); },
                    [amp, h, decay](float t) { return amp / static_cast<float>(h * h) * std::min(1.0f, t / 0.002f) * std::exp(-t / decay); });
    };
    bright(0.0f, 0.075f, 987.77f, 0.2f, 1.0f);   // B5
    bright(0.07f, 0.48f, 1318.51f, 0.16f, 1.0f); // E6
    normalise(s, 0.6f);
    softenEdges(s);
    return s;
}

std::vector<float> synthPop() {
    auto s = silence(0.14f);
    addTone(s, 0.0f, 0.14f, [](float t) { return glide(320.0f, 1050.0f, t / 0.06f); },
            [](float t) { return std::min(1.0f, t / 0.003f) * std::exp(-t / 0.035f); });
    normalise(s, 0.6f);
    softenEdges(s);
    return s;
}

std::vector<float> synthBuildup() {
    const float length = 3.0f;
    auto s = noiseSweep(length, 0xB01Du, 250.0f, 4000.0f, 4.0f, [](float u) { return 0.15f + 0.85f * u * u; });
    // A rising tone under the noise, its tremolo quickening toward the release.
    float tremPhase = 0.0f;
    addTone(s, 0.0f, length, [length](float t) { return glide(180.0f, 900.0f, t / length); },
            [&tremPhase, length](float t) {
                tremPhase += kTwoPi * glide(3.0f, 18.0f, t / length) / kRate;
                return 0.35f * (t / length) * (0.6f + 0.4f * std::sin(tremPhase));
            });
    normalise(s, 0.7f);
    softenEdges(s, 0.01f);
    return s;
}

std::vector<float> synthOpen() {
    auto s = silence(1.4f);
    // C6 E6 G6 C7, a bell each: the fundamental and an inharmonic partial.
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int k = 0; k < 4; ++k) {
        const float start = 0.065f * static_cast<float>(k);
        for (const auto& [ratio, amp] : {std::pair{1.0f, 1.0f}, std::pair{2.76f, 0.35f}})
            addTone(s, start, 1.3f - start, [f = notes[k] * ratio](float) { return f; },
                    [amp](float t) { return amp * std::min(1.0f, t / 0.002f) * std::exp(-t / (0.45f / amp)); });
    }
    Noise noise(0x09E4u);
    SvFilter high;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        s[i] += high.process(noise.next(), 7000.0f, 0.7f).high * 0.25f * std::exp(-t / 0.3f);
    }
    normalise(s, 0.75f);
    softenEdges(s);
    return s;
}

std::vector<float> synthStar() {
    auto s = silence(0.9f);
    // A fifth leaping to the octave (G6 → D7 → G7), glassy partials, a breath of sparkle.
    const float notes[] = {1568.0f, 2349.3f, 3136.0f};
    for (int k = 0; k < 3; ++k) {
        const float start = 0.045f * static_cast<float>(k);
        for (const auto& [ratio, amp] : {std::pair{1.0f, 1.0f}, std::pair{3.01f, 0.2f}})
            addTone(s, start, 0.85f - start, [f = notes[k] * ratio](float) { return f; },
                    [amp](float t) { return amp * std::min(1.0f, t / 0.003f) * std::exp(-t / 0.22f); });
    }
    Noise noise(0x57A2u);
    SvFilter high;
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] += high.process(noise.next(), 9000.0f, 0.7f).high * 0.15f * std::exp(-timeOf(i) / 0.12f);
    normalise(s, 0.6f);
    softenEdges(s);
    return s;
}

std::vector<std::shared_ptr<AudioClip>> synthesiseGameClips() {
    std::vector<std::shared_ptr<AudioClip>> clips;
    clips.push_back(std::make_shared<AudioClip>("Splash", synthSplash()));
    clips.push_back(std::make_shared<AudioClip>("Swoop", synthSwoop()));
    clips.push_back(std::make_shared<AudioClip>("Click", synthClick()));
    clips.push_back(std::make_shared<AudioClip>("Coin", synthCoin()));
    clips.push_back(std::make_shared<AudioClip>("Pop", synthPop()));
    clips.push_back(std::make_shared<AudioClip>("Buildup", synthBuildup()));
    clips.push_back(std::make_shared<AudioClip>("Open", synthOpen()));
    clips.push_back(std::make_shared<AudioClip>("Star", synthStar()));
    return clips;
}

} // namespace engine
