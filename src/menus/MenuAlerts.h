// Native alerts of the menus: a title, a message, one button; the callback gets the caption.
#pragma once

#include <functional>
#include <string>

namespace menus {

class MenuAlerts {
public:
    static void Show(const std::string& title, const std::string& message, const std::string& caption,
                     std::function<void(const std::string&)> onAnswer = {});
    static bool IsShowing();
    static bool IsNetworkReachable();
};

}  // namespace menus
