#include "engine/Scheduler.h"

#include <algorithm>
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

uint64_t Scheduler::ScheduleWake(WakeKind kind, double dueTime, Routine::Handle handle) {
    const uint64_t ticket = m_iNextTicket++;
    Wake wake{handle, m_iCurrentFrame};
    switch (kind) {
        case WakeKind::AtTime:
            mapWakes[ticket] = wake;
            mapWakeDue[ticket] = dueTime;
            setQueue.insert({dueTime, ticket});
            break;
        case WakeKind::NextFrame: listNextFrame.push_back({ticket, wake}); break;
        case WakeKind::EndOfFrame: listEndOfFrame.push_back({ticket, wake}); break;
    }
    return ticket;
}

void Scheduler::CancelWake(uint64_t ticket) {
    auto due = mapWakeDue.find(ticket);
    if (due != mapWakeDue.end()) {
        setQueue.erase({due->second, ticket});
        mapWakeDue.erase(due);
        mapWakes.erase(ticket);
        return;
    }
    auto drop = [ticket](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [ticket](const auto& e) { return e.first == ticket; }),
                   list.end());
    };
    drop(listNextFrame);
    drop(listEndOfFrame);
}

uint64_t Scheduler::ScheduleInvoke(Node* owner, std::string name, double dueTime, double period,
                                   std::function<void()> fn) {
    const uint64_t id = m_iNextTicket++;
    mapInvokes[id] = InvokeEntry{owner, std::move(name), period, std::move(fn), m_iCurrentFrame, dueTime};
    setQueue.insert({dueTime, id});
    return id;
}

void Scheduler::CancelInvokeId(uint64_t id) {
    auto it = mapInvokes.find(id);
    if (it == mapInvokes.end()) return;
    setQueue.erase({it->second.fDue, id});
    mapInvokes.erase(it);
}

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
    auto it = setQueue.begin();
    while (it != setQueue.end() && it->first <= now + EPSILON) {
        const uint64_t ticket = it->second;
        auto wake = mapWakes.find(ticket);
        if (wake != mapWakes.end()) {
            if (wake->second.iFrame >= frame) { ++it; continue; }
            Routine::Handle handle = wake->second.handle;
            setQueue.erase(it);
            mapWakes.erase(wake);
            mapWakeDue.erase(ticket);
            handle.promise().iWaitTicket = 0;
            Resume(handle);
            it = setQueue.begin();
            continue;
        }
        auto inv = mapInvokes.find(ticket);
        if (inv == mapInvokes.end() || inv->second.iFrame >= frame) { ++it; continue; }
        setQueue.erase(it);
        std::function<void()> fn = inv->second.fn;
        const double period = inv->second.fPeriod;
        if (period > 0) {
            // Repeats keep their phase: the next call is one period after this one was due.
            inv->second.fDue += period;
            if (inv->second.fDue <= now) inv->second.fDue = now + period;
            setQueue.insert({inv->second.fDue, ticket});
        } else {
            mapInvokes.erase(inv);
        }
        if (fn) fn();
        it = setQueue.begin();
    }
}

void Scheduler::RunNextFrame(uint64_t frame) {
    std::vector<std::pair<uint64_t, Wake>> due;
    auto split = std::stable_partition(listNextFrame.begin(), listNextFrame.end(),
                                       [frame](const auto& e) { return e.second.iFrame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(listNextFrame.end()));
    listNextFrame.erase(split, listNextFrame.end());
    for (auto& [ticket, wake] : due) {
        wake.handle.promise().iWaitTicket = 0;
        Resume(wake.handle);
    }
}

void Scheduler::RunEndOfFrame() {
    std::vector<std::pair<uint64_t, Wake>> due;
    due.swap(listEndOfFrame);
    for (auto& [ticket, wake] : due) {
        wake.handle.promise().iWaitTicket = 0;
        Resume(wake.handle);
    }
}

double Scheduler::NextDueTime() const { return setQueue.empty() ? -1.0 : setQueue.begin()->first; }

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
