// The clip catalogue: resource paths, lengths and which generator makes each clip.
#include <cmath>

#include "art/Art.h"
#include "art/SoundEffects.h"

namespace art {

namespace {

// Maps a clip's resource path to the code that makes its sound. One constant table drives both
// jobs: listing the clips with their lengths, and building one clip on request. A request finds
// its row, sizes a mix with the same frame count the listing uses, lets the effect generator or
// the music composer fill it, then renders it to 16-bit samples. A row holds either an effect
// function or a track number of 0 or more, and the track number decides which is used.
struct ClipDef {
    const char* path;
    double fSeconds;            // effects only; music lengths come from the track shape
    void (*effect)(synth::Mix&);
    int iMusicTrack;            // -1 for effects
    float fPeak = 0.85f;        // loudest sample, of full scale; buzzy clips sit lower to sound as loud
};

constexpr ClipDef kClips[] = {
    {"Sounds/Audio/Roll_Dice", 0.75, sfx::RollDice, -1},
    {"Sounds/Audio/Move_Token", 0.14, sfx::MoveToken, -1},
    {"Sounds/Audio/Reach_To_Safe_Tile", 0.6, sfx::ReachSafeTile, -1},
    {"Sounds/Audio/Token_Finished", 0.75, sfx::TokenFinished, -1},
    {"Sounds/Audio/Go_To_Home", 0.65, sfx::GoToHome, -1},
    {"Sounds/Audio/Full_Finished", 1.7, sfx::FullFinished, -1},
    {"Sounds/Audio/Snake_Kill_You_Head", 0.65, sfx::SnakeHead, -1},
    {"Sounds/Audio/Snake_Kill_You_Tell", 0.45, sfx::SnakeTail, -1},
    {"Sounds/Audio/Ladders-Up", 0.8, sfx::LadderUp, -1},
    {"Sounds/Effects/Tap", 0.08, sfx::Tap, -1},
    {"Sounds/Effects/Correct", 0.45, sfx::Correct, -1},
    {"Sounds/Effects/Incorrect", 0.5, sfx::Incorrect, -1, 0.4f},
    {"Sounds/Effects/Winning", 1.35, sfx::Winning, -1},
    {"Sounds/Effects/Cheer", 2.0, sfx::Cheer, -1},
    {"Sounds/Music/color_bg_1", 0, nullptr, 0},
    {"Sounds/Music/color_bg_2", 0, nullptr, 1},
    {"Sounds/Music/color_bg_3", 0, nullptr, 2},
};

// Rounds to the nearest frame, so Tap's 0.08 s gives 3528 frames at 44100 Hz. Music rows carry 0
// seconds and must take the first branch.
int FramesOf(const ClipDef& def) {
    if (def.iMusicTrack >= 0) return music::TrackFrames(music::ShapeOf(def.iMusicTrack));
    return static_cast<int>(std::lround(def.fSeconds * synth::kSampleRate));
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const std::vector<ClipInfo>& ClipCatalog() {
    static const std::vector<ClipInfo> catalog = [] {
        std::vector<ClipInfo> list;
        for (const ClipDef& def : kClips) {
            list.push_back(ClipInfo{def.path, static_cast<float>(FramesOf(def)) / synth::kSampleRate, def.iMusicTrack >= 0});
        }
        return list;
    }();
    return catalog;
}

const std::vector<std::string>& EffectListPaths() {
    static const std::vector<std::string> paths{"Sounds/Effects/Tap", "Sounds/Effects/Correct",
                                                "Sounds/Effects/Incorrect", "Sounds/Effects/Winning",
                                                "Sounds/Effects/Cheer"};
    return paths;
}

const std::vector<std::string>& MusicTrackPaths() {
    static const std::vector<std::string> paths{"Sounds/Music/color_bg_1", "Sounds/Music/color_bg_2",
                                                "Sounds/Music/color_bg_3"};
    return paths;
}

bool SynthesizeClip(std::string_view path, SoundClip& out) {
    for (const ClipDef& def : kClips) {
        if (path != def.path) continue;
        synth::Mix mix(FramesOf(def));
        // Tested before the effect pointer is used, because that pointer is null in music rows.
        if (def.iMusicTrack >= 0) {
            music::Compose(def.iMusicTrack, mix);
            mix.Render(0.7f, 0.03, out);
        } else {
            def.effect(mix);
            mix.Render(def.fPeak, 0.01, out);
        }
        return true;
    }
    // An unknown path also clears the caller's clip, so samples from an earlier call can't be
    // mistaken for a result.
    out = SoundClip{};
    return false;
}

}  // namespace art
