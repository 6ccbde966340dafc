// The desktop game: picks the backends (window, software picture or none), installs the
// services, registers the scenes and runs the frame loop. Only the app chooses backends.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Engine;
class IAudioOutput;
}  // namespace engine

namespace platform {
class TtfFonts;
class FileDataDirectory;
class ModalAlertDialog;
class SdlShare;
class SdlDevice;
class HouseAdsService;
namespace net {
class RoomClient;
}
}  // namespace platform

namespace core {
class IPreferenceStore;
}

namespace app {

class DesktopApp {
public:
    explicit DesktopApp(LaunchOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The process exit code: 0 on a clean quit, 1 when the platform cannot start, 2 for a bad
    // command line or an unknown scene.
    int Run();

private:
    bool StartGame(std::unique_ptr<engine::IAudioOutput> audio);
    int RunWindow();
    int RunHeadless();
    int RunScreenshot();

    LaunchOptions m_options;
    std::chrono::steady_clock::time_point m_started;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<platform::TtfFonts> m_fonts;
    std::unique_ptr<engine::IAudioOutput> m_audio;
    std::unique_ptr<core::IPreferenceStore> m_prefs;
    std::unique_ptr<platform::FileDataDirectory> m_dataDir;
    std::unique_ptr<platform::ModalAlertDialog> m_alerts;
    std::unique_ptr<platform::SdlShare> m_share;
    std::unique_ptr<platform::SdlDevice> m_device;
    std::unique_ptr<platform::HouseAdsService> m_ads;      // its panels live in the engine
    std::unique_ptr<platform::net::RoomClient> m_rooms;   // the online screens' multiplayer service
    bool m_isSdlStarted = false;
};

}  // namespace app
