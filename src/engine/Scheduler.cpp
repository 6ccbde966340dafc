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

bool Scheduler::IsLive(const QueueEntry& entry) const {
    const Slot* slot = Live(entry.second);
    if (slot == nullptr) return false;
    if (!slot->isInvoke) return !slot->wake.isHeld && slot->wake.fDue == entry.first;
    return !slot->invoke.isHeld && slot->invoke.fDue == entry.first;
}

Scheduler::Slot& Scheduler::TakeSlot() {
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
    ++m_iLiveSlots;
    return slot;
}

void Scheduler::FreeSlot(Slot& slot) {
    const auto at = static_cast<uint32_t>(slot.iTicket & SLOT_MASK);
    slot.iTicket = 0;
    slot.wake = {};
    slot.invoke.fn = nullptr;
    slot.invoke.owner = nullptr;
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
    Wake wake{handle, m_iCurrentFrame};
    wake.fDue = dueTime;
    wake.isLookOnly = isLookOnly;
    // A wait started under a paused node starts held, with all its time left.
    const bool isHeld = IsPaused(OwnerOf(handle));
    if (kind == WakeKind::AtTime) {
        Slot& slot = TakeSlot();
        slot.isInvoke = false;
        if (isHeld) {
            wake.isHeld = true;
            wake.fLeft = std::max(0.0, dueTime - Engine::Current()->GameTime());
        }
        slot.wake = wake;
        if (!isHeld) Push(dueTime, slot.iTicket);
        return slot.iTicket;
    }
    const uint64_t ticket = NextTicket(SLOT_MASK);
    if (isHeld) listHeldFrame.push_back({ticket, wake});
    else if (kind == WakeKind::NextFrame) listNextFrame.push_back({ticket, wake});
    else listEndOfFrame.push_back({ticket, wake});
    return ticket;
}

void Scheduler::CancelWake(uint64_t ticket) {
    if (Slot* slot = Live(ticket); slot != nullptr && !slot->isInvoke) {
        FreeSlot(*slot);
        return;
    }
    auto drop = [ticket](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [ticket](const auto& e) { return e.first == ticket; }),
                   list.end());
    };
    drop(listNextFrame);
    drop(listEndOfFrame);
    drop(listHeldFrame);
    // A wake of the batch being resumed right now (its routine stopped by one resumed before
    // it): its coroutine is gone, so the batch must skip it.
    for (auto& e : listResuming)
        if (e.first == ticket) e.second.handle = {};
}

uint64_t Scheduler::ScheduleInvoke(Node* owner, std::string name, double dueTime, double period,
                                   std::function<void()> fn) {
    Slot& slot = TakeSlot();
    slot.isInvoke = true;
    InvokeEntry& entry = slot.invoke = InvokeEntry{owner, std::move(name), period, std::move(fn), m_iCurrentFrame, dueTime};
    if (IsPaused(owner)) {
        entry.isHeld = true;
        entry.fLeft = std::max(0.0, dueTime - Engine::Current()->GameTime());
        return slot.iTicket;
    }
    Push(dueTime, slot.iTicket);
    return slot.iTicket;
}

void Scheduler::CancelInvokeId(uint64_t id) {
    if (Slot* slot = Live(id); slot != nullptr && slot->isInvoke) FreeSlot(*slot);
}

