// The received moves of an online match, in the one order the room gives every device: the
// room relays a room's messages one at a time, and a device's own decisions come back to it
// in that same order. They are applied strictly in that order, each once the match here waits
// for a message (the seat in turn waits for its roll, its token choice or its end of turn, and
// nothing is still playing out). So every device applies each message against the same board,
// and a player's leaving lands between the same two decisions everywhere, whatever the arrival
// times. A message that does not fit the point it reaches (out of turn, a token not offered, a
// seat gone) is logged and dropped there, on every device alike; a leaving is never dropped.
#pragma once

#include <deque>
#include <string>

namespace classic {
class ISeatRelay;
class LudoInGameScript;
class PlayerScript;
}  // namespace classic

namespace online {

class MatchInbox {
public:
    enum class Kind { Roll, Move, EndTurn, TimeOver, Left };
    struct Entry {
        Kind kind = Kind::Roll;
        classic::ISeatRelay* relay = nullptr;  // the relay the call came on; the leaver's for Left
        int iActor = 0;                        // the sender (the leaver for Left)
        int iValue = 0;
        std::string text;  // the token name of a move
    };
    // Spent: nothing left to do (an end of turn of a seat or match already over); not a fault.
    enum class Verdict { Apply, Wait, Drop, Spent };

    void Push(Entry entry);
    // Applies, in order, what the match has reached; stops at the first message that must
    // wait. Every frame.
    void Pump(classic::LudoInGameScript* game);
    // A relay that goes away (in the lobby) takes its queued messages with it.
    void Forget(const classic::ISeatRelay* relay);
    void Clear() { listEntries.clear(); }
    size_t Size() const { return listEntries.size(); }
    int DroppedCount() const { return iDropped; }

    // What the match makes of the message at the head of the order now.
    static Verdict Judge(const Entry& entry, const classic::LudoInGameScript& game, std::string& reason);
    // The match waits for a message: the seat in turn waits for its roll, its token choice or
    // its end of turn, and nothing of the match is still playing out.
    static bool IsWaitingForMessage(const classic::LudoInGameScript& game);
    static const char* KindName(Kind kind);

private:
    static void Apply(const Entry& entry);

    std::deque<Entry> listEntries;  // in the room's order
    int iDropped = 0;
};

}  // namespace online
