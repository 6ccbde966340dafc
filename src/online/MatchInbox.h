// The received moves of an online match, one queue per relay in the order the room delivered
// them. Every device applies them at the same point of the match: a roll only when its seat
// holds the turn and its die waits, a move only while its token is offered, an end of turn
// once the seat's own replay is over, a player's leaving once the match waits for a player.
// The turn order, the same everywhere, orders the seats' queues; messages of different seats
// may arrive in either order (a device's own end of turn comes back after the next player
// has rolled). What can never apply (out of turn, a token not offered, a seat gone) is logged
// and dropped; the match goes on.
#pragma once

#include <deque>
#include <vector>
#include <string>

namespace classic {
class ISeatRelay;
class LudoInGameScript;
class PlayerScript;
}  // namespace classic

namespace online {

class MatchInbox {
public:
    // The longest a message may wait for its point of the match (game seconds) before it is
    // taken as one that will never apply. Generous: a message only waits while this device is
    // still playing out earlier ones or waits for the echo of its own, and on a slow link that
    // echo may come late.
    static constexpr double MAX_WAIT_SECONDS = 300.0;

    enum class Kind { Roll, Move, EndTurn, TimeOver, Left };
    struct Entry {
        Kind kind = Kind::Roll;
        classic::ISeatRelay* relay = nullptr;  // the relay the call came on; the leaver's for Left
        int iActor = 0;                        // the sender (the leaver for Left)
        int iValue = 0;
        std::string text;  // the token name of a move
    };
    // Spent: nothing left to do (an end of turn this device reached by itself); not a fault.
    enum class Verdict { Apply, Wait, Drop, Spent };

    void Push(Entry entry);
    // Applies what the match has reached, in order; drops what never can. Every frame.
    void Pump(classic::LudoInGameScript* game, double fNow);
    // A relay that goes away takes its queued messages with it.
    void Forget(const classic::ISeatRelay* relay);
    void Clear() { listQueues.clear(); }
    size_t Size() const;
    int DroppedCount() const { return iDropped; }

    Verdict Judge(const Entry& entry, const classic::LudoInGameScript& game, std::string& reason) const;
    static const char* KindName(Kind kind);

private:
    struct Queue {
        const classic::ISeatRelay* relay = nullptr;
        std::deque<Entry> listEntries;
        double fHeadSince = -1.0;  // game time the current head started waiting
    };
    Queue& QueueOf(const classic::ISeatRelay* relay);
    bool IsQueueEmpty(const classic::ISeatRelay* relay) const;
    bool IsSettled(const classic::LudoInGameScript& game) const;
    // One step on one queue's head; true when it was taken off.
    bool Step(Queue& queue, classic::LudoInGameScript* game, double fNow);
    static void Apply(const Entry& entry);

    std::vector<Queue> listQueues;  // in the order the relays first spoke
    int iDropped = 0;
};

}  // namespace online
