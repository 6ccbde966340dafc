// The seat rules of the two set-up screens as plain functions: which seats a check-box tap
// leaves selected on the pass-and-play screen, and the seat order of a vs-computer match.
// Standard library only; the screens call these and keep the widgets in step.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace menus {

// Seat order of the pass-and-play screen.
inline constexpr std::array<const char*, 4> kSeatOrder{"RedPlayer", "YellowPlayer", "GreenPlayer", "BluePlayer"};

class SeatRules {
public:
    using Selection = std::array<bool, 4>;  // by seat order Red, Yellow, Green, Blue

    // The first iCount seats in seat order.
    static Selection FirstSeats(int iCount);
    // A tap on seat iSeat with iMin == iMax == iRequired selected seats wanted. With all four in
    // play nothing changes; a selected seat hands its place to the first free seat; an
    // unselected seat takes the place of the first selected seat once the count is full.
    static Selection CheckBoxTap(Selection selection, int iSeat, int iRequired);
    // The colour keys of a vs-computer match: the seat table every game shares.
    static std::vector<std::string> AiSeatOrder(const std::string& humanKey, int iAiCount);
};

}  // namespace menus
