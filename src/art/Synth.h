// Inside the art module: a tiny deterministic synthesizer (stereo float mix, tones with
// envelopes, filtered noise) used by the effect and music generators. Standard library only.
#pragma once

#include <cstdint>
#include <vector>

#include "art/Art.h"

namespace art::synth {

constexpr int kSampleRate = 44100;  // Hz

enum class Wave { Sine, Triangle, Square, Saw, Bell };

// A stereo float mix; samples are roughly -1 .. 1 before normalising.
class Mix {
public:
    explicit Mix(int iFrames) : m_left(static_cast<size_t>(iFrames), 0.f), m_right(static_cast<size_t>(iFrames), 0.f) {}
    int Frames() const { return static_cast<int>(m_left.size()); }
    void Add(int iFrame, float fLeft, float fRight) {
        if (iFrame < 0 || iFrame >= Frames()) return;
        m_left[static_cast<size_t>(iFrame)] += fLeft;
        m_right[static_cast<size_t>(iFrame)] += fRight;
    }
    // Scales the peak to fPeak, fades the last fFadeOut seconds to exact silence and converts.
    void Render(float fPeak, double fFadeOut, SoundClip& out) const;

private:
    std::vector<float> m_left;
    std::vector<float> m_right;
};

struct Tone {
    double fStart = 0;       // seconds
    double fSeconds = 0.2;   // held length, before the release
    double fHz = 440;        // start frequency
    double fEndHz = 0;       // glide target; 0 keeps the pitch
    double fAmp = 0.5;
    Wave wave = Wave::Sine;
    double fAttack = 0.005;  // seconds
    double fRelease = 0.08;  // seconds after fSeconds
    double fDecay = 0;       // exponential decay rate while held, per second (0 = sustain)
    double fPan = 0;         // -1 left .. 1 right
    double fVibrato = 0;     // depth in semitones
};

void AddTone(Mix& mix, const Tone& tone);

struct Noise {
    double fStart = 0;       // seconds
    double fSeconds = 0.05;
    double fAmp = 0.3;
    double fAttack = 0.001;
    double fDecay = 40;      // exponential decay per second
    double fLowpass = 0.5;   // one-pole coefficient 0 .. 1 (1 = no filtering)
    bool isHighpass = false; // keep only what the low-pass removes (hiss)
    double fPan = 0;
};

void AddNoise(Mix& mix, const Noise& noise, uint32_t& seed);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

uint32_t NextRandom(uint32_t& seed);
double Random01(uint32_t& seed);

}  // namespace art::synth
