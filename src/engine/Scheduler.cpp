#include "engine/Scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

namespace {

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

// [SECTION] The heap of timed entries

inline void Scheduler::Push(const Timed& entry) {
    heapTimed.push_back(entry);
    if (heapTimed.size() > 1) SiftUp(heapTimed.size() - 1);
}

Scheduler::Timed Scheduler::PopTop() {
    const Timed top = heapTimed.front();
    if (heapTimed.size() == 1) heapTimed.pop_back();  // mostly a single wait is pending
    else RemoveAt(0);
    return top;
}

void Scheduler::RemoveAt(size_t at) {
    const size_t last = heapTimed.size() - 1;
    if (at != last) {
        heapTimed[at] = heapTimed[last];
        heapTimed.pop_back();
        SiftDown(at);
        SiftUp(at);
        return;
    }
    heapTimed.pop_back();
}

void Scheduler::SiftUp(size_t at) {
    const Timed entry = heapTimed[at];
    while (at > 0) {
        const size_t parent = (at - 1) / 2;
        if (!IsEarlier(entry, heapTimed[parent])) break;
        heapTimed[at] = heapTimed[parent];
        at = parent;
    }
    heapTimed[at] = entry;
}

void Scheduler::SiftDown(size_t at) {
    const size_t count = heapTimed.size();
    const Timed entry = heapTimed[at];
    for (;;) {
        size_t child = 2 * at + 1;
        if (child >= count) break;
        if (child + 1 < count && IsEarlier(heapTimed[child + 1], heapTimed[child])) ++child;
        if (!IsEarlier(heapTimed[child], entry)) break;
        heapTimed[at] = heapTimed[child];
        at = child;
    }
    heapTimed[at] = entry;
}

template <class Match>
bool Scheduler::TakeTimed(Match&& match, Timed& out) {
    for (size_t i = 0; i < heapTimed.size(); ++i) {
        if (!match(heapTimed[i])) continue;
        out = heapTimed[i];
        RemoveAt(i);
        return true;
    }
    for (auto it = listHeldTimed.begin(); it != listHeldTimed.end(); ++it) {
        if (!match(it->entry)) continue;
        out = it->entry;
        listHeldTimed.erase(it);
        return true;
    }
    // An entry of a due batch not run yet (stopped by one run before it).
    for (Timed& entry : listDue) {
        if (entry.iTicket == 0 || !match(entry)) continue;
        out = entry;
        entry.iTicket = 0;
        return true;
    }
    return false;
}

// [SECTION] Scheduling and cancelling

inline Node* Scheduler::OwnerOf(Routine::Handle handle) {
    const detail::RoutineRoot* root = handle ? handle.promise().root : nullptr;
    return root != nullptr ? root->owner : nullptr;
}

inline bool Scheduler::IsPaused(const Node* owner) { return owner != nullptr && owner->IsPausedInHierarchy(); }

// While no node is paused (nearly always), the owner is not even looked up.
inline bool Scheduler::IsOwnerPaused(Routine::Handle handle) { return Node::s_iPausedNodes != 0 && IsPaused(OwnerOf(handle)); }
inline bool Scheduler::IsOwnerPaused(const Timed& entry) { return Node::s_iPausedNodes != 0 && IsPaused(OwnerOf(entry)); }

inline uint64_t Scheduler::ScheduleTimedWake(double dueTime, Routine::Handle handle) {
    const Timed entry{dueTime, NextTimedTicket(), m_iCurrentFrame, handle, nullptr};
    // A wait started under a paused node starts held, with all its time left.
    if (IsOwnerPaused(handle)) listHeldTimed.push_back({entry, std::max(0.0, dueTime - Engine::Current()->GameTime())});
    else Push(entry);
    return entry.iTicket;
}

uint64_t Scheduler::ScheduleWake(WakeKind kind, double dueTime, Routine::Handle handle, bool isLookOnly) {
    if (kind == WakeKind::AtTime) return ScheduleTimedWake(dueTime, handle);
    const FrameWake wake{NextFrameTicket(), handle, m_iCurrentFrame, isLookOnly};
    if (IsOwnerPaused(handle)) listHeldFrame.push_back(wake);
    else if (kind == WakeKind::NextFrame) listNextFrame.push_back(wake);
    else listEndOfFrame.push_back(wake);
    return wake.iTicket;
}

void Scheduler::CancelWake(uint64_t ticket) {
    if ((ticket & 1) == 0) {
        Timed taken;
        TakeTimed([ticket](const Timed& e) { return e.iTicket == ticket && e.call == nullptr; }, taken);
        return;
    }
    auto drop = [ticket](std::vector<FrameWake>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [ticket](const FrameWake& e) { return e.iTicket == ticket; }),
                   list.end());
    };
    drop(listNextFrame);
    drop(listEndOfFrame);
    drop(listHeldFrame);
    // A wake of the batch being resumed right now (its routine stopped by one resumed before
    // it): its coroutine is gone, so the batch must skip it.
    for (FrameWake& e : listResuming)
        if (e.iTicket == ticket) e.handle = {};
}

