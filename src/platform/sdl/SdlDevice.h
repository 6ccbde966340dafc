// Device services of the desktop: links open in the system browser, quitting posts SDL's quit
// event (the frame loop ends cleanly), keeping the screen awake turns the screensaver off, no
// other app counts as installed, and reachability asks the room server.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IDevice.h"
#include "platform/sdl/ReachabilityProbe.h"

namespace platform {

class SdlDevice final : public core::IDevice {
public:
    explicit SdlDevice(const std::string& serverUrl);
    void OpenURL(const std::string& url) override;
    void Quit() override;
    void SetKeepScreenAwake(bool isAwake) override;
    bool IsAppInstalled(const std::string& appId) const override;
    bool IsNetworkReachable() const override;
    bool IsQuitRequested() const { return m_isQuitRequested; }

    // Only web links leave the game: a store link or page, never a file or a program.
    static bool IsOpenableUrl(const std::string& url);

private:
    std::unique_ptr<ReachabilityProbe> m_probe;
    bool m_isQuitRequested = false;
};

}  // namespace platform
