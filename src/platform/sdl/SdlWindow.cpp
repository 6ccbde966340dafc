#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdio>

namespace platform {

SdlWindow::SdlWindow(const std::string& title, int widthPoints, int heightPoints, const TtfFonts& fonts) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPoints, heightPoints,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (m_window == nullptr) {
        std::fprintf(stderr, "ludo-parvel: cannot open a window: %s\n", SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(m_window, 270, 480);
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (m_renderer == nullptr) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer == nullptr) {
        std::fprintf(stderr, "ludo-parvel: no renderer for the window: %s\n", SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_renderer, &info);
    m_isVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    m_isSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    m_rendererName = info.name ? info.name : "";
    m_backend = std::make_unique<SdlRenderer>(m_renderer, fonts);
    Refresh();
}

SdlWindow::~SdlWindow() {
    m_backend.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

void SdlWindow::Refresh() {
    if (m_renderer == nullptr) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (ww > 0 && wh > 0) m_pixelsPerPoint = {static_cast<float>(pw) / static_cast<float>(ww), static_cast<float>(ph) / static_cast<float>(wh)};
    m_backend->SetOutputSize(pw, ph);
    // Without a GPU the renderer draws on the window's surface; blitting there directly skips
    // its per-draw scaling and rotating. A resize replaces the surface.
    if (m_isSoftware) m_backend->SetTargetSurface(SDL_GetWindowSurface(m_window));
    m_backend->Invalidate();
}

bool SdlWindow::Present(const std::vector<engine::DrawItem>& items) {
    if (m_renderer == nullptr || !m_backend->NeedsDrawing(items)) return false;
    m_backend->Draw(items);
    SDL_RenderPresent(m_renderer);
    return true;
}

}  // namespace platform
