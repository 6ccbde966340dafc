// The interface-effect player: short clips from a numbered list (the button tap on every
// screen, the cheer on the results screens) and one-off game effects by resource path, gated
// by the sound-effects switch. A persistent node, so it survives scene changes. Engine, core
// and storage only.
#pragma once

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"

namespace audio {

class SoundManager final : public engine::Node {
public:
    static constexpr const char* NODE_NAME = "SoundManager";

    enum PLAY_LIST : int {
        BOTTON_TAP_SOUND = 0, CORRECT_SOUND, INCORRECT_SOUND, WINNING_SOUND, CHEERUP_SOUND,
        A_SOUND, B_SOUND, C_SOUND, D_SOUND, E_SOUND, F_SOUND, G_SOUND, H_SOUND, I_SOUND, J_SOUND,
        K_SOUND, L_SOUND, M_SOUND, N_SOUND, O_SOUND, P_SOUND, Q_SOUND, R_SOUND, S_SOUND, T_SOUND,
        U_SOUND, V_SOUND, W_SOUND, X_SOUND, Y_SOUND, Z_SOUND,
        SOUND_apple, SOUND_ball, SOUND_cat, SOUND_dog, SOUND_egg, SOUND_fish, SOUND_goat, SOUND_hat,
        SOUND_ink, SOUND_joker, SOUND_kite, SOUND_lamp, SOUND_milk, SOUND_nest, SOUND_owl, SOUND_pen,
        SOUND_queen, SOUND_red, SOUND_sun, SOUND_tray, SOUND_urn, SOUND_van, SOUND_wall, SOUND_xmas,
        SOUND_yak, SOUND_zero, SOUND_FOR, SOUND_WRITE_A_LATTER
    };

    // The effect player of the running engine: created under the persistent root on first use
    // and found there afterwards. Screens call SoundManager::Get().PlayAudio(...). Without an
    // engine it is a silent stand-in.
    static SoundManager& Get() {
        engine::Engine* engine = engine::Engine::Current();
        if (s_live != nullptr && s_liveEngine == engine) return *s_live;
        return Find(engine);
    }

    SoundManager();
    ~SoundManager() override;

    // Plays clipList[soundId] once on the effect channel, over whatever plays there; nothing
    // while sound effects are off, or for an id without a clip.
    void PlayAudio(int soundId);
    // Puts clipList[index] on the effect channel, advances index and plays it once, replacing
    // what played there; not gated by the switch. An index past the list plays nothing.
    void PlayBamSeries();
    void StopAudio(int /*soundId*/) {}
    void seVolue(float /*volume*/) {}

    // A one-off clip at full volume on a channel that no screen owns, so it plays on when the
    // calling screen goes away; overlapping plays are fine. Nothing while effects are off or
    // for a path that names no clip.
    void PlayClipDetached(const std::string& pathWithName);
    void PlayClipDetached(const engine::ClipHandle& clip);

    std::vector<engine::AudioSource> sourceList;  // [ACTION_SOURCE] effects, [CLIP_SOURCE] game clips
    std::vector<std::string> clipList;            // clip paths by PLAY_LIST value
    int ACTION_SOURCE = 0;
    int CLIP_SOURCE = 1;
    int index = 9;  // next clip of PlayBamSeries

private:
    static SoundManager& Find(engine::Engine* engine);
    // The player last found, and its engine: every effect of a match asks for it.
    static inline SoundManager* s_live = nullptr;
    static inline engine::Engine* s_liveEngine = nullptr;
};

}  // namespace audio

namespace Util {
// Plays the clip at a resource path once through the effect player (see PlayClipDetached).
void PlaySoundClipFromResource(const std::string& pathWithName);
inline void PlaySoundClipFromResource(const engine::ClipHandle& clip) { audio::SoundManager::Get().PlayClipDetached(clip); }
}  // namespace Util
