/*
 * Hands closures from posting threads to the draining one: Post appends under the mutex, while
 * Drain swaps the list out and runs it unlocked, so a running event can call Post without
 * deadlock.
 */
#include "engine/EventQueue.h"

#include <utility>

namespace engine {

void EventQueue::Post(Event event) {
    if (!event) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        listPending.push_back(std::move(event));
        m_hasPending.store(true, std::memory_order_release);
    }
    m_posted.notify_one();
}

size_t EventQueue::Drain() {
    if (!m_hasPending.load(std::memory_order_acquire)) return 0;
    std::vector<Event> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(listPending);
        // Cleared under the mutex, so it can't overwrite the true of a later Post.
        m_hasPending.store(false, std::memory_order_release);
    }
    for (Event& event : batch) event();
    return batch.size();
}

bool EventQueue::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_posted.wait_until(lock, deadline, [this] { return !listPending.empty(); });
}

}  // namespace engine
