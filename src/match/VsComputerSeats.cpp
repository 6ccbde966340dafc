#include "match/VsComputerSeats.h"

#include <algorithm>

namespace match {

std::vector<std::string> VsComputerSeats::For(const std::string& humanKey, int iComputers) {
    // After Red or Yellow the other pair follows as Blue, Green; after Green or Blue as Red, Yellow.
    std::vector<std::string> order;
    if (humanKey == "RedPlayer") order = {"RedPlayer", "YellowPlayer", "BluePlayer", "GreenPlayer"};
    else if (humanKey == "YellowPlayer") order = {"YellowPlayer", "RedPlayer", "BluePlayer", "GreenPlayer"};
    else if (humanKey == "GreenPlayer") order = {"GreenPlayer", "BluePlayer", "RedPlayer", "YellowPlayer"};
    else if (humanKey == "BluePlayer") order = {"BluePlayer", "GreenPlayer", "RedPlayer", "YellowPlayer"};
    else return {};
    order.resize(static_cast<size_t>(std::clamp(iComputers, 1, 3) + 1));
    return order;
}

}  // namespace match
