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
    bool IsInvokePending(uint64_t id) const { return FindCall(id) != nullptr; }
    const std::string* InvokeName(uint64_t id) const;

    // The shortest timed wait: a wait of 0 s (or less than this) is due this much later, so it
    // ends in the next frame (no frame is this short) and a jump to it lands at a time of its
    // own, whatever other frames run in between.
    static constexpr double MIN_WAIT_SECONDS = 1e-4;
    // How far past `now` a due time may lie and still count as due when the clock adds up
    // frame lengths (a desktop frame); an exact clock (Engine::TickTo) uses 0.
    static constexpr double DUE_SLACK = 1e-9;

    // Runs every timed wake and call due at `now` (scheduled before frame `frame`) in order.
    void RunDue(double now, uint64_t frame, double fSlack = DUE_SLACK) {
        if (!heapTimed.empty() && heapTimed.front().fDue <= now + fSlack) RunDueFrom(now, frame, now + fSlack);
    }
    // Runs the next-frame wakes scheduled before `frame`.
    void RunNextFrame(uint64_t frame) {
        if (!listNextFrame.empty()) RunNextFrameWakes(frame);
    }
    // Runs end-of-frame wakes (including ones scheduled by those it runs, once).
    void RunEndOfFrame() {
        if (!listEndOfFrame.empty()) RunEndOfFrameWakes();
    }

    bool HasFrameWork() const { return !listNextFrame.empty(); }
    // Next-frame wakes other than look-only ones.
    bool HasFrameWorkBeyondLooks() const {
        for (const FrameWake& wake : listNextFrame)
            if (!wake.isLookOnly) return true;
        return false;
    }
    bool HasEndOfFrameWork() const { return !listEndOfFrame.empty(); }
    // Due time of the earliest timed entry, or a negative number when there is none.
    double NextDueTime() const { return heapTimed.empty() ? -1.0 : heapTimed.front().fDue; }
    size_t PendingCount() const {
        return heapTimed.size() + listHeldTimed.size() + listNextFrame.size() + listEndOfFrame.size() + listHeldFrame.size();
    }

    // Resumes one routine step inside its root's bookkeeping (used for starts and wakes).
    static void Resume(Routine::Handle handle);

    // Holds every entry whose node is paused now, keeping the seconds it had left; lets go of
    // every held entry whose node no longer is, due that many seconds after `now`.
    void HoldPaused(double now);
    void ReleaseUnpaused(double now);

    void SetCurrentFrame(uint64_t frame) { m_iCurrentFrame = frame; }

private:
    friend struct WaitForSeconds;  // schedules its wake straight away, as the most frequent kind
    uint64_t ScheduleTimedWake(double dueTime, Routine::Handle handle);

    struct InvokeCall {
        uint64_t iId = 0;
        Node* owner = nullptr;
        std::string name;
        double fPeriod = 0;  // seconds; 0 for a single call
        std::function<void()> fn;
    };

    // A timed wake or a named call, as it stands in the heap. Timed tickets are even and grow
    // with the order of scheduling; frame wakes have odd ones.
    struct Timed {
        double fDue = 0;
        uint64_t iTicket = 0;       // 0: taken (an entry of a due batch that ran or went away)
        uint64_t iFrame = 0;        // frame in which it was scheduled
        Routine::Handle handle;     // a wake's routine; null for a named call
        InvokeCall* call = nullptr;  // a named call, owned by listCalls; null for a wake
    };
    struct HeldTimed {
        Timed entry;
        double fLeft = 0;  // seconds it had left when its node was paused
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
    uint64_t NextTimedTicket() { return m_iNextOrder++ << 1; }
    uint64_t NextFrameTicket() { return (m_iNextOrder++ << 1) | 1; }

    // Min-heap on (due, ticket) of the timed entries that will run. A wait is cancelled or
    // held by taking its entry out, so the top is always live: it holds a handful of entries.
    std::vector<Timed> heapTimed;
    std::vector<HeldTimed> listHeldTimed;
    std::vector<std::unique_ptr<InvokeCall>> listCalls;  // every call not yet done or cancelled
    // The entries a run of RunDue took off the heap when more than one fell due; a run inside
    // a routine it resumes uses the part after the outer run's.
    std::vector<Timed> listDue;

    static bool IsEarlier(const Timed& a, const Timed& b) {
        return a.fDue < b.fDue || (a.fDue == b.fDue && a.iTicket < b.iTicket);
    }
    void Push(const Timed& entry);
    Timed PopTop();
    void RemoveAt(size_t at);
    void SiftUp(size_t at);
    void SiftDown(size_t at);
    void RunDueFrom(double now, uint64_t frame, double until);
    void RunEntry(const Timed& entry, double now, uint64_t frame);
    void RunInvoke(Timed entry, double now);
    // Takes a timed entry out wherever it is (heap, held or due batch); false if not found.
    template <class Match> bool TakeTimed(Match&& match, Timed& out);
    const InvokeCall* FindCall(uint64_t id) const;
    void FreeCall(const InvokeCall* call);
    static Node* OwnerOf(Routine::Handle handle);
    static Node* OwnerOf(const Timed& entry) { return entry.call != nullptr ? entry.call->owner : OwnerOf(entry.handle); }
    static bool IsPaused(const Node* owner);
    static bool IsOwnerPaused(Routine::Handle handle);
    static bool IsOwnerPaused(const Timed& entry);

    std::vector<FrameWake> listNextFrame;
    std::vector<FrameWake> listEndOfFrame;
    std::vector<FrameWake> listHeldFrame;  // next- and end-of-frame wakes of paused nodes
    // The next-frame or end-of-frame wakes being resumed now (never both at once).
    std::vector<FrameWake> listResuming;
    void RunNextFrameWakes(uint64_t frame);
    void RunEndOfFrameWakes();
    void ResumeBatch();
};

}  // namespace engine
