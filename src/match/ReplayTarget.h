// The tap area a replay makes a recorded decision on, while the match offers it: the die of
// the decision's seat, or its token of that index. One template for every game's seats (the
// seat has ColourName(), its die's tap area m_Button, tokens arrGotu with boxCollider and
// isTouchEnable). Engine only.
#pragma once

#include <cstddef>

#include "engine/TapArea.h"
#include "match/MatchRecord.h"

namespace match {

template <class Seats>
engine::TapArea* ReplayTarget(const Seats& seats, const MatchRecord::Decision& decision) {
    for (const auto* seat : seats) {
        if (seat->ColourName() != decision.seat) continue;
        if (decision.kind == MatchRecord::Kind::Roll) {
            engine::TapArea* die = seat->m_Button;
            return die != nullptr && die->IsEnabled() && die->ActiveInHierarchy() ? die : nullptr;
        }
        if (decision.iToken < 0 || static_cast<size_t>(decision.iToken) >= seat->arrGotu.size()) return nullptr;
        const auto* gotu = seat->arrGotu[static_cast<size_t>(decision.iToken)];
        return gotu->boxCollider->IsEnabled() && gotu->isTouchEnable ? gotu->boxCollider : nullptr;
    }
    return nullptr;
}

}  // namespace match
