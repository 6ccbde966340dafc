// A thread-safe queue through which other threads (the room client, the ads service) hand work
// to the frame loop. Posting never blocks for long; only the frame loop drains it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class EventQueue {
public:
    using Event = std::function<void()>;

    // Any thread. The event runs on the main thread at the start of the next frame.
    void Post(Event event);

    // Main thread only. Runs every event posted before the call, in posting order, and returns
    // how many ran. Events posted while draining wait for the next frame.
    size_t Drain();

    bool IsEmpty() const { return !m_hasPending.load(std::memory_order_acquire); }

    // Main thread only, between frames. Sleeps until an event is posted or `deadline` passes;
    // true when an event is waiting. Lets a loop that runs frames on demand sleep instead of
    // polling the queue.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::vector<Event> listPending;
    std::atomic<bool> m_hasPending{false};  // lets the frame loop skip the lock when idle
};

}  // namespace engine
