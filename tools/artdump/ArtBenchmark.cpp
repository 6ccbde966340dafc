// How long the game's start-up painting takes: every sprite of the catalogue at a given scale
// (0.5 is the default 540 x 960 window), and the synthesis of all clips.
#include <benchmark/benchmark.h>

#include "art/Art.h"

namespace {

void BM_PaintEverySprite(benchmark::State& state) {
    const float fScale = static_cast<float>(state.range(0)) / 100.0f;
    for (auto _ : state) {
        for (const art::SpriteInfo& info : art::SpriteCatalog()) {
            art::Image image;
            art::PaintSprite(info.name, fScale, image);
            benchmark::DoNotOptimize(image.rgba.data());
        }
    }
    state.counters["sprites"] = static_cast<double>(art::SpriteCatalog().size());
}
BENCHMARK(BM_PaintEverySprite)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_SynthesizeEveryClip(benchmark::State& state) {
    for (auto _ : state) {
        for (const art::ClipInfo& info : art::ClipCatalog()) {
            art::SoundClip clip;
            art::SynthesizeClip(info.path, clip);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond);

}  // namespace
