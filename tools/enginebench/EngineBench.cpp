// One frame of a busy scene: 500 nodes (sprites and labels), 100 running tweens and 50
// routines waiting on game time. Run: build/tools/enginebench/bench_engine
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

engine::Routine Waiter(float seconds) {
    for (;;) co_await engine::WaitForSeconds(seconds);
}

void BuildScene(engine::Engine& e) {
    engine::Node& root = e.SceneRoot();
    for (int i = 0; i < 500; ++i) {
        engine::Node* n = nullptr;
        if (i % 5 == 0) n = root.Add<engine::Label>("L" + std::to_string(i), "123", 40.0f);
        else n = root.Add<engine::Sprite>("S" + std::to_string(i), "RedGotu", engine::Vec2{64, 64});
        n->SetPosition(static_cast<float>(i % 20) * 50 - 500, static_cast<float>(i / 20) * 70 - 900);
        if (i < 100)
            n->TweenScale({1, 1}, {1.2f, 1.2f}, 0.5f + static_cast<float>(i) * 0.01f, engine::Ease::EaseInOut,
                          engine::Loop::PingPong);
        if (i >= 100 && i < 150) n->StartRoutine(Waiter(0.3f + static_cast<float>(i) * 0.01f));
    }
}

void BM_FrameUpdate(benchmark::State& state) {
    engine::Engine e;
    BuildScene(e);
    for (auto _ : state) e.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameUpdate);

void BM_FrameUpdateAndDrawList(benchmark::State& state) {
    engine::Engine e;
    BuildScene(e);
    std::vector<engine::DrawItem> items;
    for (auto _ : state) {
        e.Tick(1.0f / 60.0f);
        e.BuildDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_FrameUpdateAndDrawList);

}  // namespace

BENCHMARK_MAIN();
