/*
 * Holds one settings object for the whole process, with fixed names for the four colours, the
 * sound and music switches and the step to the next board. Scene loads go straight to the engine.
 */
#include "classic/MatchSettings.h"

#include "engine/Scenes.h"

namespace classic {

namespace {

constexpr int MAX_TYPE_OF_BG = 2;
constexpr int MAX_TYPE_OF_SL = 3;

}  // namespace

MatchSettings& MatchSettings::Get() {
    static MatchSettings settings;
    return settings;
}

std::string MatchSettings::RedPlayerName() const { return "H1N1"; }
std::string MatchSettings::YellowPlayerName() const { return "CORONA"; }
std::string MatchSettings::GreenPlayerName() const { return "COVID-19"; }
std::string MatchSettings::BluePlayerName() const { return "COCKROACH"; }

bool MatchSettings::isGameSoundFX() const { return m_isGameSoundFX; }
void MatchSettings::SetisGameSoundFX(bool isOn) { m_isGameSoundFX = isOn; }
bool MatchSettings::isGameMusic() const { return m_isGameMusic; }
void MatchSettings::SetisGameMusic(bool isOn) { m_isGameMusic = isOn; }

void MatchSettings::AdvanceSnakesBoard() {
    // The indexes cycle separately, so a pair returns after six calls: from 0,0 come 1,1, then
    // 0,2, 1,0, 0,1, 1,2 and 0,0.
    m_iTextureBgindex = (m_iTextureBgindex + 1) % MAX_TYPE_OF_BG;
    m_iTypeOFSLIndex = (m_iTypeOFSLIndex + 1) % MAX_TYPE_OF_SL;
}

void MatchSettings::LoadScene(engine::Node* /*caller*/, const std::string& sceneName) {
    engine::Scenes::Load(sceneName);
}

}  // namespace classic
