/*
 * Runs coroutine routines, named delayed calls, cross-thread events and pausing against a live
 * engine. Tests start work on a node, move game time with Advance, Tick or TickTo, then read
 * flags, logs and wake times. The routines write these through references to the test's own
 * locals, so a routine may resume only while those locals exist. The first tests step past a due
 * time with a margin, while the ExactClockTests jump from one NextEventTime to the next and mostly
 * compare doubles bit for bit. There the helper routines read the time from Engine::Current(), so
 * each case builds its own engine and lets it go before the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// The coroutine keeps a reference to isDone, not a copy, so the flag must outlive the routine's
// last resume.
Routine WaitThenMark(float seconds, bool& isDone) {
    co_await WaitForSeconds(seconds);
    isDone = true;
}

// Logs on both sides of every kind of wait, so the length of the log tells which wait the routine
// is parked at.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("next frame");
    co_await EndOfFrame();
    log.push_back("end of frame");
    co_await WaitForSeconds(0.2f);
    log.push_back("after wait");
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await WaitForSeconds(0.1f);
    log.push_back("child done");
}

Routine Parent(std::vector<std::string>& log) {
    // Awaiting a Routine runs the child up to its own wait and parks the parent with it. The
    // parent goes on when the child's body has ended, not at the child's first wait.
    co_await Child(log);
    log.push_back("parent resumed");
}

// The wait comes first because a routine runs to its first wait inside StartRoutine. Without it
// the exception would leave the start call instead of a later frame.
Routine Throws() {
    co_await WaitForSeconds(0.1f);
    throw std::runtime_error("boom");
}

}  // namespace

TEST(RoutineTests, HalfSecondWaitEndsBetweenBoundaries) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    bool isDone = false;
    node->StartRoutine(WaitThenMark(0.5f, isDone));
    f.Advance(0.49);
    EXPECT_FALSE(isDone);
    // Brings the total to 0.51 s. The 0.5 s wait was still pending at 0.49 s, so it has to end
    // within this 0.02 s step.
    f.Advance(0.02);
    EXPECT_TRUE(isDone);
    EXPECT_EQ(node->RunningRoutineCount(), 0u);
}

TEST(RoutineTests, WaitsResumeInOrderAndNestedRoutinesReturnToCaller) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    std::vector<std::string> log;
    node->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs to its first wait at once
    // One tick passes two waits: NextFrame ends during the frame, and the EndOfFrame wait begun
    // there ends at the close of that same frame. Only the 0.2 s wait is left for the Advance
    // below.
    f.engine.Tick(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "next frame", "end of frame"}));
    f.Advance(0.25);
    EXPECT_EQ(log.back(), "after wait");

    std::vector<std::string> nested;
    node->StartRoutine(Parent(nested));
    f.Advance(0.2);
    EXPECT_EQ(nested, (std::vector<std::string>{"child", "child done", "parent resumed"}));
}

TEST(RoutineTests, HiddenOrDestroyedOwnerNeverResumes) {
    struct Row { const char* what; bool isDestroy; };
    for (Row row : {Row{"hidden", false}, Row{"destroyed", true}}) {
        SCOPED_TRACE(row.what);
        enginetest::EngineFixture f;
        Node* node = f.Scene().Add<Node>("n");
        bool isDone = false;
        node->StartRoutine(WaitThenMark(0.3f, isDone));
        // Uses up 0.1 s of the 0.3 s wait, so the owner goes away in mid-wait. The 0.5 s
        // afterwards carries the clock well past the time the wait was due.
        f.Advance(0.1);
        if (row.isDestroy) node->Destroy();
        else node->SetActive(false);
        f.Advance(0.5);
        EXPECT_FALSE(isDone);
        // Only the hidden node is used again; after Destroy the pointer is left alone.
        if (!row.isDestroy) {
            node->SetActive(true);  // showing again does not revive a stopped routine
            f.Advance(0.5);
            EXPECT_FALSE(isDone);
        }
    }
}

TEST(RoutineTests, StoppingTheRunningRoutineFromInsideIsSafe) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    bool isAfter = false;
    // Takes the node and the flag as parameters because those are kept in the coroutine frame.
    // Captures would stay in the lambda object, which would then have to outlive every resume.
    auto selfHide = [](Node* n, bool& after) -> Routine {
        co_await WaitForSeconds(0.1f);
        n->SetActive(false);  // stops this very routine
        // SetActive is a plain call, so control returns here even though the routine has just been
        // stopped. The stop shows at this wait, which must not be resumed; the flag would
        // otherwise be set at about 0.2 s, well within the 0.5 s advanced.
        co_await WaitForSeconds(0.1f);
        after = true;
    };
    node->StartRoutine(selfHide(node, isAfter));
    f.Advance(0.5);
    EXPECT_FALSE(isAfter);
}

TEST(RoutineTests, ARoutineStoppedByOneWokenBeforeItInTheSameFrameNeverResumes) {
    struct Row { const char* what; bool isEndOfFrame; };
    for (Row row : {Row{"next frame", false}, Row{"end of frame", true}}) {
        SCOPED_TRACE(row.what);
        enginetest::EngineFixture f;
        Node* first = f.Scene().Add<Node>("first");
        Node* second = f.Scene().Add<Node>("second");
        bool isSecondResumed = false;
        auto hideOther = [](bool isEndOfFrame, Node* other) -> Routine {
            if (isEndOfFrame) co_await EndOfFrame();
            else co_await NextFrame();
            other->SetActive(false);  // stops the other node's routine, woken in this batch too
        };
        auto mark = [](bool isEndOfFrame, bool& isResumed) -> Routine {
            if (isEndOfFrame) co_await EndOfFrame();
            else co_await NextFrame();
            isResumed = true;
        };
        // Start order matters: the routine that hides the other must be woken first. Started the
        // other way round, mark could set its flag before anything had stopped it.
        first->StartRoutine(hideOther(row.isEndOfFrame, second));
        second->StartRoutine(mark(row.isEndOfFrame, isSecondResumed));
        f.Advance(0.05);
        EXPECT_FALSE(isSecondResumed);
        // The stopped routine must also be gone from its owner's count, not just skipped when its
        // turn came.
        EXPECT_EQ(second->RunningRoutineCount(), 0u);
    }
}

TEST(RoutineTests, StoppingOrEndingOneOfANodesRoutinesLeavesTheOthersRunning) {
    // Four routines on one node; the short second one ends first, from between the others.
    // Then one of the three left is stopped: the first, the middle or the last started.
    const float waits[] = {0.3f, 0.05f, 0.3f, 0.3f};
    // Index 1 is left out because its 0.05 s wait has already ended by the time one is stopped, at
    // 0.1 s.
    for (size_t stopped : {size_t{0}, size_t{2}, size_t{3}}) {
        SCOPED_TRACE(stopped);
        enginetest::EngineFixture f;
        Node* node = f.Scene().Add<Node>("n");
        bool done[4] = {};
        RoutineId ids[4] = {};
        // One index ties together the wait, its flag and its id, so the later checks can tell
        // exactly which routine was affected.
        for (size_t i = 0; i < 4; ++i) ids[i] = node->StartRoutine(WaitThenMark(waits[i], done[i]));
        f.Advance(0.1);
        EXPECT_TRUE(done[1]);
        EXPECT_FALSE(node->IsRoutineRunning(ids[1]));
        EXPECT_EQ(node->RunningRoutineCount(), 3u);

        node->StopRoutine(ids[stopped]);
        EXPECT_FALSE(node->IsRoutineRunning(ids[stopped]));
        EXPECT_EQ(node->RunningRoutineCount(), 2u);
        // Looks up every remaining id, not just the stopped one. With stopped = 2, ids 0 and 3
        // must still be found although two entries have left the node's list by now.
        for (size_t i : {size_t{0}, size_t{2}, size_t{3}}) EXPECT_EQ(node->IsRoutineRunning(ids[i]), i != stopped) << i;
        // Takes the clock to 0.4 s, past the 0.3 s of the survivors. The stopped one would have
        // been due in this stretch too, so its flag staying false proves the stop.
        f.Advance(0.3);
        for (size_t i : {size_t{0}, size_t{2}, size_t{3}}) EXPECT_EQ(done[i], i != stopped) << i;
        EXPECT_EQ(node->RunningRoutineCount(), 0u);
    }
}

TEST(RoutineTests, InactiveNodeCannotStartARoutine) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    node->SetActive(false);
    bool isDone = false;
    // An inactive owner refuses the routine, and the caller learns of it through the id 0 rather
    // than an exception.
    EXPECT_EQ(node->StartRoutine(WaitThenMark(0.1f, isDone)), 0u);
}

TEST(RoutineTests, AnExceptionLeavesTheFrameLoop) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    node->StartRoutine(Throws());
    // The throw happens when the wait is resumed at 0.1 s and passes through the engine to whoever
    // drives the frames. The failed routine must still be taken off its node, as the count below
    // checks.
    EXPECT_THROW(f.Advance(0.2), std::runtime_error);
    EXPECT_EQ(node->RunningRoutineCount(), 0u);
}

TEST(NamedCallTests, DelayedRepeatingAndCancelledByName) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    int once = 0, repeats = 0, cancelled = 0;
    node->Invoke("Once", 0.5f, [&] { ++once; });
    // The first number is the delay before the first call, the second the interval after it: 0.1,
    // 0.35, 0.6, 0.85 and 1.1 s. The counts are read at 0.51 and 1.01 s, between two calls, so a
    // small timing error cannot change them.
    node->InvokeRepeating("Tick", 0.1f, 0.25f, [&] { ++repeats; });
    node->Invoke("Never", 0.3f, [&] { ++cancelled; });
    EXPECT_TRUE(node->IsInvoking("Never"));
    node->CancelInvoke("Never");
    EXPECT_FALSE(node->IsInvoking("Never"));
    f.Advance(0.49);
    EXPECT_EQ(once, 0);
    f.Advance(0.02);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 2);  // at 0.1 and 0.35
    f.Advance(0.5);
    EXPECT_EQ(repeats, 4);  // 0.6 and 0.85
    // Cancelled at 1.01 s, before the fifth call at 1.1 s. The extra second would bring several
    // more calls if the name were still live.
    node->CancelInvoke("Tick");
    f.Advance(1.0);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(cancelled, 0);
}

TEST(NamedCallTests, CallsSurviveHidingButEndWithTheNode) {
    enginetest::EngineFixture f;
    Node* kept = f.Scene().Add<Node>("kept");
    Node* gone = f.Scene().Add<Node>("gone");
    int keptCalls = 0, goneCalls = 0;
    kept->Invoke("Later", 0.2f, [&] { ++keptCalls; });
    gone->Invoke("Later", 0.2f, [&] { ++goneCalls; });
    // Unlike a routine, which ends when its node is hidden, a named call still comes due on a
    // hidden node. Destroying the node is what drops it.
    kept->SetActive(false);
    gone->Destroy();
    f.Advance(0.3);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(goneCalls, 0);
}

TEST(EventQueueTests, EventsPostedFromOtherThreadsRunInOrderOnTheNextFrame) {
    enginetest::EngineFixture f;
    std::vector<int> seen;
    std::thread worker([&] {
        // Each event copies its own i but shares seen by reference. The vector needs no lock
        // because the worker only posts; the push_back runs later, inside Tick.
        for (int i = 0; i < 100; ++i) f.engine.Events().Post([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes sure all 100 events are queued before the tick, and that the empty check
    // does not merely win a race with the worker.
    worker.join();
    EXPECT_TRUE(seen.empty());  // nothing runs off the main thread
    f.engine.Tick(0.016f);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_TRUE(f.engine.Events().IsEmpty());
}

TEST(EventQueueTests, AWaitEndsWithAPostFromAnotherThreadOrAtItsDeadline) {
    using Clock = std::chrono::steady_clock;
    enginetest::EngineFixture f;
    EventQueue& events = f.engine.Events();
    // Nothing posted: the wait gives up at its deadline.
    EXPECT_FALSE(events.WaitUntil(Clock::now() + std::chrono::milliseconds(5)));
    // A post from another thread while the loop sleeps ends the wait long before its deadline
    // (an hour: a lost wake-up would hang here).
    bool isRun = false;
    std::thread worker([&] { events.Post([&isRun] { isRun = true; }); });
    // The post may land before or after the wait begins; both must give true. An event that is
    // already queued counts just as much as one that arrives during the sleep.
    EXPECT_TRUE(events.WaitUntil(Clock::now() + std::chrono::hours(1)));
    worker.join();
    // Still pending: the wait never runs events, the next frame does.
    EXPECT_FALSE(isRun);
    // With a deadline of now the wait becomes a plain look at the queue: true while an event is
    // pending, and false below once the tick has run it.
    EXPECT_TRUE(events.WaitUntil(Clock::now()));
    f.engine.Tick(0.016f);
    EXPECT_TRUE(isRun);
    EXPECT_FALSE(events.WaitUntil(Clock::now()));
}

namespace {

Routine NextFrameThenMark(bool& isDone) {
    co_await NextFrame();
    isDone = true;
}

}  // namespace

TEST(PauseTests, WaitsCallsAndTweensKeepTheTimeTheyHadLeft) {
    enginetest::EngineFixture f;
    Node* match = f.Scene().Add<Node>("match");
    // The work runs on the child while the pause is set on its parent, so everything held below is
    // held through the hierarchy.
    Node* token = match->Add<Node>("token");
    bool isWaitDone = false, isFrameDone = false, isLateDone = false;
    int iCalls = 0, iRepeats = 0;
    token->StartRoutine(WaitThenMark(0.5f, isWaitDone));
    token->Invoke("once", 0.5f, [&] { ++iCalls; });
    token->InvokeRepeating("tick", 0.25f, 0.25f, [&] { ++iRepeats; });
    token->TweenPosition({100, 0}, 1.0f);
    // At 0.2 s this leaves 0.3 s of the wait and the single call, 0.05 s to the first repeat, and
    // the tween at 20 of 100.
    f.Advance(0.2);

    match->SetPaused(true);
    EXPECT_TRUE(token->IsPausedInHierarchy());
    token->StartRoutine(NextFrameThenMark(isFrameDone));
    token->StartRoutine(WaitThenMark(0.1f, isLateDone));  // started while paused: all 0.1 s left
    f.Advance(30.0);
    EXPECT_FALSE(isWaitDone);
    EXPECT_FALSE(isFrameDone);
    EXPECT_FALSE(isLateDone);
    EXPECT_EQ(iCalls, 0);
    EXPECT_EQ(iRepeats, 0);
    EXPECT_NEAR(token->Position().x, 20.0f, 0.5f);
    // A negative time means that no event is due. Held work must not count, or a loop that sleeps
    // until the next event would wake for nothing.
    EXPECT_LT(f.engine.NextEventTime(), 0.0) << "nothing to wake up for while paused";

    match->SetPaused(false);
    f.Advance(0.02);
    EXPECT_TRUE(isFrameDone);
    EXPECT_FALSE(isLateDone);
    EXPECT_EQ(iRepeats, 0);
    f.Advance(0.09);  // 0.11 s after the resume
    EXPECT_TRUE(isLateDone);
    EXPECT_EQ(iRepeats, 1) << "0.05 s were left of the first quarter second";
    f.Advance(0.17);  // 0.28 s after
    EXPECT_FALSE(isWaitDone);
    EXPECT_EQ(iCalls, 0);
    // The second repeat is due 0.05 + 0.25 = 0.30 s after the resume, so two have run by 0.32 s.
    // The tween has moved on from 20 by 32, to about 52.
    f.Advance(0.04);  // 0.32 s after: 0.3 s were left
    EXPECT_TRUE(isWaitDone);
    EXPECT_EQ(iCalls, 1);
    EXPECT_EQ(iRepeats, 2);
    EXPECT_NEAR(token->Position().x, 52.0f, 1.5f);
    f.Advance(0.5);
    EXPECT_FLOAT_EQ(token->Position().x, 100.0f);
}

TEST(PauseTests, APanelMarkedAlwaysRunsOnAndAStoppedWaitNeverResumes) {
    enginetest::EngineFixture f;
    Node* match = f.Scene().Add<Node>("match");
    Node* panel = match->Add<Node>("panel");
    Node* token = match->Add<Node>("token");
    // The mode on the panel itself overrides the pause it would inherit from match, while its
    // sibling token stays held.
    panel->SetPauseMode(PauseMode::Always);
    match->SetPaused(true);
    bool isPanelDone = false, isTokenDone = false;
    panel->StartRoutine(WaitThenMark(0.25f, isPanelDone));
    panel->TweenAlpha(0.0f, 1.0f, 0.25f);
    const RoutineId id = token->StartRoutine(WaitThenMark(0.1f, isTokenDone));
    f.Advance(0.3);
    EXPECT_TRUE(isPanelDone);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    EXPECT_FALSE(panel->IsPausedInHierarchy());

    // Stopped while held, then resumed: the wait is gone, not run late.
    token->StopRoutine(id);
    match->SetPaused(false);
    f.Advance(1.0);
    EXPECT_FALSE(isTokenDone);

    // A node moved out from under a paused one goes on; one moved under it waits.
    bool isMovedDone = false;
    Node* other = f.Scene().Add<Node>("other");
    other->StartRoutine(WaitThenMark(0.2f, isMovedDone));
    match->SetPaused(true);
    other->SetParent(match);
    f.Advance(0.5);
    EXPECT_FALSE(isMovedDone);
    other->SetParent(&f.Scene());
    // No time passed between starting the wait and moving the node under the paused parent, so the
    // full 0.2 s is still left and 0.21 s covers it.
    f.Advance(0.21);
    EXPECT_TRUE(isMovedDone);
}

namespace {

Routine WaitThenNoteTime(float seconds, double& fWokeAt) {
    co_await WaitForSeconds(seconds);
    fWokeAt = Engine::Current()->GameTime();
}

// Each wait starts from the time the previous one ended, so the due time is a chain of additions,
// each rounded on its own.
Routine WaitsOneByOneThenNoteTime(float seconds, int times, double& fWokeAt) {
    for (int i = 0; i < times; ++i) co_await WaitForSeconds(seconds);
    fWokeAt = Engine::Current()->GameTime();
}

// Hands the repeat count to a single wait. To match the loop version exactly it has to reproduce
// the rounding of repeated addition, which one multiplication does not promise.
Routine WaitsInOneThenNoteTime(float seconds, int times, double& fWokeAt) {
    co_await WaitForSeconds(seconds, times);
    fWokeAt = Engine::Current()->GameTime();
}

Routine LookFrameThenMark(bool& isDone) {
    co_await NextFrame(FrameNeed::LookOnly);
    isDone = true;
}

}  // namespace

TEST(ExactClockTests, AFrameAtTheNextEventTimeWakesTheWaitAtItsDueTimeAndNotBefore) {
    struct Case {
        float fSeconds;
        // Kept as the widened float because 0.3f is about 0.30000001192 as a double. A due time
        // built from the double 0.3 would fail the exact comparisons.
        double fDueAfter;  // seconds after the start of the wait
    };
    // A wait of 0 s is due the shortest wait later, so that a jump to it is a frame of its own.
    const Case cases[] = {{0.3f, static_cast<double>(0.3f)}, {0.0f, Scheduler::MIN_WAIT_SECONDS}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fSeconds);
        Engine engine;
        engine.Tick(0.1f);  // a float frame first: the clock is not a round number
        Node* node = engine.SceneRoot().Add<Node>("n");
        double fWokeAt = -1;
        const double fDue = engine.GameTime() + c.fDueAfter;
        node->StartRoutine(WaitThenNoteTime(c.fSeconds, fWokeAt));
        EXPECT_EQ(engine.NextEventTime(), fDue);
        // nextafter gives the largest double below the due time, the latest moment at which the
        // wait must still be pending.
        engine.TickTo(std::nextafter(fDue, 0.0));
        EXPECT_LT(fWokeAt, 0) << "an exact clock does not run a wait a hair early";
        engine.TickTo(fDue);
        EXPECT_EQ(fWokeAt, fDue);
        EXPECT_EQ(engine.GameTime(), fDue);
    }
}

TEST(ExactClockTests, ALookOnlyFrameWaitAsksForNoFrameOfItsOwnAndEndsInTheNextOne) {
    Engine engine;
    Node* node = engine.SceneRoot().Add<Node>("n");
    bool isLookDone = false;
    node->StartRoutine(LookFrameThenMark(isLookDone));
    EXPECT_TRUE(engine.NeedsFrameSteps());
    // Passing false leaves look-only waits out of the question, so a caller that draws nothing may
    // skip frames wanted just for the picture.
    EXPECT_FALSE(engine.NeedsFrameSteps(false));
    bool isFrameDone = false;
    node->StartRoutine(NextFrameThenMark(isFrameDone));
    EXPECT_TRUE(engine.NeedsFrameSteps(false)) << "an ordinary frame wait still needs its frame";
    // One jump of five seconds is a single frame, and both kinds of frame wait end in it.
    engine.TickTo(5.0);
    EXPECT_TRUE(isLookDone);
    EXPECT_TRUE(isFrameDone);
    EXPECT_FALSE(engine.NeedsFrameSteps());
}

TEST(ExactClockTests, WaitsFoldedInOneFallDueAtTheVeryTimeTheLastOfThemWould) {
    struct Case {
        float fSeconds;
        int iTimes;
    };
    // Steps of a walk, a way home, a wait of 0 s (the shortest wait each), a single wait.
    const Case cases[] = {{0.16f, 6}, {0.07f, 57}, {0.0f, 3}, {0.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fSeconds << " x " << c.iTimes);
        Engine engine;
        engine.Tick(0.1f);  // a float frame first: the clock is not a round number
        Node* node = engine.SceneRoot().Add<Node>("n");
        double fOneByOne = -1;
        double fInOne = -1;
        node->StartRoutine(WaitsOneByOneThenNoteTime(c.fSeconds, c.iTimes, fOneByOne));
        node->StartRoutine(WaitsInOneThenNoteTime(c.fSeconds, c.iTimes, fInOne));
        int iFrames = 0;
        // Jumps from event to event until a negative time says none is left. The cap of 1000
        // frames ends the loop if the engine keeps reporting events.
        for (double next = engine.NextEventTime(); next >= 0 && iFrames < 1000; next = engine.NextEventTime()) {
            engine.TickTo(next);
            ++iFrames;
        }
        // Both times start at -1, so without this check two routines that never woke would compare
        // equal.
        ASSERT_GT(fOneByOne, 0);
        EXPECT_EQ(fInOne, fOneByOne) << "to the last bit";
        EXPECT_EQ(iFrames, c.iTimes) << "the folded wait takes no frame of its own";
    }
}

TEST(ExactClockTests, ManyWaitsWakeInDueThenStartOrderWhateverIsStoppedOrHeldAmongThem) {
    // Forty waits of seven lengths (several of a length, so that they fall due together),
    // each on a node of its own. A third are stopped before they fall due, a quarter wait
    // under a parent paused for a second, and one stops another due in the same frame.
    const float lengths[] = {0.3f, 0.1f, 0.5f, 0.1f, 0.2f, 0.0f, 0.3f};
    constexpr size_t COUNT = 40;
    // 15 % 7 = 1 and 24 % 7 = 3 both pick 0.1 s. Neither index leaves 1 when divided by 3 or by 4,
    // so neither is stopped beforehand or held.
    constexpr size_t STOPPER = 15, STOPPED_BY_IT = 24;  // both wait 0.1 s; the stopper started first
    auto isStopped = [](size_t i) { return i % 3 == 1; };
    auto isHeld = [](size_t i) { return i % 4 == 1; };
    auto length = [&lengths](size_t i) { return lengths[i % 7]; };

    Engine engine;
    engine.Tick(0.1f);  // a float frame first: the clock is not a round number
    Node* held = engine.SceneRoot().Add<Node>("held");
    std::vector<Node*> nodes;
    std::vector<std::pair<size_t, double>> woken;  // (wait, game time)
    for (size_t i = 0; i < COUNT; ++i) nodes.push_back((isHeld(i) ? held : &engine.SceneRoot())->Add<Node>("n"));
    auto wait = [](size_t i, float seconds, Node* toStop, std::vector<std::pair<size_t, double>>& log) -> Routine {
        co_await WaitForSeconds(seconds);
        log.emplace_back(i, Engine::Current()->GameTime());
        // The entry is logged before the stop, so the stopper's own wake is on record whatever the
        // stop does.
        if (toStop != nullptr) toStop->StopAllRoutines();
    };
    const double start = engine.GameTime();
    std::vector<RoutineId> ids;
    for (size_t i = 0; i < COUNT; ++i)
        ids.push_back(nodes[i]->StartRoutine(wait(i, length(i), i == STOPPER ? nodes[STOPPED_BY_IT] : nullptr, woken)));
    // Paused before any time has passed, so every held wait keeps its whole length.
    held->SetPaused(true);
    for (size_t i = 0; i < COUNT; ++i)
        if (isStopped(i)) nodes[i]->StopRoutine(ids[i]);

    const double release = start + 1.0;
    auto runUntil = [&engine](double end) {
        for (double next = engine.NextEventTime(); next >= 0 && next <= end; next = engine.NextEventTime())
            engine.TickTo(next);
    };
    runUntil(release);
    // The last free wait ends 0.5 s after the start, and runUntil stops the clock there. The clock
    // must be taken to the release time before unpausing, or the held waits would start counting
    // early.
    engine.TickTo(release);
    held->SetPaused(false);
    runUntil(release + 1.0);

    auto due = [&](size_t i) { return std::max(static_cast<double>(length(i)), Scheduler::MIN_WAIT_SECONDS); };
    std::vector<size_t> expected;
    for (size_t i = 0; i < COUNT; ++i)
        if (!isStopped(i) && i != STOPPED_BY_IT) expected.push_back(i);
    // Free waits are all over by 0.5 s and held ones begin again at 1.0 s, so held ones sort last.
    // The stable sort leaves equal due times in index order, which is the start order.
    std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
        if (isHeld(a) != isHeld(b)) return !isHeld(a);
        return due(a) < due(b);
    });
    // Of 40 waits, 13 are stopped beforehand and one by the stopper, which leaves 26. The sizes
    // must agree before the loop indexes both lists.
    ASSERT_EQ(woken.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        const size_t i = expected[k];
        SCOPED_TRACE(testing::Message() << "wait " << i);
        EXPECT_EQ(woken[k].first, i);
        if (isHeld(i)) EXPECT_NEAR(woken[k].second, release + due(i), 1e-9) << "the time it had left";
        else EXPECT_EQ(woken[k].second, start + due(i)) << "to the last bit";
    }
}
