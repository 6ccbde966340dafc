// One frame of a busy scene: 500 nodes (sprites and labels), 100 running tweens and 50
// routines waiting on game time; and the draw list of fitted names. Run:
// build/tools/enginebench/bench_engine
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

// The draw list of a screen of players' names that must fit their boxes: 24 labels of the
// longest names, fitted once and then drawn frame after frame (range(0) = 1 changes every
// name each frame, so that every frame fits afresh).
void BM_DrawListOfFittedNames(benchmark::State& state) {
    engine::Engine e;
    std::vector<engine::Label*> labels;
    for (int i = 0; i < 24; ++i) {
        auto* label = e.SceneRoot().Add<engine::Label>("N" + std::to_string(i), std::string(24, 'W'), 46.0f);
        label->SetBold(true);
        label->SetFitWidth(375.0f, 34.0f);
        labels.push_back(label);
    }
    const bool isRenaming = state.range(0) == 1;
    std::vector<engine::DrawItem> items;
    int iFrame = 0;
    for (auto _ : state) {
        if (isRenaming) {
            ++iFrame;
            for (engine::Label* label : labels) label->SetText(std::string(20 + iFrame % 5, 'W'));
        }
        e.BuildDrawList(items);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_DrawListOfFittedNames)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
