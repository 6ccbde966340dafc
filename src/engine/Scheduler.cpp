#include "engine/Scheduler.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

namespace {
constexpr double EPSILON = 1e-9;

// Roots stopped while their code was on the stack; destroyed once they suspend.
std::vector<std::unique_ptr<detail::RoutineRoot>>& Orphans() {
    static std::vector<std::unique_ptr<detail::RoutineRoot>> orphans;
    return orphans;
}
}  // namespace

namespace detail {
void OrphanRoot(std::unique_ptr<RoutineRoot> root) {
    root->owner = nullptr;
    root->isCancelled = true;
    Orphans().push_back(std::move(root));
}
}  // namespace detail

Routine::promise_type::~promise_type() {
    if (iWaitTicket != 0 && Engine::Current()) Engine::Current()->Timers().CancelWake(iWaitTicket);
}

void Scheduler::Push(double due, uint64_t ticket) {
    heapQueue.push_back({due, ticket});
    std::push_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
}

bool Scheduler::IsLive(const QueueEntry& entry) const {
    if (auto wake = mapWakes.find(entry.second); wake != mapWakes.end()) {
        return !wake->second.isHeld && wake->second.fDue == entry.first;
    }
    auto inv = mapInvokes.find(entry.second);
    return inv != mapInvokes.end() && !inv->second.isHeld && inv->second.fDue == entry.first;
}

Node* Scheduler::OwnerOf(Routine::Handle handle) {
    const detail::RoutineRoot* root = handle ? handle.promise().root : nullptr;
    return root != nullptr ? root->owner : nullptr;
}

bool Scheduler::IsPaused(const Node* owner) { return owner != nullptr && owner->IsPausedInHierarchy(); }

void Scheduler::DropDeadTop() const {
    while (!heapQueue.empty() && !IsLive(heapQueue.front())) {
        std::pop_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
        heapQueue.pop_back();
    }
}

uint64_t Scheduler::ScheduleWake(WakeKind kind, double dueTime, Routine::Handle handle) {
    const uint64_t ticket = m_iNextTicket++;
    Wake wake{handle, m_iCurrentFrame};
    wake.fDue = dueTime;
    // A wait started under a paused node starts held, with all its time left.
    const bool isHeld = IsPaused(OwnerOf(handle));
    switch (kind) {
        case WakeKind::AtTime:
            if (isHeld) {
                wake.isHeld = true;
                wake.fLeft = std::max(0.0, dueTime - (Engine::Current() ? Engine::Current()->GameTime() : dueTime));
                mapWakes[ticket] = wake;
                break;
            }
            mapWakes[ticket] = wake;
            Push(dueTime, ticket);
            break;
        case WakeKind::NextFrame: (isHeld ? listHeldFrame : listNextFrame).push_back({ticket, wake}); break;
        case WakeKind::EndOfFrame: (isHeld ? listHeldFrame : listEndOfFrame).push_back({ticket, wake}); break;
    }
    return ticket;
}

void Scheduler::CancelWake(uint64_t ticket) {
    if (mapWakes.erase(ticket) != 0) return;
    auto drop = [ticket](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [ticket](const auto& e) { return e.first == ticket; }),
                   list.end());
    };
    drop(listNextFrame);
    drop(listEndOfFrame);
    drop(listHeldFrame);
}

uint64_t Scheduler::ScheduleInvoke(Node* owner, std::string name, double dueTime, double period,
                                   std::function<void()> fn) {
    const uint64_t id = m_iNextTicket++;
    InvokeEntry& entry = mapInvokes[id] = InvokeEntry{owner, std::move(name), period, std::move(fn), m_iCurrentFrame, dueTime};
    if (IsPaused(owner)) {
        entry.isHeld = true;
        entry.fLeft = std::max(0.0, dueTime - (Engine::Current() ? Engine::Current()->GameTime() : dueTime));
        return id;
    }
    Push(dueTime, id);
    return id;
}

void Scheduler::CancelInvokeId(uint64_t id) { mapInvokes.erase(id); }

const std::string* Scheduler::InvokeName(uint64_t id) const {
    auto it = mapInvokes.find(id);
    return it == mapInvokes.end() ? nullptr : &it->second.name;
}

void Scheduler::Resume(Routine::Handle handle) {
    detail::RoutineRoot* root = handle.promise().root;
    if (root == nullptr || root->isCancelled) return;
    root->isRunning = true;
    handle.resume();
    root->isRunning = false;

    if (root->isCancelled) {
        auto& orphans = Orphans();
        auto it = std::find_if(orphans.begin(), orphans.end(), [root](const auto& r) { return r.get() == root; });
        if (it != orphans.end()) {
            std::unique_ptr<detail::RoutineRoot> dead = std::move(*it);
            orphans.erase(it);
            dead->handle.destroy();
        }
        return;
    }
    if (root->handle.done() && root->owner != nullptr) root->owner->FinishRoutine(root);
}

