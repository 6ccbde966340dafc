/*
 * Spaces the waiting places along a row, calling Arrange from the frame update whenever the child
 * count differs from the last layout.
 */
#include "snakes/SL_EntryPointScript.h"

#include "match/TokenLayout.h"

namespace snakes {

void SL_EntryPointScript::OnUpdate(float /*dt*/) {
    if (ChildCount() != m_iArrangedCount) Arrange();
}

void SL_EntryPointScript::Arrange() {
    const int k = static_cast<int>(ChildCount());
    m_iArrangedCount = ChildCount();
    for (int i = 0; i < k; ++i) {
        ChildAt(static_cast<size_t>(i))->SetPosition(match::TokenLayout::Offset(k, i) * SPREAD, 0);
    }
}

}  // namespace snakes
