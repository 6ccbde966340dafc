#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

namespace platform {

namespace {

SDL_Window* OpenWindow(const std::string& title, int widthPoints, int heightPoints) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, widthPoints,
                                          heightPoints, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "ludo-parvel: cannot open a window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 270, 480);
    return window;
}

// The name of the OpenGL rasterizer when it runs on the CPU (Mesa's llvmpipe or softpipe, as
// on a machine or a virtual display without a GPU), else empty.
std::string CpuRasterizerName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr || SDL_strncmp(info.name, "opengl", 6) != 0)
        return {};
    if (SDL_GL_GetCurrentContext() == nullptr) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) return {};
    std::string text(reinterpret_cast<const char*>(name));
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
        if (lower.find(cpu) != std::string::npos) return text;
    return {};
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int widthPoints, int heightPoints, const TtfFonts& fonts) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = OpenWindow(title, widthPoints, heightPoints);
    if (m_window == nullptr) return;
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // OpenGL on the CPU spends several cores on what our own blitting does on a fraction of
    // one, so without a GPU the window is drawn in software (unless a renderer was asked for).
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string cpuName = m_renderer && (asked == nullptr || *asked == '\0') ? CpuRasterizerName(m_renderer) : "";
    if (!cpuName.empty()) {
        std::fprintf(stderr, "ludo-parvel: OpenGL runs on the CPU here (%s); drawing in software\n", cpuName.c_str());
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
        SDL_DestroyWindow(m_window);
        // Presenting the window's pixels through that same OpenGL would cost as much again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_window = OpenWindow(title, widthPoints, heightPoints);
        if (m_window == nullptr) return;
    }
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
