// Keeps the running offline match as a replay: the match screens call Begin when they are
// built, Note for every roll and token a person picks, and End when the results show or the
// screen goes; End stores the record. While a replay plays, Begin gives the screen the
// recorded start instead and nothing is stored. Engine, core and storage only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/MatchRecord.h"

namespace match {

class MatchRecorder {
public:
    // A match screen of game ("classic", "snakes") is being built: from here on its draws
    // are the ones recorded (or, in playback, the record's).
    static void Begin(const std::string& game);
    // colour: the seat's board colour ("blue"); iToken: the index among its tokens.
    static void NoteRoll(const std::string& colour);
    static void NoteToken(const std::string& colour, int iToken);
    // The match ended (isFinished: its results showed; false: it was left). Stores the record
    // once; later calls for the same match do nothing.
    static void End(bool isFinished, const std::vector<std::string>& winners);

    // Playback: the settings become the record's seats, and the next Begin restores its start
    // and makes that match screen a replay.
    static void PreparePlayback(const MatchRecord& record);
    // Whether the match screen built last is a replay (its people's taps are made for them,
    // and neither taps nor keys of the person watching reach the match).
    static bool IsPlayingBack() { return s_isPlayingBack; }
    // The record the running replay plays.
    static const MatchRecord& Playing() { return s_record; }
    // The scene a record plays on.
    static std::string SceneFor(const MatchRecord& record);

    // The match kept last in this run (for the results panel's "Watch last match").
    static const std::optional<MatchRecord>& LastRecord() { return s_last; }
    static bool IsRecording() { return s_isRecording; }

private:
    static double SinceStart();
    static inline MatchRecord s_record;
    static inline bool s_isRecording = false;
    static inline bool s_isPlayingBack = false;
    static inline bool s_isPlaybackPending = false;
    static inline double s_fStart = 0.0;  // game time when the screen was built
    static inline std::optional<MatchRecord> s_last;
};

}  // namespace match
