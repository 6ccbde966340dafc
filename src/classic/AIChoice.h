// The computer's choice among the tokens that may move for the current roll: a fixed priority
// of capture, entering, reaching a safe square and leaving an unsafe one. Plain rules; chance
// comes from outside.
#pragma once

#include <span>

#include "match/RandomRange.h"

namespace classic {

enum class AIClass { Capture, Enter, Safe, Lal, Escape, None };

// The answers of the token tests for one movable token and the current die value.
struct AICandidate {
    bool isKillToOther = false;
    bool isCanBeOpen = false;
    bool isCanBeSafe = false;
    bool isCanBeLal = false;
    bool isNotSafe = false;
};

class AIChoice {
public:
    // The first class whose test holds.
    static AIClass Classify(const AICandidate& candidate);
    // Index into the candidates (in the seat's token order) of the token to move. Capture and
    // entering tie on a coin flip, as do safe and the fourth class; with no class filled a
    // uniformly random candidate moves. Returns -1 for an empty list.
    static int Choose(std::span<const AICandidate> listActiveGotu, const match::RandomRange& random);
};

}  // namespace classic
