#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineTestFixture.h"
#include "engine/Node.h"

using namespace engine;

TEST(TweenTests, EndValuesAndEasings) {
    struct Row { Ease ease; float fAtHalf; };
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
            if (!isFromGiven && row.from != Vec2{2, 2}) continue;
            SCOPED_TRACE(std::string(row.what) + (isFromGiven ? ", start given" : ", target alone"));
            enginetest::EngineFixture f;
            Node* n = f.Scene().Add<Node>("n");
            n->SetScale(Vec2{2, 2});
            if (row.isRunningBefore) n->TweenScale({2, 2}, {3, 3}, 0.5f, Ease::Linear, Loop::PingPong);
            bool isDone = false;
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
