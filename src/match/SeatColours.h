// The four seat colours of every game in one table: colour key, display name, the token's
// object name (which also names its glow sprite), the sprite names of token, badge, marker and
// 5 x 5 home square, and the colour values of the classic board and of the 5 x 5 variant. Standard
// library only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace match {

struct SeatColour {
    std::string_view key;           // "RedPlayer": seats, paths, arrOfPlayers entries
    std::string_view displayName;   // "Red": captions and the command line
    std::string_view objectName;    // "red": the token's object name; + "Glow" names its flash
    std::string_view tokenSprite;   // "RedGotu"
    std::string_view badgeSprite;   // "RedHud"
    std::string_view markerSprite;  // "Color-Red": lives and finish markers
    std::string_view variantHomeSprite;  // "Orvin_HomeTile-Red": the 5 x 5 board's home square
    uint32_t iBoardRgb;             // 0xRRGGBB on the classic and snakes screens
    uint32_t iVariantRgb;           // 0xRRGGBB on the 5 x 5 board

    std::string GlowSprite() const { return std::string(objectName) + "Glow"; }
};

class SeatColours {
public:
    // Red, Green, Yellow, Blue: the classic board's corners clockwise from the top left.
    static const std::array<SeatColour, 4>& All();
    // The row of a colour key; nullptr for anything else.
    static const SeatColour* ByKey(std::string_view key);
    // The row of a colour named in any letter case ("red", "Yellow"); nullptr when none.
    static const SeatColour* ByDisplayName(std::string_view name);
    // The offline display name the stored settings give the colour of a key ("" when unknown).
    static std::string OfflineName(std::string_view key);
    // The name typed for the seat of a key in pass-and-play: the entry of arrOfPlayerName
    // beside the key in arrOfPlayers, else (none typed, or lists out of step) OfflineName.
    static std::string SeatName(std::string_view key);
};

}  // namespace match
