// The background music player: loops one track at a time and moves on to the next track of the
// rotation on every PlayAudio, gated by the music switch. One persistent node named
// "LoopBGSoundManager" per app run, surviving every scene change. Engine, core and storage only.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Node.h"

namespace audio {

class Loop_BG_Sound_Manager final : public engine::Node {
public:
    static constexpr const char* NODE_NAME = "LoopBGSoundManager";

    // Unused by the music logic; both members are 0.
    enum PLAY_LIST : int { color_bg_1 = 0, color_bg_2 = 0 };

    // The music player of the running engine, or null when no screen has created it yet
    // (screens then skip every music call).
    static Loop_BG_Sound_Manager* Find();
    // What the first screen does: find the player, or create it under the persistent root
    // with its name. Null only without an engine.
    static Loop_BG_Sound_Manager* FindOrCreate();

    Loop_BG_Sound_Manager();

    // Volume 0.3; advance iSoundTrackId (wrapping to 0); then, when music is on, loop that
    // track from its start. The first call of a run plays track 1 (0 with a single track).
    void PlayAudio();
    void StopAudio();

    std::vector<engine::AudioSource> sourceList;  // [BG_SOURCE] is the music channel
    std::vector<std::string> clipList;            // track paths in rotation order
    int BG_SOURCE = 0;
    int iSoundTrackId = 0;  // index of the current track
};

}  // namespace audio