void Scheduler::RunDue(double now, uint64_t frame) {
    // Take every entry due by now off the heap, run them in (due, ticket) order, and put back
    // those scheduled in this very frame: a wait never ends in the frame that started it.
    std::vector<QueueEntry>& due = listDueScratch;
    due.clear();
    while (!heapQueue.empty() && heapQueue.front().first <= now + EPSILON) {
        std::pop_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
        due.push_back(heapQueue.back());
        heapQueue.pop_back();
    }
    if (due.empty()) return;
    std::vector<QueueEntry> batch;
    batch.swap(due);  // a routine resumed below may come back into RunDue's scratch list
    for (const auto& [when, ticket] : batch) {
        if (!IsLive({when, ticket})) continue;  // cancelled, held or moved
        if (auto wake = mapWakes.find(ticket); wake != mapWakes.end()) {
            if (wake->second.iFrame >= frame) { Push(when, ticket); continue; }
            if (IsPaused(OwnerOf(wake->second.handle))) {  // its node was paused since: it waits, due now
                wake->second.isHeld = true;
                wake->second.fLeft = 0;
                continue;
            }
            Routine::Handle handle = wake->second.handle;
            mapWakes.erase(wake);
            handle.promise().iWaitTicket = 0;
            Resume(handle);
            continue;
        }
        auto inv = mapInvokes.find(ticket);
        if (inv->second.iFrame >= frame) {
            Push(when, ticket);
            continue;
        }
        if (IsPaused(inv->second.owner)) {
            inv->second.isHeld = true;
            inv->second.fLeft = 0;
            continue;
        }
        std::function<void()> fn = inv->second.fn;
        const double period = inv->second.fPeriod;
        if (period > 0) {
            // Repeats keep their phase: the next call is one period after this one was due.
            inv->second.fDue += period;
            if (inv->second.fDue <= now) inv->second.fDue = now + period;
            Push(inv->second.fDue, ticket);
        } else {
            mapInvokes.erase(inv);
        }
        if (fn) fn();
    }
    if (listDueScratch.capacity() < batch.capacity()) listDueScratch.swap(batch);
}

void Scheduler::RunNextFrame(uint64_t frame) {
    std::vector<std::pair<uint64_t, Wake>> due;
    auto split = std::stable_partition(listNextFrame.begin(), listNextFrame.end(),
                                       [frame](const auto& e) { return e.second.iFrame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(listNextFrame.end()));
    listNextFrame.erase(split, listNextFrame.end());
    for (auto& [ticket, wake] : due) {
        if (IsPaused(OwnerOf(wake.handle))) {
            listHeldFrame.push_back({ticket, wake});
            continue;
        }
        wake.handle.promise().iWaitTicket = 0;
        Resume(wake.handle);
    }
}

void Scheduler::RunEndOfFrame() {
    std::vector<std::pair<uint64_t, Wake>> due;
    due.swap(listEndOfFrame);
    for (auto& [ticket, wake] : due) {
        if (IsPaused(OwnerOf(wake.handle))) {
            listHeldFrame.push_back({ticket, wake});
            continue;
        }
        wake.handle.promise().iWaitTicket = 0;
        Resume(wake.handle);
    }
}

void Scheduler::HoldPaused(double now) {
    for (auto& [ticket, wake] : mapWakes) {
        if (wake.isHeld || !IsPaused(OwnerOf(wake.handle))) continue;
        wake.isHeld = true;
        wake.fLeft = std::max(0.0, wake.fDue - now);
    }
    for (auto& [id, inv] : mapInvokes) {
        if (inv.isHeld || !IsPaused(inv.owner)) continue;
        inv.isHeld = true;
        inv.fLeft = std::max(0.0, inv.fDue - now);
    }
    for (auto* list : {&listNextFrame, &listEndOfFrame}) {
        auto held = std::stable_partition(list->begin(), list->end(),
                                          [](const auto& e) { return !IsPaused(OwnerOf(e.second.handle)); });
        listHeldFrame.insert(listHeldFrame.end(), std::make_move_iterator(held), std::make_move_iterator(list->end()));
        list->erase(held, list->end());
    }
}

void Scheduler::ReleaseUnpaused(double now) {
    // In ticket order, so that wakes due at the same time run in the order they were made.
    std::vector<uint64_t> released;
    for (auto& [ticket, wake] : mapWakes) {
        if (wake.isHeld && !IsPaused(OwnerOf(wake.handle))) released.push_back(ticket);
    }
    for (auto& [id, inv] : mapInvokes) {
        if (inv.isHeld && !IsPaused(inv.owner)) released.push_back(id);
    }
    std::sort(released.begin(), released.end());
    for (uint64_t ticket : released) {
        if (auto wake = mapWakes.find(ticket); wake != mapWakes.end()) {
            wake->second.isHeld = false;
            wake->second.fDue = now + wake->second.fLeft;
            Push(wake->second.fDue, ticket);
            continue;
        }
        InvokeEntry& inv = mapInvokes.at(ticket);
        inv.isHeld = false;
        inv.fDue = now + inv.fLeft;
        Push(inv.fDue, ticket);
    }
    auto free = std::stable_partition(listHeldFrame.begin(), listHeldFrame.end(),
                                      [](const auto& e) { return IsPaused(OwnerOf(e.second.handle)); });
    for (auto it = free; it != listHeldFrame.end(); ++it) {
        it->second.iFrame = m_iCurrentFrame;  // on the next frame, never in this one
        listNextFrame.push_back(std::move(*it));
    }
    listHeldFrame.erase(free, listHeldFrame.end());
}

double Scheduler::NextDueTime() const {
    DropDeadTop();
    return heapQueue.empty() ? -1.0 : heapQueue.front().first;
}

// [SECTION] Awaiters

void WaitForSeconds::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    const double due = engine->GameTime() + static_cast<double>(fSeconds < 0 ? 0 : fSeconds);
    h.promise().iWaitTicket = engine->Timers().ScheduleWake(Scheduler::WakeKind::AtTime, due, h);
}

void NextFrame::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    h.promise().iWaitTicket = engine->Timers().ScheduleWake(Scheduler::WakeKind::NextFrame, 0, h);
}

void EndOfFrame::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    h.promise().iWaitTicket = engine->Timers().ScheduleWake(Scheduler::WakeKind::EndOfFrame, 0, h);
}

}  // namespace engine
