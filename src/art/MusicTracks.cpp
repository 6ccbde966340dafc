// The three background tunes: melody, bass, chords and soft percussion over a chord loop. Every
// note has finished sounding by the end of the last bar and the first note rises from silence,
// so a track loops without a click.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/SoundEffects.h"

namespace art::music {

namespace {

using synth::AddNoise;
using synth::AddTone;
using synth::Noise;
using synth::NoteHz;
using synth::Tone;
using synth::Wave;

struct TrackStyle {
    TrackShape shape;
    int iKey;                         // MIDI note of the tonic
    std::array<int, 7> scale;         // semitones of the scale degrees
    std::array<int, 4> chordDegrees;  // scale degree (0-based) of each chord root, one chord per bar
    std::array<int, 16> melody;       // scale degree per eighth note over two bars; -99 rests
    Wave lead;
    Wave pad;
    double fSwing;                    // seconds later for off-beat eighths
    uint32_t iSeed;
};

constexpr int R = -99;  // rest

constexpr std::array<TrackStyle, 3> kTracks{{
    // A bright march in C major: I - V - vi - IV.
    {{120, 12, 4}, 60, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3},
     {4, R, 4, 5, 7, 5, 4, 2, 0, R, 2, 4, 2, R, R, R}, Wave::Triangle, Wave::Sine, 0.0, 0x1111},
    // A relaxed stroll in F major: I - vi - ii - V.
    {{100, 10, 4}, 65, {0, 2, 4, 5, 7, 9, 11}, {0, 5, 1, 4},
     {7, R, 6, 4, 5, R, 4, 2, 4, R, 2, 0, 1, R, R, R}, Wave::Bell, Wave::Triangle, 0.04, 0x2222},
    // A lively tune in A minor: i - VI - III - VII.
    {{126, 16, 4}, 57, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6},
     {0, 2, 4, 7, 6, 4, 2, 4, 5, R, 4, 2, 4, R, 0, R}, Wave::Square, Wave::Triangle, 0.0, 0x3333}}};

int DegreeToMidi(const TrackStyle& style, int degree) {
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int inScale = degree - octave * 7;
    return style.iKey + 12 * octave + style.scale[static_cast<size_t>(inScale)];
}

void AddDrums(synth::Mix& mix, const TrackStyle& style, double beat, uint32_t& seed) {
    const int beats = style.shape.iBars * style.shape.iBeatsPerBar;
    for (int b = 0; b < beats; ++b) {
        const double t = b * beat;
        if (b % 2 == 0) AddTone(mix, Tone{t, 0.06, 140, 48, 0.5, Wave::Sine, 0.001, 0.1, 14});
        if (b % 2 == 1) AddNoise(mix, Noise{t, 0.12, 0.16, 0.001, 28, 0.45}, seed);
        for (int half = 0; half < 2; ++half) {
            const double ht = t + half * beat / 2 + (half ? style.fSwing : 0);
            AddNoise(mix, Noise{ht, 0.04, half ? 0.05 : 0.035, 0.0005, 90, 0.9, true, 0.35}, seed);
        }
    }
}

void AddHarmony(synth::Mix& mix, const TrackStyle& style, double beat) {
    const int perBar = style.shape.iBeatsPerBar;
    for (int bar = 0; bar < style.shape.iBars; ++bar) {
        const int root = style.chordDegrees[static_cast<size_t>(bar % 4)];
        const double barStart = bar * perBar * beat;
        // Bass: root on the first beats, fifth on the third, a walk up on the last.
        for (int b = 0; b < perBar; ++b) {
            const int degree = b == 2 ? root + 4 : (b == 3 ? root + 2 : root);
            AddTone(mix, Tone{barStart + b * beat, beat * 0.7, NoteHz(DegreeToMidi(style, degree) - 24), 0, 0.32,
                              Wave::Triangle, 0.005, 0.06, 1.5, -0.1});
        }
        // Chord pad: three notes held across the bar.
        for (int k = 0; k < 3; ++k) {
            AddTone(mix, Tone{barStart, perBar * beat * 0.9, NoteHz(DegreeToMidi(style, root + 2 * k) - 12), 0, 0.07,
                              style.pad, 0.08, beat * 0.3, 0.4, -0.4 + 0.4 * k});
        }
    }
}

void AddMelody(synth::Mix& mix, const TrackStyle& style, double beat) {
    const double eighth = beat / 2;
    const int eighths = style.shape.iBars * style.shape.iBeatsPerBar * 2;
    for (int i = 0; i < eighths; ++i) {
        const int phrase = i / 16;
        const int degree = style.melody[static_cast<size_t>(i % 16)];
        if (degree == R) continue;
        // Every other phrase follows the chords up a step, and the last phrase of each four
        // drops into the lower octave for an answer.
        const int lift = style.chordDegrees[static_cast<size_t>((i / 8) % 4)] % 3;
        const int shifted = degree + (phrase % 2 == 1 ? lift : 0) - (phrase % 4 == 3 ? 2 : 0);
        int length = 1;
        while (i + length < eighths && style.melody[static_cast<size_t>((i + length) % 16)] == R && length < 3) ++length;
        const double start = i * eighth + (i % 2 ? style.fSwing : 0);
        AddTone(mix, Tone{start, eighth * length * 0.8, NoteHz(DegreeToMidi(style, shifted) + 12), 0, 0.2,
                          style.lead, 0.006, eighth * 0.4, 1.2, 0.15, 0.08});
    }
}

}  // namespace

TrackShape ShapeOf(int iTrack) { return kTracks[static_cast<size_t>(std::clamp(iTrack, 0, 2))].shape; }

int TrackFrames(const TrackShape& shape) {
    // The tempos are chosen so that a beat is a whole number of samples.
    const int beatFrames = synth::kSampleRate * 60 / shape.iBeatsPerMinute;
    return beatFrames * shape.iBars * shape.iBeatsPerBar;
}

void Compose(int iTrack, synth::Mix& mix) {
    const TrackStyle& style = kTracks[static_cast<size_t>(std::clamp(iTrack, 0, 2))];
    const double beat = 60.0 / style.shape.iBeatsPerMinute;
    uint32_t seed = style.iSeed;
    AddDrums(mix, style, beat, seed);
    AddHarmony(mix, style, beat);
    AddMelody(mix, style, beat);
}

}  // namespace art::music
