#include <gtest/gtest.h>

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
