// Where Snakes and Ladders tokens wait before they enter the board: its children are the
// seats' waiting places, kept side by side every frame. Engine only.
#pragma once

#include "engine/Node.h"

namespace snakes {

class SL_EntryPointScript : public engine::Node {
public:
    static constexpr float SPREAD = 2.2f;  // waiting places stand wider apart than tokens on a square

    // Lays the children out now (the frame hook does the same every frame).
    void Arrange();

protected:
    void OnUpdate(float dt) override;
};

}  // namespace snakes
