// Where Snakes and Ladders tokens wait before they enter the board: its children are the
// seats' waiting places, kept side by side. Engine only.
#pragma once

#include <cstddef>

#include "engine/Node.h"

namespace snakes {

class SL_EntryPointScript : public engine::Node {
public:
    static constexpr float SPREAD = 2.2f;  // waiting places stand wider apart than tokens on a square

    // Lays the children out now (the frame hook does it again whenever their number changes).
    void Arrange();

protected:
    void OnUpdate(float dt) override;

private:
    size_t m_iArrangedCount = 0;  // how many children the last layout placed
};

}  // namespace snakes
