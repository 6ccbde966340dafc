// Device services: external links, quitting, keeping the screen awake, asking whether another
// app is installed, and network reachability of the room server.
#pragma once

#include <string>

namespace core {

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual void OpenURL(const std::string& url) = 0;
    virtual void Quit() = 0;
    virtual void SetKeepScreenAwake(bool isAwake) = 0;
    virtual bool IsAppInstalled(const std::string& appId) const = 0;
    // Whether the configured room server answered recently (cached briefly; never blocks long).
    virtual bool IsNetworkReachable() const = 0;
};

}  // namespace core
