// Figures of the desktop platform: time from main() to the first presented frame of a window
// (fonts, audio, art registration, the frame's sprites painted, one frame drawn), the CPU cost of one
// frame of 300 sprites and 20 labels at 1080 x 1920 with the software renderer and with the
// accelerated one (SDL_VIDEODRIVER=offscreen or under xvfb-run), and painting every sprite into
// textures at the window's scale.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/headless/Harness.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfFonts.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point g_started = Clock::now();

// 300 sprites of about 96 units (tokens, dice, avatars, moving and rotated a little) and 20 labels.
void BuildBusyScene(engine::Engine& engine) {
    const char* names[] = {"RedGotu", "GreenGotu", "YellowGotu", "BlueGotu", "Dice_3", "UserIcon_01", "Color-Red", "redGlow"};
    engine::Node& root = engine.SceneRoot();
    for (int i = 0; i < 300; ++i) {
        auto* s = root.Add<engine::Sprite>("S" + std::to_string(i), names[i % 8], engine::Vec2{96, 96});
        s->SetPosition(static_cast<float>((i % 10) * 100 - 450), static_cast<float>((i / 10) * 60 - 900));
        if (i % 7 == 0) s->SetRotation(static_cast<float>(i));
    }
    for (int i = 0; i < 20; ++i) {
        auto* l = root.Add<engine::Label>("L" + std::to_string(i), "Player " + std::to_string(i) + " 700 coins", 40.0f);
        l->SetPosition(0, static_cast<float>(i * 90 - 900));
        l->SetBold(i % 2 == 0);
    }
}

struct Scene {
    Scene() {
        platform::RegisterArtResources();
        BuildBusyScene(engine);
        engine.SetTextMetrics(&fonts);
        engine.Tick(1.0f / 60.0f);
        engine.BuildDrawList(items);
    }
    platform::TtfFonts fonts;
    engine::Engine engine;
    std::vector<engine::DrawItem> items;
};

// Every frame the whole scene moves by one unit and back, so every item is drawn again (at
// sizes already painted): the full cost of a frame in which everything changed.
void BM_SoftwareFrame1080x1920(benchmark::State& state) {
    Scene scene;
    platform::SoftwareCanvas canvas(1080, 1920, scene.fonts);
    for (int warm = 0; warm < 3; ++warm) {  // paint the exact sizes: only the per-frame cost is measured
        scene.engine.SceneRoot().SetPosition(static_cast<float>(warm % 2), 0);
        scene.engine.BuildDrawList(scene.items);
        canvas.Draw(scene.items);
    }
    int frame = 0;
    for (auto _ : state) {
        scene.engine.SceneRoot().SetPosition(static_cast<float>(++frame % 2), 0);
        scene.engine.BuildDrawList(scene.items);
        canvas.Draw(scene.items);
    }
    state.counters["items"] = static_cast<double>(scene.items.size());
    state.counters["fallbacks"] = static_cast<double>(canvas.Renderer().FallbackCount());
    state.counters["cacheMB"] = static_cast<double>(canvas.Renderer().Blitter().Bytes()) / (1 << 20);
}
BENCHMARK(BM_SoftwareFrame1080x1920)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A frame whose draw list equals the one shown: built, compared, not drawn.
void BM_SoftwareFrameUnchanged1080x1920(benchmark::State& state) {
    Scene scene;
    platform::SoftwareCanvas canvas(1080, 1920, scene.fonts);
    canvas.Draw(scene.items);
    size_t drawn = 0;
    for (auto _ : state) {
        scene.engine.BuildDrawList(scene.items);
        drawn += canvas.Draw(scene.items) ? 1 : 0;
    }
    state.counters["drawn"] = static_cast<double>(drawn);
}
BENCHMARK(BM_SoftwareFrameUnchanged1080x1920)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_AcceleratedFrame1080x1920(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video driver (set SDL_VIDEODRIVER=offscreen or run under xvfb-run)");
        return;
    }
    {
        Scene scene;
        SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) {
            state.SkipWithError("no accelerated renderer");
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer, &info);
            state.SetLabel(info.name ? info.name : "?");
            platform::SdlRenderer backend(renderer, scene.fonts);
            backend.Draw(scene.items);
            SDL_RenderPresent(renderer);
            for (auto _ : state) {
                scene.engine.BuildDrawList(scene.items);
                backend.Draw(scene.items);
                SDL_RenderPresent(renderer);
            }
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_AcceleratedFrame1080x1920)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Start-up painting: every sprite of the catalogue painted and uploaded at the window's scale
// (0.5 for the default 540 x 960 window, 1.0 for 1080 x 1920).
void BM_PaintEverySpriteIntoTextures(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    platform::TtfFonts fonts;
    platform::SoftwareCanvas canvas(static_cast<int>(1080 * scale), static_cast<int>(1920 * scale), fonts);
    size_t painted = 0;
    for (auto _ : state) {
        canvas.Renderer().Sprites().Clear();
        painted = canvas.Renderer().PaintAllSprites();
    }
    state.counters["sprites"] = static_cast<double>(painted);
}
BENCHMARK(BM_PaintEverySpriteIntoTextures)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// main() to the first frame on screen, the way the game starts: SDL, fonts, window, audio
// (device and clips on a worker), art registered, the frame's own sprites painted on several
// threads, one frame presented; the rest of the catalogue is painted in the background after.
void ReportFirstFrame() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::printf("first frame: no video driver (%s)\n", SDL_GetError());
        return;
    }
    {
        platform::TtfFonts fonts;
        platform::SdlWindow window("bench", 540, 960, fonts);
        if (!window.IsValid()) {
            std::printf("first frame: no window\n");
        } else {
            platform::SdlAudio audio;
            engine::Engine engine;
            engine.SetAudioOutput(&audio);
            engine.SetTextMetrics(&fonts);
            platform::RegisterArtResources();
            BuildBusyScene(engine);
            engine.Tick(1.0f / 60.0f);
            std::vector<engine::DrawItem> items;
            engine.BuildDrawList(items);
            const auto drawn = Clock::now();
            window.Present(items);
            const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - g_started).count();
            window.Renderer().StartBackgroundPainting();
            std::printf("first frame presented %.1f ms after main (renderer %s, the frame with its painting %.1f ms)\n", ms,
                        window.RendererName().c_str(), frameMs);
            engine.SetAudioOutput(nullptr);
        }
    }
    SDL_Quit();
}

}  // namespace

int main(int argc, char** argv) {
    ReportFirstFrame();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
