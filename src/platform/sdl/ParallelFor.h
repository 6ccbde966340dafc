// Runs fn(i) for i in [0, count) on up to eight threads, the caller's among them, and returns
// when all are done. For one-off bursts of painting (a scene's first frame), not for per-frame
// work. No SDL.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace platform {

template <typename Fn>
void ParallelFor(size_t count, Fn&& fn) {
    const size_t workers = std::min<size_t>({count, 8, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace platform
