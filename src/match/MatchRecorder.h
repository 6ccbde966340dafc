// Keeps the running offline match as a replay: the match screens call Begin when a match
// starts, NoteOffer whenever a person's die or tokens become tappable, Note for every roll and
// token a person picks, and End when the results show or the match is left; End stores the
// record. While a replay plays, Begin gives the match the recorded start instead, nothing is
// stored, and the offers are queued for the replay's taps. Engine, core and storage only.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "match/MatchRecord.h"

namespace match {

// A person's die or tokens offered by the match.
struct MatchOffer {
    std::string seat;  // board colour
    MatchRecord::Kind kind = MatchRecord::Kind::Roll;
    double fAt = 0.0;  // game time
};

class MatchRecorder {
public:
    // A match of game ("classic", "snakes", "orvin") starts: from here on its draws are the
    // ones recorded (or, in playback, the record's).
    static void Begin(const std::string& game);
    // A person's die (Roll) or tokens (Token) have just become tappable. fTakenAfter: game
    // seconds after which the match takes the offer itself (a lone token moves by itself), 0
    // when it waits for the person. A tap is kept as its delay after this moment, and a tap
    // that came after the match's own move was due (input comes first in a frame) is kept just
    // before it, so that the replay's tap also comes first.
    static void NoteOffer(const std::string& colour, MatchRecord::Kind kind, float fTakenAfter = 0.0f);
    using Offer = MatchOffer;
    // Playback: the first offer noted since the last one taken that a decision of seat and
    // kind answers; the offers before it (taken by the match itself) are dropped.
    static std::optional<Offer> TakeOffer(const std::string& seat, MatchRecord::Kind kind);
    // colour: the seat's board colour ("blue"); iToken: the index among its tokens.
    static void NoteRoll(const std::string& colour);
    static void NoteToken(const std::string& colour, int iToken);
    // [SECTION] Online matches: every device applies the same decisions in the same order, so
    // a match is kept from the ones this device applied, and played back offline.
    // The online classic match has bound its seats: seatKeys in arrOfPlayers order with their
    // players' names and colours, iFirst the seat (in turn order) that has the first turn.
    static void BeginOnline(const std::vector<std::string>& seatKeys, const std::vector<std::string>& names,
                            const std::vector<std::string>& colours, int iFirst);
    // A roll applied (iDie 0: a turn lost to the timer), a token picked among several, a seat
    // taken out as its player left; colour is the seat's board colour.
    static void NoteOnlineRoll(const std::string& colour, int iDie);
    static void NoteOnlineToken(const std::string& colour, int iToken);
    static void NoteOnlineLeave(const std::string& colour);
    // Whether the running replay plays an online match.
    static bool IsPlayingOnline() { return s_isPlayingBack && s_record.game == "online"; }

    // The match ended (isFinished: its results showed; false: it was left). Stores the record
    // once; later calls for the same match do nothing.
    static void End(bool isFinished, const std::vector<std::string>& winners);

    // Playback: the settings become the record's seats, and the next Begin restores its start
    // and makes that match screen a replay.
    static void PreparePlayback(const MatchRecord& record);
    // Whether the match screen built last is a replay (its people's taps are made for them,
    // and neither taps nor keys of the person watching reach the match).
    static bool IsPlayingBack() { return s_isPlayingBack; }
    // A replay waits for its match to start (a screen that starts its matches itself, the
    // variant's, begins one at once).
    static bool IsPlaybackPending() { return s_isPlaybackPending; }
    // The record the running replay plays.
    static const MatchRecord& Playing() { return s_record; }
    // The scene a record plays on.
    static std::string SceneFor(const MatchRecord& record);

    // The match kept last in this run (for the results panel's "Watch last match").
    static const std::optional<MatchRecord>& LastRecord() { return s_last; }
    static bool IsRecording() { return s_isRecording; }

private:
    static double SinceOffer();
    static void Note(MatchRecord::Decision decision);
    static inline MatchRecord s_record;
    static inline bool s_isRecording = false;
    static inline bool s_isPlayingBack = false;
    static inline bool s_isPlaybackPending = false;
    static inline Offer s_lastOffer;       // recording: the offer a tap answers
    static inline float s_fTakenAfter = 0.0f;
    static inline std::deque<Offer> listOffers;  // playback: offers not yet answered
    static inline std::optional<MatchRecord> s_last;
    static inline double s_fLastOnline = 0.0;  // game time of the online decision noted last
    static void NoteOnline(MatchRecord::Decision decision);
};

}  // namespace match
