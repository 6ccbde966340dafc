// The game's art and sound: every sprite is painted here from vector shapes, every clip is
// synthesized here; nothing is loaded from files. Callers see plain pixels and samples only;
// cairo stays inside src/art.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace art {

// A sprite we can paint; its natural size is in UI units (the UI root is 1080 x 1920 units).
struct SpriteInfo {
    std::string name;
    float fWidth;   // UI units
    float fHeight;  // UI units
};

// Every sprite name we paint, in family order. Cheap: builds the list once, paints nothing.
const std::vector<SpriteInfo>& SpriteCatalog();
bool HasSprite(std::string_view name);

// Straight (not premultiplied) RGBA8, row-major, top row first.
struct Image {
    int iWidth = 0;   // pixels
    int iHeight = 0;  // pixels
    std::vector<uint8_t> rgba;
};

// Paints `name` at `fScale` pixels per UI unit; the image is the natural size times the scale,
// at least 1 x 1 pixel. An unknown name gets a magenta placeholder with a dark cross, is logged
// once to stderr, and returns false.
bool PaintSprite(std::string_view name, float fScale, Image& out);

struct ClipInfo {
    std::string path;  // resource path, e.g. "Sounds/Audio/Roll_Dice"
    float fSeconds;    // duration
    bool isMusic;      // a looping background track
};

// Every clip we synthesize: effects first, then the music tracks in rotation order.
const std::vector<ClipInfo>& ClipCatalog();

// Interleaved signed 16-bit samples.
struct SoundClip {
    int iSampleRate = 44100;  // Hz
    int iChannels = 2;
    std::vector<int16_t> samples;
};

// Synthesizes the clip at `path`, the same samples on every run; false for an unknown path.
bool SynthesizeClip(std::string_view path, SoundClip& out);

// The numbered effect list of the effect player: index 0 tap, 1 correct, 2 incorrect,
// 3 winning, 4 cheer.
const std::vector<std::string>& EffectListPaths();

// The background music tracks, in rotation order.
const std::vector<std::string>& MusicTrackPaths();

}  // namespace art
