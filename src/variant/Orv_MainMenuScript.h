// The variant's own main menu: play (opens the player-count chooser), the sound and music
// switches, share and rate. It keeps the background music and the bottom banner going.
#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"

namespace audio {
class Loop_BG_Sound_Manager;
}  // namespace audio

namespace variant {

class OrvinManagerScript;

class Orv_MainMenuScript : public engine::Node {
public:
    static constexpr float BANNER_DELAY = 0.5f;  // seconds after the menu shows
    static constexpr const char* SHARE_SUBJECT = "Check out Orvin Ludo";

    OrvinManagerScript* orvinManagerScript = nullptr;
    engine::TapArea* m_PlayButton = nullptr;
    engine::TapArea* m_SFXButton = nullptr;
    engine::TapArea* m_MusicButton = nullptr;
    engine::TapArea* m_ShareButton = nullptr;
    engine::TapArea* m_RateUs = nullptr;
    engine::Sprite* m_SFXSprite = nullptr;    // the sound switch's picture
    engine::Sprite* m_MusicSprite = nullptr;  // the music switch's picture
    engine::TapArea* m_PatternsButton = nullptr;
    engine::Sprite* m_PatternsSprite = nullptr;  // the Patterns switch's picture
    audio::Loop_BG_Sound_Manager* loop_BG_Sound_Manager = nullptr;  // may be absent

    // The invitation text of the share button, with the variant's store link.
    static std::string ShareText();

    void PlayButtonOnTap();
    void SFXButtonOnTap();
    void PatternsButtonOnTap();
    void MusicButtonOnTap();
    void ShareButtonOnTap();
    void RateUsOnTap();
    void UpdateBennerAd();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnShown() override;

private:
    engine::Routine TakeSSAndShare();
};

}  // namespace variant
