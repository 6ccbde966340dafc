#include "platform/sdl/SdlShare.h"

#include <SDL.h>

#include <cstdio>

#include "platform/dialogs/Toast.h"

namespace platform {

void SdlShare::Share(const std::string& /*subject*/, const std::string& text) {
    // The subject belongs to a mail or message app; a clipboard has nowhere to put it.
    m_lastText = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0)
        std::fprintf(stderr, "ludo-parvel: share: no clipboard here; the text is:\n%s\n", text.c_str());
    Toast::Show(m_engine, TOAST_TEXT);
}

}  // namespace platform
