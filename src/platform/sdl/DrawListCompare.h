// Whether two draw lists would give the same picture: item by item, every field the renderer
// reads. An unchanged frame is then neither drawn nor presented again. No SDL.
#pragma once

#include <vector>

#include "engine/DrawList.h"

namespace platform {

class DrawListCompare {
public:
    static bool IsSameItem(const engine::DrawItem& a, const engine::DrawItem& b);
    static bool IsSame(const std::vector<engine::DrawItem>& a, const std::vector<engine::DrawItem>& b);
};

}  // namespace platform