uint64_t Scheduler::ScheduleInvoke(Node* owner, std::string name, double dueTime, double period,
                                   std::function<void()> fn) {
    const uint64_t id = NextTimedTicket();
    listCalls.push_back(std::make_unique<InvokeCall>(InvokeCall{id, owner, std::move(name), period, std::move(fn)}));
    const Timed entry{dueTime, id, m_iCurrentFrame, {}, listCalls.back().get()};
    if (IsPaused(owner)) listHeldTimed.push_back({entry, std::max(0.0, dueTime - Engine::Current()->GameTime())});
    else Push(entry);
    return id;
}

const Scheduler::InvokeCall* Scheduler::FindCall(uint64_t id) const {
    for (const auto& call : listCalls)
        if (call->iId == id) return call.get();
    return nullptr;
}

void Scheduler::FreeCall(const InvokeCall* call) {
    auto it = std::find_if(listCalls.begin(), listCalls.end(), [call](const auto& c) { return c.get() == call; });
    if (it == listCalls.end()) return;
    std::swap(*it, listCalls.back());
    listCalls.pop_back();
}

void Scheduler::CancelInvokeId(uint64_t id) {
    const InvokeCall* call = FindCall(id);
    if (call == nullptr) return;
    Timed taken;
    TakeTimed([call](const Timed& e) { return e.call == call; }, taken);
    FreeCall(call);
}

const std::string* Scheduler::InvokeName(uint64_t id) const {
    const InvokeCall* call = FindCall(id);
    return call != nullptr ? &call->name : nullptr;
}

// [SECTION] Running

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

void Scheduler::RunDueFrom(double now, uint64_t frame, double until) {
    // Take every entry due by now off the heap, run them in (due, ticket) order, and put back
    // those scheduled in this very frame: a wait never ends in the frame that started it.
    const Timed top = PopTop();
    if (heapTimed.empty() || heapTimed.front().fDue > until) {  // mostly one entry is due
        RunEntry(top, now, frame);
        return;
    }
    const size_t first = listDue.size();
    listDue.push_back(top);
    while (!heapTimed.empty() && heapTimed.front().fDue <= until) listDue.push_back(PopTop());
    const size_t end = listDue.size();
    for (size_t i = first; i < end; ++i) {
        if (listDue[i].iTicket == 0) continue;  // cancelled or held by an entry run before it
        const Timed entry = listDue[i];
        listDue[i].iTicket = 0;
        RunEntry(entry, now, frame);
    }
    listDue.resize(first);
}

inline void Scheduler::RunEntry(const Timed& entry, double now, uint64_t frame) {
    if (entry.iFrame >= frame) {
        Push(entry);
        return;
    }
    if (IsOwnerPaused(entry)) {  // its node was paused since: it waits, due now
        listHeldTimed.push_back({entry, 0.0});
        return;
    }
    if (entry.call != nullptr) {
        RunInvoke(entry, now);
        return;
    }
    entry.handle.promise().iWaitTicket = 0;
    Resume(entry.handle);
}

void Scheduler::RunInvoke(Timed entry, double now) {
    InvokeCall& call = *entry.call;
    std::function<void()> fn;
    if (call.fPeriod > 0) {
        fn = call.fn;
        // Repeats keep their phase: the next call is one period after this one was due.
        entry.fDue += call.fPeriod;
        if (entry.fDue <= now) entry.fDue = now + call.fPeriod;
        Push(entry);
    } else {
        fn = std::move(call.fn);
        FreeCall(&call);
    }
    if (fn) fn();
}

