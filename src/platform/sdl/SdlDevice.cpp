/*
 * Checks a link's scheme, length and characters before handing it to SDL, turns quitting and
 * screen wake into SDL calls, and answers reachability from a probe built with the server URL.
 */
#include "platform/sdl/SdlDevice.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

SdlDevice::SdlDevice(const std::string& serverUrl) : m_probe(std::make_unique<ReachabilityProbe>(serverUrl)) {}

// The scheme must match in lower case, and 2048 bytes is the longest link accepted.
bool SdlDevice::IsOpenableUrl(const std::string& url) {
    const bool isWeb = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("market://", 0) == 0;
    if (!isWeb || url.size() > 2048) return false;
    // Read as unsigned so that bytes from 0x80 up are not negative and caught by the first
    // comparison.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

void SdlDevice::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        std::fprintf(stderr, "ludo-parvel: refused to open a link that is not a web address\n");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "ludo-parvel: cannot open %s: %s\n", url.c_str(), SDL_GetError());
}

void SdlDevice::Quit() {
    m_isQuitRequested = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void SdlDevice::SetKeepScreenAwake(bool isAwake) {
    if (isAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

bool SdlDevice::IsAppInstalled(const std::string&) const { return false; }

bool SdlDevice::IsNetworkReachable() const { return m_probe->IsReachable(); }

}  // namespace platform
