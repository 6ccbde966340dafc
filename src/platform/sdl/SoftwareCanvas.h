// An offscreen picture: an SDL_Surface drawn by SDL's software renderer. Needs no display and
// gives the same pixels on every run, so screenshots and picture tests use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class TtfFonts;

class SoftwareCanvas {
public:
    SoftwareCanvas(int widthPixels, int heightPixels, const TtfFonts& fonts);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool IsValid() const { return m_surface != nullptr && m_sdlRenderer != nullptr; }
    SdlRenderer& Renderer() { return *m_renderer; }
    // Draws the items unless the picture already shows them; true when it drew.
    bool Draw(const std::vector<engine::DrawItem>& items);
    // Straight RGBA of one pixel (x right, y down).
    struct Rgba { uint8_t r, g, b, a; };
    Rgba PixelAt(int x, int y) const;
    int Width() const;
    int Height() const;
    bool SavePng(const std::string& path) const;

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
};

}  // namespace platform