const std::string* Scheduler::InvokeName(uint64_t id) const {
    const Slot* slot = Live(id);
    return slot != nullptr && slot->isInvoke ? &slot->invoke.name : nullptr;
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
    // Take every entry due by now off the heap, run them in (due, ticket) order, and put back
    // those scheduled in this very frame: a wait never ends in the frame that started it.
    std::vector<QueueEntry>& due = listDueScratch;
    due.clear();
    while (!heapQueue.empty() && heapQueue.front().first <= now + fSlack) {
        std::pop_heap(heapQueue.begin(), heapQueue.end(), std::greater<QueueEntry>());
        due.push_back(heapQueue.back());
        heapQueue.pop_back();
    }
    if (due.empty()) return;
    std::vector<QueueEntry> batch;
    batch.swap(due);  // a routine resumed below may come back into RunDue's scratch list
    for (const auto& [when, ticket] : batch) {
        if (!IsLive({when, ticket})) continue;  // cancelled, held or moved
        Slot* slot = Live(ticket);
        if (!slot->isInvoke) {
            Wake& wake = slot->wake;
            if (wake.iFrame >= frame) {
                Push(when, ticket);
                continue;
            }
            if (IsPaused(OwnerOf(wake.handle))) {  // its node was paused since: it waits, due now
                wake.isHeld = true;
                wake.fLeft = 0;
                continue;
            }
            Routine::Handle handle = wake.handle;
            FreeSlot(*slot);
            handle.promise().iWaitTicket = 0;
            Resume(handle);
            continue;
        }
        InvokeEntry& inv = slot->invoke;
        if (inv.iFrame >= frame) {
            Push(when, ticket);
            continue;
        }
        if (IsPaused(inv.owner)) {
            inv.isHeld = true;
            inv.fLeft = 0;
            continue;
        }
        std::function<void()> fn;
        if (inv.fPeriod > 0) {
            fn = inv.fn;
            // Repeats keep their phase: the next call is one period after this one was due.
            inv.fDue += inv.fPeriod;
            if (inv.fDue <= now) inv.fDue = now + inv.fPeriod;
            Push(inv.fDue, ticket);
        } else {
            fn = std::move(inv.fn);
            FreeSlot(*slot);
        }
        if (fn) fn();
    }
    if (listDueScratch.capacity() < batch.capacity()) listDueScratch.swap(batch);
}

void Scheduler::RunNextFrame(uint64_t frame) {
    // Wakes join the list in the order of the frames that scheduled them, so the due ones
    // (scheduled before this frame) are its head.
    size_t due = 0;
    while (due < listNextFrame.size() && listNextFrame[due].second.iFrame < frame) ++due;
    if (due == 0) return;
    listResuming.assign(listNextFrame.begin(), listNextFrame.begin() + static_cast<std::ptrdiff_t>(due));
    listNextFrame.erase(listNextFrame.begin(), listNextFrame.begin() + static_cast<std::ptrdiff_t>(due));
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
        Routine::Handle handle = listResuming[i].second.handle;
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
        if (slot.iTicket == 0) continue;
        if (!slot.isInvoke) {
            Wake& wake = slot.wake;
            if (wake.isHeld || !IsPaused(OwnerOf(wake.handle))) continue;
            wake.isHeld = true;
            wake.fLeft = std::max(0.0, wake.fDue - now);
        } else {
            InvokeEntry& inv = slot.invoke;
            if (inv.isHeld || !IsPaused(inv.owner)) continue;
            inv.isHeld = true;
            inv.fLeft = std::max(0.0, inv.fDue - now);
        }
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
    for (const Slot& slot : listSlots) {
        if (slot.iTicket == 0) continue;
        const bool isHeld = slot.isInvoke ? slot.invoke.isHeld : slot.wake.isHeld;
        const Node* owner = slot.isInvoke ? slot.invoke.owner : OwnerOf(slot.wake.handle);
        if (isHeld && !IsPaused(owner)) released.push_back(slot.iTicket);
    }
    std::sort(released.begin(), released.end());
    for (uint64_t ticket : released) {
        Slot& slot = *Live(ticket);
        if (!slot.isInvoke) {
            slot.wake.isHeld = false;
            slot.wake.fDue = now + slot.wake.fLeft;
            Push(slot.wake.fDue, ticket);
            continue;
        }
        InvokeEntry& inv = slot.invoke;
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

bool Scheduler::HasFrameWorkBeyondLooks() const {
    return std::any_of(listNextFrame.begin(), listNextFrame.end(), [](const auto& e) { return !e.second.isLookOnly; });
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
