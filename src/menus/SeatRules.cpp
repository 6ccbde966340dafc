#include "menus/SeatRules.h"

#include <algorithm>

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
    // Red pairs with Yellow and Green with Blue; the other pair follows in the order Blue, Red
    // after Red or Yellow, and Red, Yellow after Green or Blue.
    std::vector<std::string> order;
    if (humanKey == "RedPlayer") order = {"RedPlayer", "YellowPlayer", "BluePlayer", "GreenPlayer"};
    else if (humanKey == "YellowPlayer") order = {"YellowPlayer", "RedPlayer", "BluePlayer", "GreenPlayer"};
    else if (humanKey == "GreenPlayer") order = {"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"};
    else if (humanKey == "BluePlayer") order = {"BluePlayer", "GreenPlayer", "RedPlayer", "YellowPlayer"};
    else return {};
    order.resize(static_cast<size_t>(std::clamp(iAiCount, 1, 3) + 1));
    return order;
}

}  // namespace menus
