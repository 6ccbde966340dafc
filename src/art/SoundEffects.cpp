// The effect clips: short envelopes of tones and filtered noise, the same samples on every run.
#include <array>
#include <cmath>

#include "art/SoundEffects.h"

namespace art::sfx {

using synth::AddNoise;
using synth::AddTone;
using synth::Noise;
using synth::NoteHz;
using synth::Tone;
using synth::Wave;

// Builds each effect by adding tones and noise bursts at chosen times to a mix that the caller has
// already sized. Times are seconds from the clip's start, and whatever runs past the end of the
// mix is dropped, so a longer effect also needs a longer entry in the catalogue. Amplitudes matter
// only relative to each other, since rendering rescales the loudest sample. Generators that need
// chance start a local seed from a constant and pass it through every draw, so the order of the
// calls is part of the sound.
void RollDice(synth::Mix& mix) {
    // The die rattling in a cup: irregular wooden clicks that thin out, then one settling knock.
    uint32_t seed = 0xD1CE;
    double t = 0.0;
    for (int i = 0; i < 14; ++i) {
        // The i * 0.004 term slows the rattle: the first gap is 18 to 48 ms, the last (i = 13) 70
        // to 100 ms.
        const double gap = 0.018 + 0.03 * synth::Random01(seed) + i * 0.004;
        const double pan = synth::Random01(seed) * 1.2 - 0.6;
        // Noise draws one random value per frame it writes, so changing this length also changes
        // every later gap, pan and pitch.
        AddNoise(mix, Noise{t, 0.03, 0.5 - i * 0.02, 0.0005, 120, 0.35, false, pan}, seed);
        AddTone(mix, Tone{t, 0.01, 900 + 700 * synth::Random01(seed), 0, 0.15, Wave::Sine, 0.001, 0.02, 60, pan});
        t += gap;
    }
    AddTone(mix, Tone{t + 0.03, 0.04, 320, 0, 0.5, Wave::Sine, 0.001, 0.06, 30});
    AddNoise(mix, Noise{t + 0.03, 0.05, 0.4, 0.0005, 80, 0.25}, seed);
}

void MoveToken(synth::Mix& mix) {
    uint32_t seed = 0x7041;
    AddTone(mix, Tone{0, 0.03, 740, 520, 0.6, Wave::Sine, 0.002, 0.06, 25});
    // One octave above the start of the main tone, and shorter, so it only colours the onset.
    AddTone(mix, Tone{0, 0.02, 1480, 0, 0.15, Wave::Sine, 0.001, 0.03, 60});
    AddNoise(mix, Noise{0, 0.02, 0.25, 0.0005, 200, 0.5}, seed);
}

void ReachSafeTile(synth::Mix& mix) {
    AddTone(mix, Tone{0.0, 0.15, NoteHz(88), 0, 0.4, Wave::Bell, 0.002, 0.25, 6, -0.2});
    AddTone(mix, Tone{0.09, 0.2, NoteHz(95), 0, 0.4, Wave::Bell, 0.002, 0.3, 5, 0.2});
}

void TokenFinished(synth::Mix& mix) {
    const std::array<int, 4> notes{72, 76, 79, 84};
    for (size_t i = 0; i < notes.size(); ++i) {
        const double t = 0.08 * static_cast<double>(i);
        // The four notes of a rising C major chord move across the stereo field, with pans of
        // -0.3, -0.1, 0.1 and 0.3.
        AddTone(mix, Tone{t, 0.16, NoteHz(notes[i]), 0, 0.35, Wave::Triangle, 0.004, 0.2, 3, -0.3 + 0.2 * i});
        AddTone(mix, Tone{t, 0.12, NoteHz(notes[i] + 12), 0, 0.12, Wave::Bell, 0.002, 0.25, 5});
    }
}

void GoToHome(synth::Mix& mix) {
    // A captured token is knocked back: a falling "whoop" and a soft bump.
    uint32_t seed = 0x60E;
    AddTone(mix, Tone{0, 0.38, 880, 180, 0.35, Wave::Square, 0.005, 0.08, 1.5});
    // Both glides fall by the same ratio (880 / 180 = 440 / 90) over the same time, so this voice
    // stays exactly an octave below the square one.
    AddTone(mix, Tone{0, 0.38, 440, 90, 0.3, Wave::Triangle, 0.005, 0.08, 1.5});
    AddTone(mix, Tone{0.4, 0.05, 110, 60, 0.6, Wave::Sine, 0.002, 0.12, 12});
    AddNoise(mix, Noise{0.4, 0.06, 0.3, 0.001, 50, 0.2}, seed);
}

void FullFinished(synth::Mix& mix) {
    // All tokens home: a bright fanfare with a shimmer on top.
    const std::array<int, 6> melody{67, 72, 76, 79, 76, 84};
    // Start times pair with the melody by index, so both arrays must keep the same length.
    const std::array<double, 6> at{0.0, 0.12, 0.24, 0.36, 0.52, 0.64};
    for (size_t i = 0; i < melody.size(); ++i) {
        const double hold = i + 1 == melody.size() ? 0.6 : 0.1;
        AddTone(mix, Tone{at[i], hold, NoteHz(melody[i]), 0, 0.32, Wave::Square, 0.005, 0.15, 1.0, 0, 0.15});
        AddTone(mix, Tone{at[i], hold, NoteHz(melody[i] - 12), 0, 0.2, Wave::Triangle, 0.005, 0.15, 1.0});
    }
    // A C major chord enters with the last melody note at 0.64 s. Its release ends at 1.54 s,
    // inside the 1.7 s clip.
    for (int n : {60, 64, 67}) AddTone(mix, Tone{0.64, 0.6, NoteHz(n), 0, 0.15, Wave::Saw, 0.02, 0.3, 1.2});
    constexpr std::array<int, 5> kSparkle{0, 4, 7, 12, 16};
    uint32_t seed = 0xF1;
    for (int i = 0; i < 10; ++i) {
        const double t = 0.64 + i * 0.06;
        // The offsets keep each random pick on a C major chord above note 84. Braces evaluate left
        // to right, so the pitch is drawn before the pan.
        AddTone(mix, Tone{t, 0.03, NoteHz(84 + kSparkle[synth::NextRandom(seed) % kSparkle.size()]), 0, 0.08, Wave::Bell, 0.001, 0.15, 10,
                          synth::Random01(seed) * 1.6 - 0.8});
    }
}

void SnakeHead(synth::Mix& mix) {
    uint32_t seed = 0x5AE;
    // The high-pass flag leaves the hissing part of the noise, and the slow 30 ms attack avoids a
    // click.
    AddNoise(mix, Noise{0, 0.45, 0.45, 0.03, 3, 0.5, true}, seed);
    AddTone(mix, Tone{0.05, 0.45, 620, 160, 0.3, Wave::Triangle, 0.01, 0.1, 1.0, 0, 0.6});
}

void SnakeTail(synth::Mix& mix) {
    uint32_t seed = 0x7A1;
    // A quick drop from 150 to 55 Hz gives the thud; the noise below supplies its impact.
    AddTone(mix, Tone{0, 0.08, 150, 55, 0.7, Wave::Sine, 0.002, 0.2, 10});
    AddNoise(mix, Noise{0, 0.12, 0.35, 0.001, 35, 0.15}, seed);
    AddTone(mix, Tone{0.12, 0.12, NoteHz(55), 0, 0.2, Wave::Triangle, 0.005, 0.15, 6});
}

void LadderUp(synth::Mix& mix) {
    const std::array<int, 8> scale{60, 62, 64, 65, 67, 69, 71, 72};
    for (size_t i = 0; i < scale.size(); ++i) {
        const double t = 0.07 * static_cast<double>(i);
        // Adding 7 moves the C major scale up to G major, notes 67 to 79.
        AddTone(mix, Tone{t, 0.06, NoteHz(scale[i] + 7), 0, 0.3, Wave::Triangle, 0.003, 0.08, 4, -0.5 + 0.14 * i});
    }
    // Falls on the next 0.07 s step after the scale (8 * 0.07 = 0.56) and sounds an octave above
    // its last note.
    AddTone(mix, Tone{0.56, 0.1, NoteHz(91), 0, 0.2, Wave::Bell, 0.002, 0.12, 6});
}

void Tap(synth::Mix& mix) {
    AddTone(mix, Tone{0, 0.015, 1500, 900, 0.6, Wave::Sine, 0.0008, 0.04, 60});
    AddTone(mix, Tone{0, 0.01, 3000, 0, 0.1, Wave::Sine, 0.0005, 0.02, 120});
}

// A rising fifth; the second bell starts while the first is still releasing.
void Correct(synth::Mix& mix) {
    AddTone(mix, Tone{0.0, 0.08, NoteHz(84), 0, 0.35, Wave::Bell, 0.002, 0.12, 6});
    AddTone(mix, Tone{0.1, 0.14, NoteHz(91), 0, 0.35, Wave::Bell, 0.002, 0.18, 5});
}

void Incorrect(synth::Mix& mix) {
    AddTone(mix, Tone{0.0, 0.14, NoteHz(52), 0, 0.35, Wave::Square, 0.004, 0.05, 2});
    // Lower than the first buzz by a fourth, and starting about when that one's release ends (0.14
    // + 0.05 = 0.19 s), so the two stay separate.
    AddTone(mix, Tone{0.19, 0.18, NoteHz(47), 0, 0.35, Wave::Square, 0.004, 0.06, 2});
}

void Winning(synth::Mix& mix) {
    const std::array<int, 8> melody{72, 72, 72, 76, 79, 76, 79, 84};
    const std::array<double, 8> at{0.0, 0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 0.95};
    for (size_t i = 0; i < melody.size(); ++i) {
        // The last note is held longer. It ends at 0.95 + 0.3 + 0.1 = 1.35 s, the full clip
        // length, so lengthening it needs a longer clip.
        const double hold = i + 1 == melody.size() ? 0.3 : 0.07;
        AddTone(mix, Tone{at[i], hold, NoteHz(melody[i]), 0, 0.3, Wave::Triangle, 0.004, 0.1, 1.5});
        AddTone(mix, Tone{at[i], hold, NoteHz(melody[i] + 12), 0, 0.1, Wave::Bell, 0.002, 0.1, 4});
    }
    for (int n : {48, 55, 64}) AddTone(mix, Tone{0.95, 0.3, NoteHz(n), 0, 0.15, Wave::Triangle, 0.01, 0.1, 1.5});
}

void Cheer(synth::Mix& mix) {
    // A small crowd: a swelling band of voices (filtered noise with wobble), hand claps, a whistle.
    uint32_t seed = 0xC4EE;
    for (int i = 0; i < 6; ++i) {
        // Later voices start later but are shorter by the same amount, so all six end at 1.7 s.
        // Sharing one seed gives each its own stretch of noise; restarting it would make them
        // copies of one another.
        AddNoise(mix, Noise{0.05 * i, 1.7 - 0.05 * i, 0.12, 0.35, 1.0, 0.08 + 0.02 * i, false, -0.6 + 0.24 * i}, seed);
    }
    for (int i = 0; i < 26; ++i) {
        // Clap times spread over 0.1 to 1.7 s, in no sorted order; the mix just adds them up.
        const double t = 0.1 + 1.6 * synth::Random01(seed);
        AddNoise(mix, Noise{t, 0.025, 0.35, 0.0005, 160, 0.7, true, synth::Random01(seed) * 1.6 - 0.8}, seed);
    }
    AddTone(mix, Tone{0.3, 0.25, 1800, 2600, 0.12, Wave::Sine, 0.02, 0.05, 0, 0.3, 0.3});
    AddTone(mix, Tone{0.7, 0.35, 2600, 1700, 0.12, Wave::Sine, 0.02, 0.08, 0, 0.3, 0.3});
    for (int n : {67, 71, 74}) {
        AddTone(mix, Tone{0.2, 1.2, NoteHz(n), 0, 0.05, Wave::Saw, 0.3, 0.4, 0.8, 0, 0.25});
    }
}

}  // namespace art::sfx
