#include "snakes/SL_EntryPointScript.h"

#include <vector>

#include "match/TokenLayout.h"

namespace snakes {

void SL_EntryPointScript::OnUpdate(float /*dt*/) { Arrange(); }

void SL_EntryPointScript::Arrange() {
    const int k = static_cast<int>(ChildCount());
    if (k == 0) return;
    const std::vector<float> offsets = match::TokenLayout::Offsets(k);
    for (int i = 0; i < k; ++i) {
        ChildAt(static_cast<size_t>(i))->SetPosition(offsets[static_cast<size_t>(i)] * SPREAD, 0);
    }
}

}  // namespace snakes
