/*
 * Records the decisions of a running match and, in playback, supplies the recorded start and the
 * queue of offers. The state is static and one record serves both uses, so only one match can be
 * recorded or played at a time. Offline the order is Begin, then NoteOffer before each tap's note,
 * then End; online, BeginOnline follows Begin and the online notes are timed from one another. For
 * a replay PreparePlayback comes before Begin, and the taps then ask TakeOffer for their moment.
 */
#include "match/MatchRecorder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/IDataDirectory.h"
#include "core/Service.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "match/ReplayStore.h"
#include "storage/Settings.h"

namespace match {

namespace {

// The values are copied, so later changes to the settings do not reach the record.
// CopySeatsToSettings must cover the same fields, or a replay would run with leftovers of the
// match before it.
void CopySeatsFromSettings(MatchRecord& record) {
    const storage::Settings& settings = storage::Settings::get();
    record.arrOfPlayers = settings.arrOfPlayers;
    record.arrOfPlayerName = settings.arrOfPlayerName;
    record.isAiMode = settings.IsAiMode;
    record.iAiCount = settings.iAiCounrt;
    record.playerNameInAiMode = settings.PlayerNameInAiMode;
    record.listDefaultName = settings.listDefaultName;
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
    // An online record has no default names, since BeginOnline sets none; the names already in the
    // settings then stay.
    if (!record.listDefaultName.empty()) settings.listDefaultName = record.listDefaultName;
    settings.iTypeOFSLIndex = record.iBoard;
    settings.iTextureBgindex = record.iBackground;
    // Places belong to the result, not the set-up, so the replay starts with none taken.
    settings.arrWinnerList.clear();
    settings.iWinnerPos = 0;
    settings.IsSnakeAndLadderMode = record.game == "snakes";
}

}  // namespace

void MatchRecorder::Begin(const std::string& game) {
    s_lastOffer = Offer{{}, MatchRecord::Kind::Roll, engine::Time::GameTime()};
    s_fTakenAfter = 0.0f;
    listOffers.clear();
    s_isRecording = false;
    // Reading the pending mark also clears it: one PreparePlayback makes one Begin a replay, and
    // the Begin after that is an ordinary match again.
    s_isPlayingBack = std::exchange(s_isPlaybackPending, false);
    if (s_isPlayingBack) {
        engine::Random::SetState(s_record.arrRandomState);
        return;
    }
    // An online match starts recording later, in BeginOnline, when its seats are known.
    if (storage::Settings::isOnLineMode) return;
    s_record = MatchRecord{};
    s_record.game = game;
    // The state must be taken before the match makes its first draw, or the replay would start
    // further along the sequence.
    s_record.arrRandomState = engine::Random::State();
    CopySeatsFromSettings(s_record);
    s_isRecording = true;
}

void MatchRecorder::NoteOffer(const std::string& colour, MatchRecord::Kind kind, float fTakenAfter) {
    Offer offer{colour, kind, engine::Time::GameTime()};
    if (s_isPlayingBack) {
        // Bounded by the match: a healthy replay answers or drops them as it goes.
        if (listOffers.size() < MatchRecord::MAX_DECISIONS) listOffers.push_back(offer);
        return;
    }
    if (!s_isRecording) return;
    s_lastOffer = std::move(offer);
    s_fTakenAfter = fTakenAfter;
}

// With red Roll, green Roll and green Token queued, asking for green Token returns the third and
// empties the queue. When nothing matches, the queue stays as it was.
std::optional<MatchRecorder::Offer> MatchRecorder::TakeOffer(const std::string& seat, MatchRecord::Kind kind) {
    for (auto it = listOffers.begin(); it != listOffers.end(); ++it) {
        if (it->seat != seat || it->kind != kind) continue;
        // Copied first, since the erase removes this offer together with those ahead of it.
        Offer offer = *it;
        listOffers.erase(listOffers.begin(), std::next(it));
        return offer;
    }
    return std::nullopt;
}

// In whole milliseconds, as the stored text keeps them.
double MatchRecorder::SinceOffer() {
    double fDelay = std::max(0.0, engine::Time::GameTime() - s_lastOffer.fAt);
    constexpr double MILLISECOND = 0.001;
    // If the match moves by itself after 0.5 seconds and the tap comes at 0.52, the delay is
    // capped at 0.499. A limit under a millisecond would go negative, which the last line lifts to
    // 0.
    if (s_fTakenAfter > 0.0f) fDelay = std::min(fDelay, static_cast<double>(s_fTakenAfter) - MILLISECOND);
    return std::max(0.0, std::floor(fDelay * 1000.0) / 1000.0);
}

// The delay the callers pass is a placeholder and is replaced here. The limit is the one FromText
// applies, so the list never outgrows what can be read back.
void MatchRecorder::Note(MatchRecord::Decision decision) {
    if (!s_isRecording || s_record.game == "online" || s_record.listDecisions.size() >= MatchRecord::MAX_DECISIONS) {
        return;
    }
    decision.fDelay = SinceOffer();
    s_record.listDecisions.push_back(std::move(decision));
}

void MatchRecorder::NoteRoll(const std::string& colour) { Note({0.0, colour, MatchRecord::Kind::Roll, -1}); }

void MatchRecorder::NoteToken(const std::string& colour, int iToken) {
    Note({0.0, colour, MatchRecord::Kind::Token, iToken});
}

void MatchRecorder::BeginOnline(const std::vector<std::string>& seatKeys, const std::vector<std::string>& names,
                                const std::vector<std::string>& colours, int iFirst) {
    s_record = MatchRecord{};
    s_record.game = "online";
    s_record.arrRandomState = engine::Random::State();
    s_record.arrOfPlayers = seatKeys;
    s_record.arrOfPlayerName = names;
    s_record.arrOnlineColours = colours;
    s_record.iFirstSeat = iFirst;
    // The first online decision has none before it, so its delay counts from this moment.
    s_fLastOnline = engine::Time::GameTime();
    s_isRecording = true;
}

void MatchRecorder::NoteOnline(MatchRecord::Decision decision) {
    if (!s_isRecording || s_record.game != "online" || s_record.listDecisions.size() >= MatchRecord::MAX_DECISIONS) {
        return;
    }
    const double fNow = engine::Time::GameTime();
    decision.fDelay = std::max(0.0, std::floor((fNow - s_fLastOnline) * 1000.0) / 1000.0);
    // Moved on only when a decision is kept, so each delay spans the time since the one before it
    // in the list.
    s_fLastOnline = fNow;
    s_record.listDecisions.push_back(std::move(decision));
}

void MatchRecorder::NoteOnlineRoll(const std::string& colour, int iDie) {
    MatchRecord::Decision decision{0.0, colour, MatchRecord::Kind::Roll, -1};
    decision.iDie = iDie;
    NoteOnline(std::move(decision));
}

void MatchRecorder::NoteOnlineToken(const std::string& colour, int iToken) {
    NoteOnline({0.0, colour, MatchRecord::Kind::Token, iToken});
}

void MatchRecorder::NoteOnlineLeave(const std::string& colour) { NoteOnline({0.0, colour, MatchRecord::Kind::Leave, -1}); }

void MatchRecorder::End(bool isFinished, const std::vector<std::string>& winners) {
    if (!s_isRecording) return;
    // Switched off before anything else, so a second End for the same match returns at the top.
    s_isRecording = false;
    s_record.isFinished = isFinished;
    s_record.arrWinners = winners;
    if (s_record.arrOfPlayers.size() < 2) return;  // a screen opened without its set-up
    // Kept before saving, so the match can be watched again even without a data directory or when
    // Save returns nothing.
    s_last = s_record;
    core::IDataDirectory* directory = core::Service<core::IDataDirectory>::Get();
    if (directory == nullptr) return;
    if (std::optional<MatchRecord> stored = ReplayStore::Save(*directory, s_record)) s_last = std::move(stored);
}

// The record is copied over the one in use, so a recording still running is dropped and its End
// does nothing.
void MatchRecorder::PreparePlayback(const MatchRecord& record) {
    s_record = record;
    s_isRecording = false;
    s_isPlaybackPending = true;
    CopySeatsToSettings(record);
}

// Classic and online records share the last scene, since an online match is a classic one.
std::string MatchRecorder::SceneFor(const MatchRecord& record) {
    if (record.game == "snakes") return "SnakesLaddersInGame";
    if (record.game == "orvin") return "Orvin";
    return "LudoInGame";
}

}  // namespace match
