#include "match/MatchRecorder.h"

#include <cmath>
#include <utility>

#include "core/IDataDirectory.h"
#include "core/Service.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/ReplayStore.h"
#include "storage/Settings.h"

namespace match {

namespace {

void CopySeatsFromSettings(MatchRecord& record) {
    const storage::Settings& settings = storage::Settings::get();
    record.arrOfPlayers = settings.arrOfPlayers;
    record.arrOfPlayerName = settings.arrOfPlayerName;
    record.isAiMode = settings.IsAiMode;
    record.iAiCount = settings.iAiCounrt;
    record.playerNameInAiMode = settings.PlayerNameInAiMode;
    record.iBoard = settings.iTypeOFSLIndex;
    record.iBackground = settings.iTextureBgindex;
}

void CopySeatsToSettings(const MatchRecord& record) {
    storage::Settings& settings = storage::Settings::get();
    storage::Settings::isOnLineMode = false;
    settings.arrOfPlayers = record.arrOfPlayers;
    settings.arrOfPlayerName = record.arrOfPlayerName;
    settings.IsAiMode = record.isAiMode;
    settings.iAiCounrt = record.iAiCount;
    settings.PlayerNameInAiMode = record.playerNameInAiMode;
    settings.iTypeOFSLIndex = record.iBoard;
    settings.iTextureBgindex = record.iBackground;
    settings.arrWinnerList.clear();
    settings.iWinnerPos = 0;
    settings.IsSnakeAndLadderMode = record.game == "snakes";
}

}  // namespace

void MatchRecorder::Begin(const std::string& game) {
    s_fStart = engine::Time::GameTime();
    s_isRecording = false;
    s_isPlayingBack = std::exchange(s_isPlaybackPending, false);
    if (s_isPlayingBack) {
        engine::Random::SetState(s_record.arrRandomState);
        return;
    }
    if (storage::Settings::isOnLineMode) return;
    s_record = MatchRecord{};
    s_record.game = game;
    s_record.arrRandomState = engine::Random::State();
    CopySeatsFromSettings(s_record);
    s_isRecording = true;
}

// In milliseconds, as the stored text keeps them.
double MatchRecorder::SinceStart() { return std::round((engine::Time::GameTime() - s_fStart) * 1000.0) / 1000.0; }

void MatchRecorder::NoteRoll(const std::string& colour) {
    if (!s_isRecording || s_record.listDecisions.size() >= MatchRecord::MAX_DECISIONS) return;
    s_record.listDecisions.push_back({SinceStart(), colour, MatchRecord::Kind::Roll, -1});
}

void MatchRecorder::NoteToken(const std::string& colour, int iToken) {
    if (!s_isRecording || s_record.listDecisions.size() >= MatchRecord::MAX_DECISIONS) return;
    s_record.listDecisions.push_back({SinceStart(), colour, MatchRecord::Kind::Token, iToken});
}

void MatchRecorder::End(bool isFinished, const std::vector<std::string>& winners) {
    if (!s_isRecording) return;
    s_isRecording = false;
    s_record.isFinished = isFinished;
    s_record.arrWinners = winners;
    if (s_record.arrOfPlayers.size() < 2) return;  // a screen opened without its set-up
    s_last = s_record;
    core::IDataDirectory* directory = core::Service<core::IDataDirectory>::Get();
    if (directory == nullptr) return;
    if (std::optional<MatchRecord> stored = ReplayStore::Save(*directory, s_record)) s_last = std::move(stored);
}

void MatchRecorder::PreparePlayback(const MatchRecord& record) {
    s_record = record;
    s_isRecording = false;
    s_isPlaybackPending = true;
    CopySeatsToSettings(record);
}

std::string MatchRecorder::SceneFor(const MatchRecord& record) {
    return record.game == "snakes" ? "SnakesLaddersInGame" : "LudoInGame";
}

}  // namespace match
