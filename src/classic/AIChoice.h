// The computer's choice among the tokens that may move for the current roll: a fixed priority
// of capture, entering, reaching a safe square and leaving an unsafe one. Plain rules; chance
// comes from outside.
#pragma once

#include <array>
#include <cstddef>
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
    // uniformly random candidate moves. Returns -1 for an empty list. random is any callable
    // of RandomRange's shape.
    template <class Random>
    static int Choose(std::span<const AICandidate> listActiveGotu, const Random& random);

private:
    using ClassFirsts = std::array<int, 5>;
    // First member of each class, in token order; -1 while the class is empty.
    static ClassFirsts FirstOfEachClass(std::span<const AICandidate> listActiveGotu);
};

template <class Random>
int AIChoice::Choose(std::span<const AICandidate> listActiveGotu, const Random& random) {
    if (listActiveGotu.empty()) {
        return -1;
    }
    const ClassFirsts arrFirst = FirstOfEachClass(listActiveGotu);
    auto first = [&](AIClass cls) { return arrFirst[static_cast<size_t>(cls)]; };

    if (first(AIClass::Capture) >= 0 && first(AIClass::Enter) >= 0) {
        return random(0, 2) == 0 ? first(AIClass::Capture) : first(AIClass::Enter);
    }
    if (first(AIClass::Capture) >= 0) return first(AIClass::Capture);
    if (first(AIClass::Enter) >= 0) return first(AIClass::Enter);
    if (first(AIClass::Safe) >= 0 && first(AIClass::Lal) >= 0) {
        return random(0, 2) == 0 ? first(AIClass::Safe) : first(AIClass::Lal);
    }
    if (first(AIClass::Lal) >= 0) return first(AIClass::Lal);
    if (first(AIClass::Safe) >= 0) return first(AIClass::Safe);
    if (first(AIClass::Escape) >= 0) return first(AIClass::Escape);
    return random(0, static_cast<int>(listActiveGotu.size()));
}

}  // namespace classic
