/*
 * Turns descriptions of tones and noise bursts into samples, added to a stereo float mix, then
 * converts the finished mix to interleaved 16-bit audio. Each sound runs its own oscillator or
 * filtered random source through an envelope and is panned into both channels. Sounds sum, so they
 * may be added in any order, except that noise calls sharing a seed depend on their sequence.
 * Rendering comes last because it needs the peak of the whole mix to set the gain.
 */
#include "art/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A sine table with linear interpolation: far cheaper than std::sin per sample, and more than
// precise enough for 16-bit output.
constexpr int kTableSize = 4096;

// The extra last entry lets the interpolation read i + 1 when i is 4095.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

double FastSin(double turns) {
    const double p = (turns - std::floor(turns)) * kTableSize;
    const int i = static_cast<int>(p);
    const double f = p - i;
    const auto& t = SineTable();
    return t[static_cast<size_t>(i)] + (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

// Phase counts cycles, not radians. Square and saw are held to 0.6 because their strong overtones
// sound louder than a sine of equal height. The bell's weights add up to 1, so it stays within -1
// .. 1.
double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return FastSin(p);
        case Wave::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
        case Wave::Square: return p < 0.5 ? 0.6 : -0.6;
        case Wave::Saw: return (2.0 * p - 1.0) * 0.6;
        case Wave::Bell:
            return 0.6 * FastSin(p) + 0.25 * FastSin(p * 2.0) + 0.15 * FastSin(p * 5.0);
    }
    return 0;
}

}  // namespace

// A xorshift generator: a seed of zero would stay zero for ever, so callers must start from a
// nonzero value.
uint32_t NextRandom(uint32_t& seed) {
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    return seed;
}

// Keeps the top 24 bits and divides by 2^24, so the result can be 0 but never reaches 1.
double Random01(uint32_t& seed) { return (NextRandom(seed) >> 8) / 16777216.0; }

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void AddTone(Mix& mix, const Tone& tone) {
    const int first = static_cast<int>(std::lround(tone.fStart * kSampleRate));
    const int held = static_cast<int>(tone.fSeconds * kSampleRate);
    const int total = held + static_cast<int>(tone.fRelease * kSampleRate);
    // Equal-power panning: the squares of the two gains add up to 1, and a centred sound gets
    // about 0.707 on each side. The pan must stay within -1 .. 1 or a square root goes negative.
    const double left = std::sqrt(0.5 * (1.0 - tone.fPan)), right = std::sqrt(0.5 * (1.0 + tone.fPan));
    // Decay and glide advance by a constant factor per sample; the vibrato is small enough for
    // its first-order form. That keeps minutes of music cheap to make.
    const double decayStep = std::exp(-tone.fDecay / kSampleRate);
    // The held-th root of the frequency ratio, so the pitch arrives at fEndHz just as the held
    // part ends. The max avoids dividing by zero for a very short tone.
    const double glideStep = tone.fEndHz > 0 ? std::pow(tone.fEndHz / tone.fHz, 1.0 / std::max(1, held)) : 1.0;
    // Converts semitones to a relative frequency change: 0.6 semitones gives about 0.035, or 3.5
    // percent either way.
    const double vibratoDepth = tone.fVibrato * std::log(2.0) / 12.0;
    const double attackFrames = std::max(tone.fAttack, 1e-4) * kSampleRate;
    const double invAttack = 1.0 / attackFrames;
    const double invRelease = 1.0 / std::max(1, total - held);
    const double invRate = 1.0 / kSampleRate;
    double phase = 0;
    double decay = 1.0;
    double hz = tone.fHz;
    double level = 0;  // envelope value at the end of the held part, for the release
    for (int i = 0; i < total && first + i < mix.Frames(); ++i) {
        double env = (i < attackFrames ? i * invAttack : 1.0) * decay;
        decay *= decayStep;
        if (i < held) {
            level = env;
            hz *= glideStep;
        } else {
            // The release falls in a straight line from the last held level, so there is no jump
            // at the join. Pitch stops gliding here too.
            env = level * (1.0 - (i - held) * invRelease);
        }
        double step = hz * invRate;
        if (vibratoDepth > 0) step *= 1.0 + vibratoDepth * FastSin(5.5 * i / kSampleRate);
        phase += step;
        // One subtraction is enough because a step stays below one cycle for any frequency under
        // the sample rate.
        if (phase >= 1.0) phase -= 1.0;
        const double v = Oscillator(tone.wave, phase) * env * tone.fAmp;
        mix.Add(first + i, static_cast<float>(v * left), static_cast<float>(v * right));
    }
}

void AddNoise(Mix& mix, const Noise& noise, uint32_t& seed) {
    const int first = static_cast<int>(std::lround(noise.fStart * kSampleRate));
    const int total = static_cast<int>(noise.fSeconds * kSampleRate);
    const double left = std::sqrt(0.5 * (1.0 - noise.fPan)), right = std::sqrt(0.5 * (1.0 + noise.fPan));
    const double decayStep = std::exp(-noise.fDecay / kSampleRate);
    const double attackFrames = std::max(noise.fAttack, 1e-4) * kSampleRate;
    double decay = 1.0;
    double low = 0;
    for (int i = 0; i < total && first + i < mix.Frames(); ++i) {
        const double white = Random01(seed) * 2.0 - 1.0;
        // A one-pole low-pass moves part of the way towards each new value. With 0.35, a jump from
        // 0 to 1 gives 0.35 at first, and the high-pass output is the remaining 0.65.
        low += noise.fLowpass * (white - low);
        const double sample = noise.isHighpass ? white - low : low;
        double env = std::min(1.0, i / attackFrames) * decay;
        decay *= decayStep;
        // A short linear tail so every burst ends at exact silence.
        const int framesLeft = total - i;
        if (framesLeft < 64) env *= framesLeft / 64.0;
        const double v = sample * env * noise.fAmp;
        mix.Add(first + i, static_cast<float>(v * left), static_cast<float>(v * right));
    }
}

void Mix::Render(float fPeak, double fFadeOut, SoundClip& out) const {
    // The tiny floor keeps a silent mix from dividing by zero; it simply stays silent.
    float peak = 1e-6f;
    for (size_t i = 0; i < m_left.size(); ++i) peak = std::max({peak, std::abs(m_left[i]), std::abs(m_right[i])});
    // One gain serves both channels, which preserves the panning. Quiet mixes are raised as well
    // as loud ones lowered.
    const float gain = fPeak / peak;
    const int fade = std::max(1, static_cast<int>(fFadeOut * kSampleRate));
    const int frames = Frames();
    out.iSampleRate = kSampleRate;
    out.iChannels = 2;
    out.samples.resize(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        float env = 1.0f;
        // Reaches exactly 0 on the last frame, where frames - 1 - i is 0.
        if (i >= frames - fade) env = static_cast<float>(frames - 1 - i) / static_cast<float>(fade);
        if (i < 32) env *= static_cast<float>(i) / 32.0f;  // every clip starts from silence
        const auto convert = [&](float v) {
            const float s = std::clamp(v * gain * env, -1.0f, 1.0f);
            return static_cast<int16_t>(std::lround(s * 32767.0f));
        };
        out.samples[static_cast<size_t>(i) * 2] = convert(m_left[static_cast<size_t>(i)]);
        out.samples[static_cast<size_t>(i) * 2 + 1] = convert(m_right[static_cast<size_t>(i)]);
    }
}

}  // namespace art::synth
