#include "classic/AIChoice.h"

#include <array>

namespace classic {

using match::RandomRange;

AIClass AIChoice::Classify(const AICandidate& candidate) {
    if (candidate.isKillToOther) return AIClass::Capture;
    if (candidate.isCanBeOpen) return AIClass::Enter;
    if (candidate.isCanBeSafe) return AIClass::Safe;
    if (candidate.isCanBeLal) return AIClass::Lal;
    if (candidate.isNotSafe) return AIClass::Escape;
    return AIClass::None;
}

int AIChoice::Choose(std::span<const AICandidate> listActiveGotu, const RandomRange& random) {
    if (listActiveGotu.empty()) {
        return -1;
    }
    // First member of each class, in token order; -1 while the class is empty.
    std::array<int, 5> arrFirst = {-1, -1, -1, -1, -1};
    for (int i = 0; i < static_cast<int>(listActiveGotu.size()); ++i) {
        AIClass cls = Classify(listActiveGotu[static_cast<size_t>(i)]);
        if (cls != AIClass::None && arrFirst[static_cast<size_t>(cls)] < 0) {
            arrFirst[static_cast<size_t>(cls)] = i;
        }
    }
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
