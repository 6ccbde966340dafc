// The engine's timer queue on game time: routine wake-ups (seconds, next frame, end of frame)
// and named calls. Entries are ordered by due time, then by the order they were scheduled, so
// that the same inputs always run in the same order. Entries whose node is paused are held
// with the time they had left and go on from there once it is resumed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Node;

class Scheduler {
public:
    enum class WakeKind { AtTime, NextFrame, EndOfFrame };

    // Routine wake-ups. Returns a ticket that Cancel() takes back. isLookOnly: a next-frame
    // wake that needs no frame of its own (see FrameNeed::LookOnly).
    uint64_t ScheduleWake(WakeKind kind, double dueTime, Routine::Handle handle, bool isLookOnly = false);
    void CancelWake(uint64_t ticket);

    // Named calls. Returns the call's id.
    uint64_t ScheduleInvoke(Node* owner, std::string name, double dueTime, double period, std::function<void()> fn);
    void CancelInvokeId(uint64_t id);
    bool IsInvokePending(uint64_t id) const {
        const Slot* slot = Live(id);
        return slot != nullptr && slot->invoke != nullptr;
    }
    const std::string* InvokeName(uint64_t id) const;

    // The shortest timed wait: a wait of 0 s (or less than this) is due this much later, so it
    // ends in the next frame (no frame is this short) and a jump to it lands at a time of its
    // own, whatever other frames run in between.
    static constexpr double MIN_WAIT_SECONDS = 1e-4;
    // How far past `now` a due time may lie and still count as due when the clock adds up
    // frame lengths (a desktop frame); an exact clock (Engine::TickTo) uses 0.
    static constexpr double DUE_SLACK = 1e-9;

    // Runs every timed wake and call due at `now` (scheduled before frame `frame`) in order.
    void RunDue(double now, uint64_t frame, double fSlack = DUE_SLACK);
    // Runs the next-frame wakes scheduled before `frame`.
    void RunNextFrame(uint64_t frame);
    // Runs end-of-frame wakes (including ones scheduled by those it runs, once).
    void RunEndOfFrame();

    bool HasFrameWork() const { return !listNextFrame.empty(); }
    // Next-frame wakes other than look-only ones.
    bool HasFrameWorkBeyondLooks() const {
        for (const FrameWake& wake : listNextFrame)
            if (!wake.isLookOnly) return true;
        return false;
    }
    bool HasEndOfFrameWork() const { return !listEndOfFrame.empty(); }
    // Due time of the earliest timed entry, or a negative number when there is none.
    double NextDueTime() const;
    size_t PendingCount() const { return m_iLiveSlots + listNextFrame.size() + listEndOfFrame.size(); }

    // Resumes one routine step inside its root's bookkeeping (used for starts and wakes).
    static void Resume(Routine::Handle handle);

    // Holds every entry whose node is paused now, keeping the seconds it had left; lets go of
    // every held entry whose node no longer is, due that many seconds after `now`.
    void HoldPaused(double now);
    void ReleaseUnpaused(double now);

private:
    struct InvokeCall {
        Node* owner = nullptr;
        std::string name;
        double fPeriod = 0;  // seconds; 0 for a single call
        std::function<void()> fn;
    };

    // A timed wake or a named call. A ticket names its slot in the low SLOT_BITS bits and the
    // order it was scheduled in above them, so that tickets compare in scheduling order.
    static constexpr int SLOT_BITS = 24;
    static constexpr uint64_t SLOT_MASK = (uint64_t{1} << SLOT_BITS) - 1;  // also "no slot"
    struct Slot {
        uint64_t iTicket = 0;  // 0 while free
        uint64_t iFrame = 0;   // frame in which it was scheduled
        double fDue = 0;       // the heap entry that stands for it has this due time
        double fLeft = 0;      // seconds that were left when its node was paused
        bool isHeld = false;   // its node is paused
        Routine::Handle handle;               // a wake's routine
        std::unique_ptr<InvokeCall> invoke;  // a named call; null for a wake
    };
    // A next-frame or end-of-frame wake.
    struct FrameWake {
        uint64_t iTicket = 0;
        Routine::Handle handle;  // null once cancelled while its batch is being resumed
        uint64_t iFrame = 0;     // frame in which it was scheduled
        bool isLookOnly = false;
    };

    uint64_t m_iNextOrder = 1;
    uint64_t m_iCurrentFrame = 0;
    // Min-heap of (due, ticket) for timed wakes and invokes. Cancelled entries stay in it and
    // are skipped when they come to the top (their ticket no longer names a live slot).
    using QueueEntry = std::pair<double, uint64_t>;
    mutable std::vector<QueueEntry> heapQueue;
    std::vector<Slot> listSlots;
    std::vector<uint32_t> listFreeSlots;
    size_t m_iLiveSlots = 0;
    // The entries RunDue took off the heap; a run inside a routine it resumes uses the part
    // after the outer run's.
    std::vector<QueueEntry> listDue;

    uint64_t NextTicket(uint64_t slot) { return (m_iNextOrder++ << SLOT_BITS) | slot; }
    Slot& TakeSlot(uint64_t frame, double due);  // a free slot, its ticket set
    void FreeSlot(Slot& slot);
    const Slot* Live(uint64_t ticket) const {
        const uint64_t at = ticket & SLOT_MASK;
        return at < listSlots.size() && listSlots[at].iTicket == ticket ? &listSlots[at] : nullptr;
    }
    Slot* Live(uint64_t ticket) { return const_cast<Slot*>(std::as_const(*this).Live(ticket)); }
    void Push(double due, uint64_t ticket);
    // Whether a heap entry still stands for a wake or call that will run (not cancelled, not
    // held, not moved to another time).
    bool IsLive(const QueueEntry& entry) const {
        const Slot* slot = Live(entry.second);
        return slot != nullptr && !slot->isHeld && slot->fDue == entry.first;
    }
    void DropDeadTop() const;
    QueueEntry PopTop();
    // Runs one entry RunDue took off the heap.
    void RunEntry(QueueEntry entry, double now, uint64_t frame);
    void RunInvoke(Slot& slot, uint64_t ticket, double now);
    static Node* OwnerOf(Routine::Handle handle);
    static bool IsPaused(const Node* owner);
    std::vector<FrameWake> listNextFrame;
    std::vector<FrameWake> listEndOfFrame;
    std::vector<FrameWake> listHeldFrame;  // next- and end-of-frame wakes of paused nodes
    // The next-frame or end-of-frame wakes being resumed now (never both at once).
    std::vector<FrameWake> listResuming;
    void ResumeBatch();

public:
    void SetCurrentFrame(uint64_t frame) { m_iCurrentFrame = frame; }
};

}  // namespace engine
