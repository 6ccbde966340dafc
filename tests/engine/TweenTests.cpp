/*
 * Drives position, scale, alpha and colour tweens through game time and checks the values reached,
 * the callbacks, and what replacing, stopping or hiding does to them. Most tests start a tween on
 * a fresh node, advance to known fractions of its length and compare with a tolerance for the
 * frame steps. The last tests compare runs with looks skipped against runs with every look.
 * Callbacks must then fire in the same frames, though tweens that nothing waits on no longer run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Node.h"

using namespace engine;

TEST(TweenTests, EndValuesAndEasings) {
    struct Row { Ease ease; float fAtHalf; };
    // The halfway values fit quadratic curves over 100 units: easing in gives 0.5 * 0.5 = 0.25,
    // easing out 1 - 0.25 = 0.75, and the symmetric curve meets the linear one at 50.
    for (Row row : {Row{Ease::Linear, 50.f}, Row{Ease::EaseIn, 25.f}, Row{Ease::EaseOut, 75.f}, Row{Ease::EaseInOut, 50.f}}) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        enginetest::EngineFixture f;
        Node* n = f.Scene().Add<Node>("n");
        bool isDone = false;
        n->TweenPosition({0, 0}, {100, 0}, 1.0f, row.ease, Loop::Once, [&] { isDone = true; });
        f.Advance(0.5);
        EXPECT_NEAR(n->Position().x, row.fAtHalf, 0.5f);
        f.Advance(0.49);
        EXPECT_FALSE(isDone);
        f.Advance(0.02);
        EXPECT_TRUE(isDone);
        EXPECT_FLOAT_EQ(n->Position().x, 100.f);
        EXPECT_FALSE(n->IsTweening(TweenKind::Position));
    }
}

TEST(TweenTests, PingPongGoesThereAndBackForever) {
    enginetest::EngineFixture f;
    Node* n = f.Scene().Add<Node>("n");
    // The 0.5 s is the length of one leg, not of the round trip: scale 2 at 0.5 s, 1.5 on the way
    // back at 0.75 s, and 1 again at 1.0 s.
    n->TweenScale({1, 1}, {2, 2}, 0.5f, Ease::Linear, Loop::PingPong);
    f.Advance(0.5);
    EXPECT_NEAR(n->Scale().x, 2.0f, 0.03f);
    f.Advance(0.25);
    EXPECT_NEAR(n->Scale().x, 1.5f, 0.03f);
    f.Advance(0.25);
    EXPECT_NEAR(n->Scale().x, 1.0f, 0.03f);
    f.Advance(10.0);
    EXPECT_TRUE(n->IsTweening(TweenKind::Scale));
}

TEST(TweenTests, NewTweenOfTheSameKindReplacesTheRunningOne) {
    enginetest::EngineFixture f;
    Node* n = f.Scene().Add<Node>("n");
    int firstDone = 0;
    n->TweenAlpha(1.0f, 0.0f, 1.0f, Ease::Linear, Loop::Once, [&] { ++firstDone; });
    n->TweenColor(Color::White(), Color::Black(), 1.0f);
    f.Advance(0.3);
    // Replaces the alpha tween 0.3 s into its 1 s. The clock then runs to 1.3 s, past the old end,
    // so a callback left over from the first tween would show up in firstDone.
    n->TweenAlpha(0.5f, 1.0f, 0.2f);
    f.Advance(1.0);
    EXPECT_EQ(firstDone, 0);
    EXPECT_FLOAT_EQ(n->Alpha(), 1.0f);
    EXPECT_EQ(n->Tint(), Color::Black());  // the colour tween ran on beside it
}

TEST(TweenTests, HiddenNodeHoldsItsTween) {
    enginetest::EngineFixture f;
    Node* n = f.Scene().Add<Node>("n");
    n->TweenPosition({0, 0}, {100, 0}, 1.0f);
    f.Advance(0.5);
    n->SetActive(false);
    f.Advance(1.0);
    EXPECT_NEAR(n->Position().x, 50.0f, 1.0f);
    n->SetActive(true);
    // The hidden second does not count, so 0.5 s of the tween is left and 0.6 s finishes it.
    f.Advance(0.6);
    EXPECT_FLOAT_EQ(n->Position().x, 100.0f);
}

TEST(TweenTests, AStoppedTweenLeavesTheValueItHadReached) {
    struct Row { const char* what; Loop loop; };
    for (Row row : {Row{"once", Loop::Once}, Row{"ping-pong", Loop::PingPong}}) {
        SCOPED_TRACE(row.what);
        enginetest::EngineFixture f;
        Node* n = f.Scene().Add<Node>("n");
        n->TweenPosition({0, 0}, {100, 0}, 1.0f, Ease::Linear, row.loop);
        f.Advance(0.25);
        // The stop itself has to leave the value for this moment in the node: a quarter of 100, so
        // 25. The ping-pong row agrees because it is still on its first leg.
        n->StopTween(TweenKind::Position);  // never read while it ran
        f.Advance(1.0);
        EXPECT_NEAR(n->Position().x, 25.0f, 0.5f);
        n->TweenAlpha(1.0f, 0.0f, 1.0f, Ease::Linear, row.loop);
        f.Advance(0.5);
        n->StopAllTweens();
        EXPECT_NEAR(n->Alpha(), 0.5f, 0.01f);
    }
}

TEST(TweenTests, AOnceTweenToTheValueTheNodeHasStartsOnlyWhenSomethingCanShowOrRun) {
    struct Row {
        const char* what;
        Vec2 from;
        Loop loop;
        bool hasCallback;
        bool isRunningBefore;  // a ping-pong of the kind runs when the tween is asked for
        bool isTweening;
    };
    // Only the first row starts nothing: it runs once, ends where it begins, has no callback and
    // replaces no running tween. Each other row changes one of these conditions, and that alone
    // must be enough to start the tween.
    const Row rows[] = {
        {"to the scale it has", {2, 2}, Loop::Once, false, false, false},
        {"from another scale", {1, 1}, Loop::Once, false, false, true},
        {"with a callback", {2, 2}, Loop::Once, true, false, true},
        {"ping-pong", {2, 2}, Loop::PingPong, false, false, true},
        {"replacing a running tween", {2, 2}, Loop::Once, false, true, true},
    };
    // Each row asked with its start given, and (where it starts at the node's scale) with the
    // target alone, which starts from the scale the node has.
    for (const Row& row : rows) {
        for (const bool isFromGiven : {true, false}) {
            // With the target alone the start is the node's own scale of 2, so the row that starts
            // from 1 cannot be asked that way.
            if (!isFromGiven && row.from != Vec2{2, 2}) continue;
            SCOPED_TRACE(std::string(row.what) + (isFromGiven ? ", start given" : ", target alone"));
            enginetest::EngineFixture f;
            Node* n = f.Scene().Add<Node>("n");
            n->SetScale(Vec2{2, 2});
            if (row.isRunningBefore) n->TweenScale({2, 2}, {3, 3}, 0.5f, Ease::Linear, Loop::PingPong);
            bool isDone = false;
            // Stays empty in rows without a callback, so passing it is the same as passing none.
            std::function<void()> done;
            if (row.hasCallback) done = [&] { isDone = true; };
            if (isFromGiven) n->TweenScale(row.from, {2, 2}, 0.2f, Ease::Linear, row.loop, done);
            else n->TweenScale({2, 2}, 0.2f, Ease::Linear, row.loop, done);
            EXPECT_EQ(n->IsTweening(TweenKind::Scale), row.isTweening);
            f.Advance(0.3);
            EXPECT_EQ(isDone, row.hasCallback);
            if (row.loop == Loop::Once) {
                EXPECT_EQ(n->Scale(), (Vec2{2, 2}));
            }
        }
    }
}

namespace {

struct Fired {
    uint64_t iFrame;
    std::string node;
    // Compares the frame number as well as the name, so two runs are equal only if each callback
    // ran in the very same frame.
    bool operator==(const Fired&) const = default;
};

// Tween callbacks of several nodes, beside tweens that only shape the picture, through
// uneven frames (some ending a hair before or after a tween's end); what ran in which frame.
std::vector<Fired> PlayCallbackTweens(bool isLooksSkipped) {
    Engine engine;
    engine.SetLooksSkipped(isLooksSkipped);
    std::vector<Fired> fired;
    auto note = [&](Node* n, std::function<void()> then = {}) {
        // Copies the node pointer and the follow-up, since the callback runs long after note has
        // returned. The list and the engine are shared by reference and outlive the frames driven
        // here.
        return [&fired, &engine, n, then] {
            fired.push_back({engine.FrameCount(), n->Name()});
            if (then) then();
        };
    };
    Node* a = engine.SceneRoot().Add<Node>("a");
    Node* b = engine.SceneRoot().Add<Node>("b");
    Node* c = engine.SceneRoot().Add<Node>("c");
    Node* d = engine.SceneRoot().Add<Node>("d");
    a->TweenScale({2, 2}, 0.3f);
    a->TweenAlpha(0.0f, 0.5f, Ease::Linear, Loop::Once, note(a));
    b->TweenPosition({0, 0}, {10, 0}, 0.2f, Ease::EaseOut, Loop::PingPong);
    b->TweenColor(Color::Black(), 0.2f, Ease::Linear, Loop::Once,
                  note(b, [&] { c->TweenAlpha(0.5f, 0.25f, Ease::Linear, Loop::Once, note(c)); }));
    // Must never appear in the result: the next line replaces this tween before any frame has run,
    // and its callback goes with it.
    d->TweenScale({3, 3}, 0.1f, Ease::Linear, Loop::Once, note(d));
    d->TweenScale({4, 4}, 0.1f);  // takes the place of the one with the callback
    // The frames crowd around the ends: b at about 0.2 s, c 0.25 s after b's callback starts it,
    // so about 0.45 s, and a at 0.5 s. An end worked out slightly differently would move a
    // callback into a neighbouring frame.
    for (double t : {0.016, 0.05, 0.19999, 0.2, 0.2000001, 0.31, 0.44999, 0.45, 0.4999999, 0.5, 0.61, 1.0})
        engine.TickTo(t);
    // Started at 1.0 s and due at about 1.4 s, within the even frames that follow up to 1.6 s.
    // This is the second a in the expected order.
    a->TweenPosition({5, 5}, 0.4f, Ease::EaseIn, Loop::Once, note(a));
    for (double t = 1.0; t < 1.6; t += 1.0 / 30.0) engine.TickTo(t);
    return fired;
}

}  // namespace

TEST(TweenTests, WithLooksSkippedEveryCallbackRunsInTheFrameItRunsInWithEveryLook) {
    const std::vector<Fired> everyLook = PlayCallbackTweens(false);
    std::vector<std::string> order;
    for (const Fired& f : everyLook) order.push_back(f.node);
    // Checks the reference run by itself first, as two runs that both missed callbacks would still
    // compare equal.
    ASSERT_EQ(order, (std::vector<std::string>{"b", "c", "a", "a"}));
    EXPECT_EQ(PlayCallbackTweens(true), everyLook);
}

TEST(TweenTests, WithLooksSkippedATweenNothingWaitsOnIsOverAsItStarts) {
    struct Row {
        const char* what;
        Loop loop;
        bool isStopped;  // half-way through
        float fEveryLook;
        float fLooksSkipped;
    };
    // With looks skipped a once tween takes its end value as it starts, so a stop halfway finds
    // 100 instead of 50. A ping-pong has no end to jump to and stays at its start, 0.
    const Row rows[] = {
        {"once, run out", Loop::Once, false, 100.0f, 100.0f},
        {"once, stopped", Loop::Once, true, 50.0f, 100.0f},
        {"ping-pong, stopped", Loop::PingPong, true, 50.0f, 0.0f},
    };
    // Each row asked with its start given, and with the target alone (from where the node is).
    for (const Row& row : rows) {
        for (const auto& [isLooksSkipped, isFromGiven] : {std::pair{false, true}, {true, true}, {false, false}, {true, false}}) {
            SCOPED_TRACE(std::string(row.what) + (isLooksSkipped ? ", looks skipped" : ", every look") +
                         (isFromGiven ? ", start given" : ", target alone"));
            enginetest::EngineFixture f;
            f.engine.SetLooksSkipped(isLooksSkipped);
            Node* n = f.Scene().Add<Node>("n");
            if (isFromGiven) n->TweenPosition({0, 0}, {100, 0}, 1.0f, Ease::Linear, row.loop);
            else n->TweenPosition({100, 0}, 1.0f, Ease::Linear, row.loop);
            // Nothing left to run, and no end for the clock to stop at.
            EXPECT_EQ(n->IsTweening(TweenKind::Position), !isLooksSkipped);
            // With every look a once tween gives the clock an end to stop at. A ping-pong gives
            // none even while it runs, so the time is negative there too.
            EXPECT_EQ(f.engine.NextEventTime() < 0, isLooksSkipped || row.loop == Loop::PingPong);
            f.Advance(row.isStopped ? 0.5 : 1.5);
            if (row.isStopped) n->StopTween(TweenKind::Position);
            // A further second after the stop shows that a stopped tween no longer moves the node.
            f.Advance(1.0);
            EXPECT_NEAR(n->Position().x, isLooksSkipped ? row.fLooksSkipped : row.fEveryLook, 0.5f);
        }
    }
}
