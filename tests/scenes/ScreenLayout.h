// Helpers for the screen layout tests: world rectangles of widgets and one fresh harness per
// screen, with the app's ads.
#pragma once

#include <algorithm>
#include <memory>
#include <ostream>

#include "ads/VM_AdMobAd.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "platform/headless/Harness.h"
#include "storage/Settings.h"

namespace scenes::testing {

// The axis-aligned world rectangle of a box of `size` centred on the node's origin.
inline engine::Rect WorldRect(const engine::Node& node, engine::Vec2 size) {
    const engine::Affine toWorld = node.WorldTransform();
    engine::Rect rect{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 corner : {engine::Vec2{-size.x / 2, -size.y / 2}, engine::Vec2{size.x / 2, -size.y / 2},
                                engine::Vec2{-size.x / 2, size.y / 2}, engine::Vec2{size.x / 2, size.y / 2}}) {
        const engine::Vec2 p = toWorld.Apply(corner);
        rect = {std::min(rect.fMinX, p.x), std::min(rect.fMinY, p.y), std::max(rect.fMaxX, p.x),
                std::max(rect.fMaxY, p.y)};
    }
    return rect;
}

// Overlap of more than half a unit on both axes (touching edges do not count).
inline bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.fMaxX, b.fMaxX) - std::max(a.fMinX, b.fMinX) > 0.5f &&
           std::min(a.fMaxY, b.fMaxY) - std::max(a.fMinY, b.fMinY) > 0.5f;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float SLACK = 0.5f;
    return inner.fMinX >= outer.fMinX - SLACK && inner.fMaxX <= outer.fMaxX + SLACK &&
           inner.fMinY >= outer.fMinY - SLACK && inner.fMaxY <= outer.fMaxY + SLACK;
}

// One engine at a time, and the app's settings and ads afresh with each.
class FreshApp {
public:
    std::unique_ptr<platform::Harness> harness;
    void Start(uint64_t seed = 7) {
        harness.reset();
        ads::VM_AdMobAd::Reset();
        storage::Settings::ResetForFreshRun();
        platform::Harness::Options options;
        options.iSeed = seed;
        harness = std::make_unique<platform::Harness>(options);
    }
    ~FreshApp() {
        harness.reset();
        ads::VM_AdMobAd::Reset();
    }
};

}  // namespace scenes::testing

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << r.fMinX << ", " << r.fMinY << " .. " << r.fMaxX << ", " << r.fMaxY << "]";
}
}  // namespace engine
