#include "engine/EventQueue.h"

#include <utility>

namespace engine {

void EventQueue::Post(Event event) {
    if (!event) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    listPending.push_back(std::move(event));
}

size_t EventQueue::Drain() {
    std::vector<Event> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(listPending);
    }
    for (Event& event : batch) event();
    return batch.size();
}

bool EventQueue::IsEmpty() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return listPending.empty();
}

}  // namespace engine
