/*
 * Works out seat selections and seat order from plain values: each function returns a new result
 * and leaves the caller's widgets alone.
 */
#include "menus/SeatRules.h"

#include <algorithm>

#include "match/VsComputerSeats.h"

namespace menus {

SeatRules::Selection SeatRules::FirstSeats(int iCount) {
    Selection selection{};
    for (int i = 0; i < std::clamp(iCount, 0, 4); ++i) selection[static_cast<size_t>(i)] = true;
    return selection;
}

SeatRules::Selection SeatRules::CheckBoxTap(Selection selection, int iSeat, int iRequired) {
    if (iRequired == 4 || iSeat < 0 || iSeat > 3) return selection;
    const auto seat = static_cast<size_t>(iSeat);
    const int iSum = static_cast<int>(std::count(selection.begin(), selection.end(), true));
    if (selection[seat]) {
        // The free seat is searched while the tapped one still counts as taken, so the tap can't
        // hand the place back to itself. With 2 required and Red and Yellow on, tapping Red leaves
        // Yellow and Green.
        if (iRequired >= iSum) {
            auto free = std::find(selection.begin(), selection.end(), false);
            if (free != selection.end()) *free = true;
        }
        selection[seat] = false;
    } else {
        if (iSum >= iRequired) {
            auto taken = std::find(selection.begin(), selection.end(), true);
            if (taken != selection.end()) *taken = false;
        }
        selection[seat] = true;
    }
    return selection;
}

std::vector<std::string> SeatRules::AiSeatOrder(const std::string& humanKey, int iAiCount) {
    return match::VsComputerSeats::For(humanKey, iAiCount);
}

}  // namespace menus
