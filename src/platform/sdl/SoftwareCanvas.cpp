/*
 * Sets up a 32-bit ARGB surface, a software renderer that draws into it and an SdlRenderer on top,
 * then reads results straight from the surface's memory. A failed step is reported on stderr and
 * ends the setup, so IsValid must be checked before Renderer() is used. Draw, the size getters,
 * PixelAt and SavePng cope with a failed setup themselves.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace platform {

SoftwareCanvas::SoftwareCanvas(int widthPixels, int heightPixels, const TtfFonts& fonts) {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (m_surface == nullptr) {
        std::fprintf(stderr, "ludo-parvel: cannot make a %dx%d picture: %s\n", widthPixels, heightPixels, SDL_GetError());
        return;
    }
    m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    if (m_sdlRenderer == nullptr) {
        std::fprintf(stderr, "ludo-parvel: no software renderer: %s\n", SDL_GetError());
        return;
    }
    m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, fonts);
    m_renderer->SetTargetSurface(m_surface);
}

// Reverse order of creation: m_renderer was handed both SDL objects, and the SDL renderer draws
// into the surface, so the surface goes last.
SoftwareCanvas::~SoftwareCanvas() {
    m_renderer.reset();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

bool SoftwareCanvas::Draw(const std::vector<engine::DrawItem>& items) {
    if (!IsValid() || !m_renderer->NeedsDrawing(items)) return false;
    m_renderer->Draw(items);
    // SDL may queue draw calls; presenting flushes them, so the surface holds the finished picture
    // before it is read.
    SDL_RenderPresent(m_sdlRenderer);
    return true;
}

SoftwareCanvas::Rgba SoftwareCanvas::PixelAt(int x, int y) const {
    if (m_surface == nullptr || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return {0, 0, 0, 0};
    // Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
    uint32_t p = 0;
    SDL_memcpy(&p, row + static_cast<ptrdiff_t>(x) * 4, 4);
    Rgba out{};
    SDL_GetRGBA(p, m_surface->format, &out.r, &out.g, &out.b, &out.a);
    return out;
}

int SoftwareCanvas::Width() const { return m_surface ? m_surface->w : 0; }
int SoftwareCanvas::Height() const { return m_surface ? m_surface->h : 0; }

bool SoftwareCanvas::SavePng(const std::string& path) const {
    if (m_surface == nullptr) return false;
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        std::fprintf(stderr, "ludo-parvel: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
