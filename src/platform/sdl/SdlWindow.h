// The game's window: portrait, resizable, high-DPI aware, with an accelerated renderer synced
// to the display (the software renderer when there is no GPU: none at all, or OpenGL emulated
// on the CPU) and the renderer backend drawing into it at the drawable's real pixel size, so
// text and sprites stay sharp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class TtfFonts;

class SdlWindow {
public:
    // Call after SDL_Init(SDL_INIT_VIDEO). Check IsValid().
    SdlWindow(const std::string& title, int widthPoints, int heightPoints, const TtfFonts& fonts);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool IsValid() const { return m_renderer != nullptr; }
    bool IsVsync() const { return m_isVsync; }
    const std::string& RendererName() const { return m_rendererName; }
    // Re-reads the drawable size (after a resize or a move to another screen).
    void Refresh();
    // Drawable pixels per window point.
    engine::Vec2 PixelsPerPoint() const { return m_pixelsPerPoint; }
    SdlRenderer& Renderer() { return *m_backend; }
    // Draws and presents the items unless the window already shows them; true when it did.
    bool Present(const std::vector<engine::DrawItem>& items);
    // The window's picture was lost (exposed, restored): the next Present draws again.
    void Invalidate() { if (m_backend) m_backend->Invalidate(); }
    bool IsSoftware() const { return m_isSoftware; }
    SDL_Window* Handle() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_backend;
    bool m_isVsync = false;
    bool m_isSoftware = false;
    std::string m_rendererName;
    engine::Vec2 m_pixelsPerPoint{1, 1};
};

}  // namespace platform
