/*
 * Drives scene nodes through a running engine and checks what they report back: lifecycle hooks,
 * deferred destruction, lookup, reparenting, storage reuse and frame updates. Each test builds its
 * own fixture, adds nodes under the fixture's scene and, where time matters, moves it on with Tick
 * or Advance before looking at the result. Hook order is observed through a string vector that
 * probes share by pointer, so the vector must be alive whenever a probe can still receive a hook.
 * Clearing it just before a step leaves exactly the entries that step delivers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/Node.h"

using namespace engine;

namespace {

// Records the hooks it receives, named with the node.
class Probe : public Node {
public:
    explicit Probe(std::vector<std::string>* log) : m_log(log) {}

protected:
    void OnCreated() override { m_log->push_back(Name() + ":created"); }
    void OnShown() override { m_log->push_back(Name() + ":shown"); }
    void OnStarted() override { m_log->push_back(Name() + ":started"); }
    // Counted rather than logged, so frames add no entries to the hook sequences that are compared
    // exactly.
    void OnUpdate(float) override { ++iUpdates; }
    void OnHidden() override { m_log->push_back(Name() + ":hidden"); }
    void OnDestroyed() override { m_log->push_back(Name() + ":destroyed"); }

public:
    int iUpdates = 0;

private:
    std::vector<std::string>* m_log;
};

// A Probe that also acts from its hide and destroy hooks.
class ActingProbe : public Probe {
public:
    using Probe::Probe;
    // Both stay empty unless a test assigns them; the hooks check first because calling an empty
    // std::function throws.
    std::function<void()> _OnHidden, _OnDestroyed;

protected:
    void OnHidden() override {
        // Logging comes first, so whatever the callback triggers is recorded after this node's own
        // entry.
        Probe::OnHidden();
        if (_OnHidden) _OnHidden();
    }
    void OnDestroyed() override {
        Probe::OnDestroyed();
        if (_OnDestroyed) _OnDestroyed();
    }
};

}  // namespace

TEST(NodeTests, LifecycleHooksFollowActivityAndDestruction) {
    enginetest::EngineFixture f;
    // Destroyed before the fixture, being declared after it. That works here because both probes
    // are gone after the last tick, so none is left to write during teardown.
    std::vector<std::string> log;
    auto* parent = f.Scene().Add<Probe>("p", &log);
    parent->Add<Probe>("c", &log);
    // All four hooks are expected from the Add calls themselves, before any tick.
    EXPECT_EQ(log, (std::vector<std::string>{"p:created", "p:shown", "c:created", "c:shown"}));

    f.engine.Tick(0.016f);
    EXPECT_EQ(parent->iUpdates, 1);
    log.clear();
    parent->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"c:hidden", "p:hidden"}));
    f.engine.Tick(0.016f);
    EXPECT_EQ(parent->iUpdates, 1);  // no updates while hidden

    log.clear();
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:shown", "c:shown"}));  // created only once

    log.clear();
    parent->Destroy();
    EXPECT_NE(f.Scene().Child("p"), nullptr);  // not under the caller's feet
    f.engine.Tick(0.016f);
    EXPECT_EQ(f.Scene().Child("p"), nullptr);
    // The whole subtree is hidden before its first node is destroyed, and in both passes a child
    // comes before its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"c:hidden", "p:hidden", "c:destroyed", "p:destroyed"}));
}

TEST(NodeTests, ATornDownSubtreeHearsEveryHideHookEvenWhenItsHooksEditTheTree) {
    // Tree a{b{c}, d, e} beside o; a is destroyed. Nodes a hook adds or moves into the subtree
    // are not destroyed with it, so they are hidden when it leaves the scene.
    struct Tree {
        ActingProbe *a, *b, *c, *d, *e, *o;
    };
    // A depth-first walk reversed: siblings go last to first and a node follows its descendants,
    // so e and d come before c, b and finally a.
    const std::vector<std::string> hidden = {"e:hidden", "d:hidden", "c:hidden", "b:hidden", "a:hidden"};
    // A level-by-level walk reversed: a, then b d e, then c, read backwards gives c, e, d, b, a.
    const std::vector<std::string> destroyed = {"c:destroyed", "e:destroyed", "d:destroyed", "b:destroyed",
                                                "a:destroyed"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        // Installs callbacks on the tree just built. They capture it by reference, and only nodes
        // inside the subtree of a are armed, so the callbacks fire while the tree variable still
        // exists.
        std::function<void(Tree&, std::vector<std::string>*)> arm;
        std::vector<std::string> hooks;
    };
    // Nodes the hide walk misses get their hide hook after the destroy pass. In the last case the
    // children of a start as b, d, e and are visited from the back. While e is being hidden, b
    // moves to index 2, giving d, e, b; the walk goes on towards the front, reaches d and never
    // meets b, so c and b are hidden late. The destroy order is still that of the tree before the
    // move.
    const std::vector<Case> cases = {
        {"no hook edits a tree", [](Tree&, auto*) {}, join(hidden, destroyed)},
        {"a hide hook adds a child under a destroyed node",
         [](Tree& t, auto* log) { t.d->_OnHidden = [&t, log] { t.b->Add<Probe>("late", log); }; },
         join({"e:hidden", "d:hidden", "late:created", "late:shown", "c:hidden", "b:hidden", "a:hidden"},
              join(destroyed, {"late:hidden"}))},
        {"a destroy hook adds a child",
         [](Tree& t, auto* log) { t.a->_OnDestroyed = [&t, log] { t.a->Add<Probe>("late", log); }; },
         join(hidden, join(destroyed, {"late:created", "late:shown", "late:hidden"}))},
        {"a hide hook moves a shown node in", [](Tree& t, auto*) { t.e->_OnHidden = [&t] { t.o->SetParent(t.c); }; },
         join(hidden, join(destroyed, {"o:hidden"}))},
        {"a hide hook reorders the children its walk has yet to visit",
         [](Tree& t, auto*) { t.e->_OnHidden = [&t] { t.b->SetSiblingIndex(2); }; },
         join({"e:hidden", "d:hidden", "a:hidden"}, join(destroyed, {"c:hidden", "b:hidden"}))},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        enginetest::EngineFixture f;
        Tree t{};
        t.a = f.Scene().Add<ActingProbe>("a", &log);
        t.b = t.a->Add<ActingProbe>("b", &log);
        t.c = t.b->Add<ActingProbe>("c", &log);
        t.d = t.a->Add<ActingProbe>("d", &log);
        t.e = t.a->Add<ActingProbe>("e", &log);
        t.o = f.Scene().Add<ActingProbe>("o", &log);
        c.arm(t, &log);
        f.engine.Tick(0.016f);
        // Drops the created and shown entries of the setup, so the comparison covers only Destroy
        // and the tick after it.
        log.clear();
        t.a->Destroy();
        f.engine.Tick(0.016f);
        EXPECT_EQ(log, c.hooks) << c.name;
        EXPECT_EQ(f.Scene().Child("a"), nullptr) << c.name;
        f.engine.Tick(0.016f);  // nothing freed is left in the engine's lists
    }
}

TEST(NodeTests, DelayedDestroyWaitsItsTime) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("n");
    node->Destroy(0.5f);
    // The two steps stop at 0.49 and 0.51 seconds, either side of the 0.5 delay, so the result
    // does not hang on rounding at the exact moment.
    f.Advance(0.49);
    EXPECT_NE(f.Scene().Child("n"), nullptr);
    f.Advance(0.02);
    EXPECT_EQ(f.Scene().Child("n"), nullptr);
}

TEST(NodeTests, FindByNameAndPath) {
    enginetest::EngineFixture f;
    Node* board = f.Scene().Add<Node>("Board");
    Node* tile = board->Add<Node>("Tiles")->Add<Node>("113");
    // Find takes a path that starts below the scene, while Path includes the scene's own name, so
    // the two strings differ by that prefix.
    EXPECT_EQ(f.engine.Find("Board/Tiles/113"), tile);
    EXPECT_EQ(f.engine.FindDeep("113"), tile);
    EXPECT_EQ(f.engine.Find("Board/Missing/113"), nullptr);
    EXPECT_EQ(tile->Path(), "Scene/Board/Tiles/113");
}

TEST(NodeTests, ReparentingKeepsWorldPositionWhenAsked) {
    enginetest::EngineFixture f;
    Node* a = f.Scene().Add<Node>("a");
    a->SetPosition(100, 50);
    Node* b = f.Scene().Add<Node>("b");
    b->SetPosition(-200, 0);
    b->SetScale(2.0f);
    Node* token = a->Add<Node>("token");
    token->SetPosition(10, 10);
    // The token's world position is (100 + 10, 50 + 10) = (110, 60). Under b, which is at (-200,
    // 0) with scale 2, keeping it takes a local position of (155, 30) and a local scale of 1 / 2 =
    // 0.5.
    token->SetParent(b, KeepWorld::Yes);
    EXPECT_EQ(token->Parent(), b);
    EXPECT_NEAR(token->WorldPosition().x, 110, 1e-3);
    EXPECT_NEAR(token->WorldPosition().y, 60, 1e-3);
    EXPECT_NEAR(token->Scale().x, 0.5f, 1e-4);
}

TEST(NodeTests, ReparentingBetweenLiveParentsRunsHooksOnlyWhenActivityChanges) {
    // The new parent sits under "grand"; the old one under the scene, or beside it (siblings).
    struct Case {
        const char* name;
        bool isSiblings, isFromActive, isToActive, isGrandActive, isChildActive;
        std::vector<std::string> hooks;  // what the move itself delivers
    };
    // What counts is whether the child is effectively shown before and after the move, not the
    // flag of either parent alone. Equal states deliver nothing, not even a hidden and shown pair.
    // A child that has never been shown still owes its created hook, so its first move to a shown
    // place delivers both created and shown.
    const std::vector<Case> cases = {
        {"shown to shown", false, true, true, true, true, {}},
        {"shown to hidden", false, true, false, true, true, {"c:hidden"}},
        {"shown to under a hidden one", false, true, true, false, true, {"c:hidden"}},
        {"hidden to shown", false, false, true, true, true, {"c:created", "c:shown"}},
        {"hidden to hidden", false, false, false, true, true, {}},
        {"an inactive child anywhere", false, true, false, true, false, {}},
        {"shown to a shown sibling", true, true, true, true, true, {}},
        {"shown to a hidden sibling", true, true, false, true, true, {"c:hidden"}},
        {"hidden to a shown sibling", true, false, true, true, true, {"c:created", "c:shown"}},
        {"between siblings under a hidden one", true, true, true, false, true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;  // outlives the tree, whose teardown still logs
        enginetest::EngineFixture f;
        Node* grand = f.Scene().Add<Node>("grand");
        Node* from = (c.isSiblings ? grand : &f.Scene())->Add<Node>("from");
        Node* to = grand->Add<Node>("to");
        from->SetActive(c.isFromActive);
        to->SetActive(c.isToActive);
        grand->SetActive(c.isGrandActive);
        // Added only after the parents have their flags, so under a hidden parent the child has
        // not yet had its created hook when it is moved.
        auto* child = from->Add<Probe>("c", &log);
        child->SetActive(c.isChildActive);
        log.clear();
        child->SetParent(to);
        EXPECT_EQ(child->Parent(), to) << c.name;
        EXPECT_EQ(log, c.hooks) << c.name;
        EXPECT_EQ(child->ActiveInHierarchy(), c.isChildActive && c.isToActive && c.isGrandActive) << c.name;
    }
}

TEST(NodeTests, ReparentingIntoItsOwnSubtreeIsRefused) {
    enginetest::EngineFixture f;
    Node* node = f.Scene().Add<Node>("node");
    Node* child = node->Add<Node>("child");
    Node* grandChild = child->Add<Node>("grandChild");
    // Each target would close a cycle. A refused move leaves the tree as it was, so the next
    // target starts from the same shape.
    for (Node* target : {node, child, grandChild}) {
        node->SetParent(target);
        EXPECT_EQ(node->Parent(), &f.Scene()) << target->Name();
    }
    EXPECT_EQ(grandChild->Path(), "Scene/node/child/grandChild");
}

TEST(NodeTests, NodesOfManySizesComeAndGoWithoutTouchingLiveOnes) {
    // Sizes below, in and above the range whose freed memory is kept for the next node.
    struct Small : Node {
        int iMark = 0;
    };
    struct Large : Node {
        std::array<int, 200> marks{};
    };
    struct Huge : Node {
        std::array<int, 1000> marks{};
    };
    enginetest::EngineFixture f;
    std::vector<std::pair<Node*, int>> live;  // node and the mark it must keep
    int iNext = 0;
    auto add = [&](int kind) {
        // Marks start at 1, so none equals the zero that a new node's fields hold by default.
        const int iMark = ++iNext;
        Node* node = nullptr;
        // The tracked node is the inner one; its parent is a second small node that has to be
        // removed along with it.
        if (kind == 0) node = f.Scene().Add<Small>("s")->Add<Small>("child");
        if (kind == 1) node = f.Scene().Add<Large>("l");
        if (kind == 2) node = f.Scene().Add<Huge>("h");
        if (auto* small = dynamic_cast<Small*>(node)) small->iMark = iMark;
        if (auto* large = dynamic_cast<Large*>(node)) large->marks.fill(iMark);
        if (auto* huge = dynamic_cast<Huge*>(node)) huge->marks.fill(iMark);
        // Stores the mark in the base part of the node too, so damage there shows up as well as in
        // the derived fields.
        node->SetPosition(static_cast<float>(iMark), 0);
        live.emplace_back(node, iMark);
    };
    auto isIntact = [](Node* node, int iMark) {
        const auto same = [iMark](int v) { return v == iMark; };
        if (node->Position().x != static_cast<float>(iMark)) return false;
        if (auto* small = dynamic_cast<Small*>(node)) return small->iMark == iMark;
        if (auto* large = dynamic_cast<Large*>(node)) return std::all_of(large->marks.begin(), large->marks.end(), same);
        if (auto* huge = dynamic_cast<Huge*>(node)) return std::all_of(huge->marks.begin(), huge->marks.end(), same);
        return false;
    };
    // Survivors carry over and are checked again: 30 nodes shrink to 15, then 45 to 22, 52 to 26
    // and 56 to 28.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 30; ++i) add(i % 3);
        // Every other one goes (a small one with its parent), then the next round reuses their memory.
        for (size_t i = 0; i < live.size(); i += 2) {
            Node* top = live[i].first->Parent() != &f.Scene() ? live[i].first->Parent() : live[i].first;
            top->Destroy();
            // The pointer dangles once the tick frees the node, so it is cleared now and the entry
            // is erased by that null.
            live[i].first = nullptr;
        }
        f.engine.Tick(0.016f);
        std::erase_if(live, [](const auto& entry) { return entry.first == nullptr; });
        for (const auto& [node, iMark] : live) ASSERT_TRUE(isIntact(node, iMark)) << "mark " << iMark;
    }
}

TEST(NodeTests, AlphaMultipliesDownTheTree) {
    enginetest::EngineFixture f;
    Node* panel = f.Scene().Add<Node>("panel");
    Node* child = panel->Add<Node>("child");
    panel->SetAlpha(0.5f);
    child->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(child->WorldAlpha(), 0.25f);
}

TEST(NodeTests, ANodeThatLeavesTheUpdateListGetsNoFramesUntilShownAgainYetKeepsItsRoutines) {
    enginetest::EngineFixture f;
    struct Worker : Node {
        int iUpdates = 0, iRoutineSteps = 0, iLeaveAfter = 0;
        void OnUpdate(float) override {
            // The count is raised before the comparison, so the default of 0 never matches and
            // such a worker stays in the list.
            if (++iUpdates == iLeaveAfter) LeaveUpdateList();
        }
        Routine Tick() {
            for (;;) {
                co_await WaitForSeconds(0.05f);
                ++iRoutineSteps;
            }
        }
    };
    auto* working = f.Scene().Add<Worker>("working");
    auto* leaving = f.Scene().Add<Worker>("leaving");
    leaving->iLeaveAfter = 3;
    working->StartRoutine(working->Tick());
    leaving->StartRoutine(leaving->Tick());
    // The third frame ends at 0.048 seconds, before the first 0.05 second wait is over, so every
    // routine step of the leaving node happens after it has left the list.
    for (int i = 0; i < 30; ++i) f.engine.Tick(0.016f);
    EXPECT_EQ(working->iUpdates, 30);
    EXPECT_EQ(leaving->iUpdates, 3);
    EXPECT_GT(leaving->iRoutineSteps, 0);
    EXPECT_EQ(leaving->iRoutineSteps, working->iRoutineSteps) << "timed work goes on as before";
    leaving->SetActive(false);
    leaving->SetActive(true);  // shown again: back in the list
    for (int i = 0; i < 5; ++i) f.engine.Tick(0.016f);
    // 3 earlier updates plus 5 new ones. The count is already past 3, so the node does not leave
    // again.
    EXPECT_EQ(leaving->iUpdates, 8);
}

TEST(NodeTests, NodesWithoutFrameWorkStillHearAppPauseAndFocus) {
    enginetest::EngineFixture f;
    // Has no OnUpdate of its own, which is what makes it a node without frame work.
    struct Listener : Node {
        int iPauses = 0, iFocus = 0;
        void OnAppPause(bool isPaused) override { iPauses += isPaused; }
        // Counts losses of focus, not gains, because the flag is negated before it is added.
        void OnAppFocus(bool hasFocus) override { iFocus += !hasFocus; }
    };
    auto* listener = f.Scene().Add<Node>("panel")->Add<Listener>("listener");
    f.Advance(0.1);  // leaves the update list after its first frame
    f.engine.SetAppPaused(true);
    f.engine.SetAppFocus(false);
    EXPECT_EQ(listener->iPauses, 1);
    EXPECT_EQ(listener->iFocus, 1);
}
