#include "engine/Scheduler.h"

#include <algorithm>
#include <functional>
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

void Scheduler::Push(double due, uint64_t ticket) {
    heapQueue.push_back({due, ticket});
    std::push_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
}

Scheduler::Slot& Scheduler::TakeSlot(uint64_t frame, double due) {
    uint64_t at;
    if (!listFreeSlots.empty()) {
        at = listFreeSlots.back();
        listFreeSlots.pop_back();
    } else {
        at = listSlots.size();
        listSlots.emplace_back();
    }
    Slot& slot = listSlots[at];
    slot.iTicket = NextTicket(at);
    slot.iFrame = frame;
    slot.fDue = due;
    ++m_iLiveSlots;
    return slot;
}

void Scheduler::FreeSlot(Slot& slot) {
    const auto at = static_cast<uint32_t>(slot.iTicket & SLOT_MASK);
    slot.iTicket = 0;
    slot.isHeld = false;
    slot.handle = {};
    slot.invoke.reset();
    --m_iLiveSlots;
    listFreeSlots.push_back(at);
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

uint64_t Scheduler::ScheduleWake(WakeKind kind, double dueTime, Routine::Handle handle, bool isLookOnly) {
    // A wait started under a paused node starts held, with all its time left.
    const bool isHeld = IsPaused(OwnerOf(handle));
    if (kind == WakeKind::AtTime) {
        Slot& slot = TakeSlot(m_iCurrentFrame, dueTime);
        slot.handle = handle;
        if (isHeld) {
            slot.isHeld = true;
            slot.fLeft = std::max(0.0, dueTime - Engine::Current()->GameTime());
        } else {
            Push(dueTime, slot.iTicket);
        }
        return slot.iTicket;
    }
    const uint64_t ticket = NextTicket(SLOT_MASK);
    const FrameWake wake{ticket, handle, m_iCurrentFrame, isLookOnly};
    if (isHeld) listHeldFrame.push_back(wake);
    else if (kind == WakeKind::NextFrame) listNextFrame.push_back(wake);
    else listEndOfFrame.push_back(wake);
    return ticket;
}

void Scheduler::CancelWake(uint64_t ticket) {
    if (Slot* slot = Live(ticket); slot != nullptr && slot->invoke == nullptr) {
        FreeSlot(*slot);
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
    Slot& slot = TakeSlot(m_iCurrentFrame, dueTime);
    slot.invoke = std::make_unique<InvokeCall>(InvokeCall{owner, std::move(name), period, std::move(fn)});
    if (IsPaused(owner)) {
        slot.isHeld = true;
        slot.fLeft = std::max(0.0, dueTime - Engine::Current()->GameTime());
        return slot.iTicket;
    }
    Push(dueTime, slot.iTicket);
    return slot.iTicket;
}

void Scheduler::CancelInvokeId(uint64_t id) {
    if (Slot* slot = Live(id); slot != nullptr && slot->invoke != nullptr) FreeSlot(*slot);
}

const std::string* Scheduler::InvokeName(uint64_t id) const {
    const Slot* slot = Live(id);
    return slot != nullptr && slot->invoke != nullptr ? &slot->invoke->name : nullptr;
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

void Scheduler::RunDue(double now, uint64_t frame, double fSlack) {
    const double until = now + fSlack;
    if (heapQueue.empty() || heapQueue.front().first > until) return;
    // Take every entry due by now off the heap, run them in (due, ticket) order, and put back
    // those scheduled in this very frame: a wait never ends in the frame that started it.
    const QueueEntry top = PopTop();
    if (heapQueue.empty() || heapQueue.front().first > until) {  // mostly one entry is due
        RunEntry(top, now, frame);
        return;
    }
    const size_t first = listDue.size();
    listDue.push_back(top);
    while (!heapQueue.empty() && heapQueue.front().first <= until) listDue.push_back(PopTop());
    const size_t end = listDue.size();
    for (size_t i = first; i < end; ++i) RunEntry(listDue[i], now, frame);
    listDue.resize(first);
}

Scheduler::QueueEntry Scheduler::PopTop() {
    std::pop_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
    const QueueEntry top = heapQueue.back();
    heapQueue.pop_back();
    return top;
}

void Scheduler::RunEntry(QueueEntry entry, double now, uint64_t frame) {
    if (!IsLive(entry)) return;  // cancelled, held or moved
    Slot& slot = *Live(entry.second);
    if (slot.iFrame >= frame) {
        Push(entry.first, entry.second);
        return;
    }
    const Node* owner = slot.invoke != nullptr ? slot.invoke->owner : OwnerOf(slot.handle);
    if (IsPaused(owner)) {  // its node was paused since: it waits, due now
        slot.isHeld = true;
        slot.fLeft = 0;
        return;
    }
    if (slot.invoke != nullptr) {
        RunInvoke(slot, entry.second, now);
        return;
    }
    Routine::Handle handle = slot.handle;
    FreeSlot(slot);
    handle.promise().iWaitTicket = 0;
    Resume(handle);
}

void Scheduler::RunInvoke(Slot& slot, uint64_t ticket, double now) {
    InvokeCall& call = *slot.invoke;
    std::function<void()> fn;
    if (call.fPeriod > 0) {
        fn = call.fn;
        // Repeats keep their phase: the next call is one period after this one was due.
        slot.fDue += call.fPeriod;
        if (slot.fDue <= now) slot.fDue = now + call.fPeriod;
        Push(slot.fDue, ticket);
    } else {
        fn = std::move(call.fn);
        FreeSlot(slot);
    }
    if (fn) fn();
}

void Scheduler::RunNextFrame(uint64_t frame) {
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

void Scheduler::RunEndOfFrame() {
    // Wakes that these routines schedule for the end of a frame wait for the next one.
    if (listEndOfFrame.empty()) return;
    listResuming.swap(listEndOfFrame);
    ResumeBatch();
}

void Scheduler::ResumeBatch() {
    for (size_t i = 0; i < listResuming.size(); ++i) {
        Routine::Handle handle = listResuming[i].handle;
        if (!handle) continue;  // cancelled by a routine resumed before it
        if (IsPaused(OwnerOf(handle))) {
            listHeldFrame.push_back(listResuming[i]);
            continue;
        }
        handle.promise().iWaitTicket = 0;
        Resume(handle);
    }
    listResuming.clear();
}

void Scheduler::HoldPaused(double now) {
    for (Slot& slot : listSlots) {
        if (slot.iTicket == 0 || slot.isHeld) continue;
        if (!IsPaused(slot.invoke != nullptr ? slot.invoke->owner : OwnerOf(slot.handle))) continue;
        slot.isHeld = true;
        slot.fLeft = std::max(0.0, slot.fDue - now);
    }
    for (auto* list : {&listNextFrame, &listEndOfFrame}) {
        auto held = std::stable_partition(list->begin(), list->end(),
                                          [](const FrameWake& e) { return !IsPaused(OwnerOf(e.handle)); });
        listHeldFrame.insert(listHeldFrame.end(), held, list->end());
        list->erase(held, list->end());
    }
}

void Scheduler::ReleaseUnpaused(double now) {
    // In ticket order, so that wakes due at the same time run in the order they were made.
    std::vector<uint64_t> released;
    for (const Slot& slot : listSlots) {
        if (slot.iTicket == 0 || !slot.isHeld) continue;
        if (!IsPaused(slot.invoke != nullptr ? slot.invoke->owner : OwnerOf(slot.handle))) released.push_back(slot.iTicket);
    }
    std::sort(released.begin(), released.end());
    for (uint64_t ticket : released) {
        Slot& slot = *Live(ticket);
        slot.isHeld = false;
        slot.fDue = now + slot.fLeft;
        Push(slot.fDue, ticket);
    }
    auto free = std::stable_partition(listHeldFrame.begin(), listHeldFrame.end(),
                                      [](const FrameWake& e) { return IsPaused(OwnerOf(e.handle)); });
    for (auto it = free; it != listHeldFrame.end(); ++it) {
        it->iFrame = m_iCurrentFrame;  // on the next frame, never in this one
        listNextFrame.push_back(*it);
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
    // Each of the waits would start at the time the one before fell due: the same sums.
    const double step = std::max(static_cast<double>(fSeconds), Scheduler::MIN_WAIT_SECONDS);
    double due = engine->GameTime() + step;
    for (int i = 1; i < iTimes; ++i) due += step;
    h.promise().iWaitTicket = engine->Timers().ScheduleWake(Scheduler::WakeKind::AtTime, due, h);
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
