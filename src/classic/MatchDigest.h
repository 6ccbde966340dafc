// A short text of a classic match's state that every device of an online match must agree on
// after each turn: whose turn it is, each seat's token places, the finished seats and the
// finishing order. Seats are named by their owner's actor number online (the same on every
// device, whichever corner a device shows them in) and by their colour key offline.
#pragma once

#include <string>

namespace classic {

class LudoInGameScript;
class PlayerScript;

class MatchDigest {
public:
    // "t=12 who=2 | 1:1,1,9,58 2:1,1,1,1 F1 | win=Ann" (seats sorted by their key).
    static std::string Of(const LudoInGameScript& game);
    static std::string SeatKey(const PlayerScript& seat);
};

}  // namespace classic
