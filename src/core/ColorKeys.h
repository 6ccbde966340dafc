// The four colour keys that name colours, seats, paths, the entries of the seats in play and
// store keys. On the classic board red is top left, green top right, yellow bottom right and
// blue bottom left. Standard library only.
#pragma once

#include <array>
#include <string_view>

namespace core {

struct ColorKeys {
    static constexpr std::string_view RedPlayer = "RedPlayer";
    static constexpr std::string_view GreenPlayer = "GreenPlayer";
    static constexpr std::string_view YellowPlayer = "YellowPlayer";
    static constexpr std::string_view BluePlayer = "BluePlayer";

    // Clockwise from the top left, the order of the classic board's corners.
    static constexpr std::array<std::string_view, 4> All{RedPlayer, GreenPlayer, YellowPlayer, BluePlayer};

    static constexpr bool IsColorKey(std::string_view key) {
        for (std::string_view k : All) {
            if (k == key) return true;
        }
        return false;
    }
};

}  // namespace core
