/*
 * Sorts each movable token into one class by the first test that holds, then records the earliest
 * token of each class for the final pick.
 */
#include "classic/AIChoice.h"

namespace classic {

AIClass AIChoice::Classify(const AICandidate& candidate) {
    if (candidate.isKillToOther) return AIClass::Capture;
    if (candidate.isCanBeOpen) return AIClass::Enter;
    if (candidate.isCanBeSafe) return AIClass::Safe;
    if (candidate.isCanBeLal) return AIClass::Lal;
    if (candidate.isNotSafe) return AIClass::Escape;
    return AIClass::None;
}

AIChoice::ClassFirsts AIChoice::FirstOfEachClass(std::span<const AICandidate> listActiveGotu) {
    ClassFirsts arrFirst = {-1, -1, -1, -1, -1};
    for (int i = 0; i < static_cast<int>(listActiveGotu.size()); ++i) {
        AIClass cls = Classify(listActiveGotu[static_cast<size_t>(i)]);
        // None has the value 5, past the five slots, so it is ruled out first. Classes Safe,
        // Capture, Safe give {1, -1, 0, -1, -1}.
        if (cls != AIClass::None && arrFirst[static_cast<size_t>(cls)] < 0) {
            arrFirst[static_cast<size_t>(cls)] = i;
        }
    }
    return arrFirst;
}

}  // namespace classic