void Scheduler::RunNextFrameWakes(uint64_t frame) {
    // Wakes join the list in the order of the frames that scheduled them, so the due ones
    // (scheduled before this frame) are its head.
    size_t due = 0;
    while (due < listNextFrame.size() && listNextFrame[due].iFrame < frame) ++due;
    if (due == 0) return;
    if (due == listNextFrame.size()) {
        listResuming.swap(listNextFrame);
    } else {
        listResuming.assign(listNextFrame.begin(), listNextFrame.begin() + static_cast<std::ptrdiff_t>(due));
        listNextFrame.erase(listNextFrame.begin(), listNextFrame.begin() + static_cast<std::ptrdiff_t>(due));
    }
    ResumeBatch();
}

void Scheduler::RunEndOfFrameWakes() {
    // Wakes that these routines schedule for the end of a frame wait for the next one.
    listResuming.swap(listEndOfFrame);
    ResumeBatch();
}

void Scheduler::ResumeBatch() {
    for (size_t i = 0; i < listResuming.size(); ++i) {
        Routine::Handle handle = listResuming[i].handle;
        if (!handle) continue;  // cancelled by a routine resumed before it
        if (IsOwnerPaused(handle)) {
            listHeldFrame.push_back(listResuming[i]);
            continue;
        }
        handle.promise().iWaitTicket = 0;
        Resume(handle);
    }
    listResuming.clear();
}

// [SECTION] Pausing

void Scheduler::HoldPaused(double now) {
    auto hold = [this, now](const Timed& entry) {
        if (!IsOwnerPaused(entry)) return false;
        listHeldTimed.push_back({entry, std::max(0.0, entry.fDue - now)});
        return true;
    };
    const auto kept = std::remove_if(heapTimed.begin(), heapTimed.end(), hold);
    if (kept != heapTimed.end()) {
        heapTimed.erase(kept, heapTimed.end());
        for (size_t i = heapTimed.size() / 2; i-- > 0;) SiftDown(i);
    }
    for (Timed& entry : listDue)
        if (entry.iTicket != 0 && hold(entry)) entry.iTicket = 0;
    for (auto* list : {&listNextFrame, &listEndOfFrame}) {
        auto held = std::stable_partition(list->begin(), list->end(),
                                          [](const FrameWake& e) { return !IsOwnerPaused(e.handle); });
        listHeldFrame.insert(listHeldFrame.end(), held, list->end());
        list->erase(held, list->end());
    }
}

void Scheduler::ReleaseUnpaused(double now) {
    // Each goes on with the time it had left; the heap orders equal due times by ticket, so
    // wakes due at the same time still run in the order they were made.
    auto isStillPaused = [](const HeldTimed& held) { return IsOwnerPaused(held.entry); };
    const auto free = std::stable_partition(listHeldTimed.begin(), listHeldTimed.end(), isStillPaused);
    for (auto it = free; it != listHeldTimed.end(); ++it) {
        Timed entry = it->entry;
        entry.fDue = now + it->fLeft;
        Push(entry);
    }
    listHeldTimed.erase(free, listHeldTimed.end());
    auto freeFrame = std::stable_partition(listHeldFrame.begin(), listHeldFrame.end(),
                                           [](const FrameWake& e) { return IsOwnerPaused(e.handle); });
    for (auto it = freeFrame; it != listHeldFrame.end(); ++it) {
        it->iFrame = m_iCurrentFrame;  // on the next frame, never in this one
        listNextFrame.push_back(*it);
    }
    listHeldFrame.erase(freeFrame, listHeldFrame.end());
}

// [SECTION] Awaiters

void WaitForSeconds::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    // Each of the waits would start at the time the one before fell due: the same sums.
    const double step = std::max(static_cast<double>(fSeconds), Scheduler::MIN_WAIT_SECONDS);
    double due = engine->GameTime() + step;
    for (int i = 1; i < iTimes; ++i) due += step;
    h.promise().iWaitTicket = engine->Timers().ScheduleTimedWake(due, h);
}

void NextFrame::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    h.promise().iWaitTicket =
        engine->Timers().ScheduleWake(Scheduler::WakeKind::NextFrame, 0, h, need == FrameNeed::LookOnly);
}

void EndOfFrame::await_suspend(Routine::Handle h) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    h.promise().iWaitTicket = engine->Timers().ScheduleWake(Scheduler::WakeKind::EndOfFrame, 0, h);
}

}  // namespace engine
