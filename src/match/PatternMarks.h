// The Patterns look: every colour's tokens, badges, markers and home squares (the classic
// board's home columns, the 5 x 5 board's home squares) shown in their
// shape-marked pictures (red ring, green triangle, yellow diamond, blue square), so that no
// two colours are told apart by hue alone. The switch is stored with the sound switches.
// Engine and storage only.
#pragma once

#include <string>
#include <string_view>

namespace engine { class Node; }

namespace match {

class PatternMarks {
public:
    PatternMarks() = delete;

    // The marked picture of a plain one is its name with this suffix.
    static constexpr std::string_view SUFFIX = "_Pattern";
    static constexpr const char* ON_SPRITE = "PatternsOnButton";
    static constexpr const char* OFF_SPRITE = "PatternsOffButton";

    // The picture to show for a seat colour's token, badge, marker or home square, or the
    // classic board (plain or marked name), with the switch on or off; any other name is returned as it is.
    static std::string Look(std::string_view sprite, bool isOn);
    // The same with the stored switch.
    static std::string Look(std::string_view sprite);

    // Every sprite under `root` (itself included) that has a marked picture shows the look.
    static void Apply(engine::Node& root, bool isOn);
    // Flips the stored switch and shows the new look on the whole scene `node` is in; returns
    // the switch button's picture for the new state.
    static std::string OnSwitchTap(engine::Node* node);
    static std::string SwitchSpriteName();
};

}  // namespace match
