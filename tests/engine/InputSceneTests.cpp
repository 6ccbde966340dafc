/*
 * Feeds pointer, key and text input to a bare engine, ticks it, and checks what nodes, scenes,
 * widgets and drawing make of it. Input is queued by the calls and handed out during Tick, so a
 * test gives input, ticks, and then reads what its lambdas or probe nodes have counted. Positions
 * are measured from the middle of the scene, with y upwards. Tests that need an engine build their
 * own, but the resource registry is shared by the whole process, so they register names of their
 * own or clear it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "EngineTestFixture.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"

using namespace engine;

namespace {
// The frame at the end is what delivers the tap, so the handlers have already run when this
// returns.
void TapAt(Engine& e, Vec2 p) {
    e.PointerDown(p);
    e.PointerUp(p);
    e.Tick(0.016f);
}
}  // namespace

TEST(InputTests, TopMostEnabledAreaTakesTheTap) {
    enginetest::EngineFixture f;
    int below = 0, above = 0, panel = 0;
    // Both areas have the same size and place, so depth alone decides which of them gets the tap.
    auto* lower = f.Scene().Add<TapArea>("lower", Vec2{200, 200}, [&] { ++below; });
    auto* upper = f.Scene().Add<TapArea>("upper", Vec2{200, 200}, [&] { ++above; });
    upper->SetDepth(5);
    lower->SetDepth(1);
    TapAt(f.engine, {0, 0});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // A disabled area must let the tap through to the one below and not swallow it.
    upper->SetEnabled(false);
    TapAt(f.engine, {0, 0});
    EXPECT_EQ(below, 1);

    // A panel above everything blocks what lies under it, whatever the widget depths.
    Node* modal = f.Scene().Add<Node>("modal");
    modal->SetPanelDepth(100);
    modal->Add<TapArea>("blocker", Vec2{1080, 1920}, [&] { ++panel; });
    // Widget depths are compared within a panel: even 1000 does not lift this area over a panel at
    // depth 100.
    lower->SetDepth(1000);
    TapAt(f.engine, {0, 0});
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(below, 1);

    modal->SetActive(false);
    TapAt(f.engine, {500, 500});  // outside every area
    EXPECT_EQ(below, 1);
}

TEST(InputTests, TheEngineLetsGoOfAFreedNodeItStillHeld) {
    // A node's memory goes to the next node of its size: a freed node the engine still held
    // would be mistaken for the one built after it.
    {
        SCOPED_TRACE("a scroll view freed with its panel while it is dragged");
        enginetest::EngineFixture f;
        Node* panel = f.Scene().Add<Node>("panel");
        auto* view = panel->Add<ScrollView>("list", Vec2{600, 400});
        view->SetContentSize({600, 1200});
        f.engine.PointerDown({0, 150});
        f.engine.PointerMove({0, 250});
        f.engine.Tick(0.016f);
        // Makes sure the drag has really taken hold, 100 units from 150 to 250, before the panel
        // under it goes. Without a live drag the rest would prove nothing.
        ASSERT_NEAR(view->ClipOffset().y, 100.0f, 0.01f);
        panel->Destroy();
        f.engine.Tick(0.016f);
        // Same type and so the same size as the freed view, which makes it likely to be given that
        // memory.
        auto* next = f.Scene().Add<ScrollView>("next", Vec2{600, 400});
        next->SetContentSize({600, 1200});
        // The pointer is still down from the first view. Had the engine kept that view, this move
        // would scroll the new one.
        f.engine.PointerMove({0, 350});
        f.engine.PointerUp({0, 350});
        f.engine.Tick(0.016f);
        EXPECT_EQ(next->ClipOffset().y, 0.0f);
    }
    {
        SCOPED_TRACE("a node due to be destroyed later, freed with its parent first");
        enginetest::EngineFixture f;
        Node* parent = f.Scene().Add<Node>("parent");
        // The child's own destruction is due at 0.5 s, but it goes with its parent in the next
        // frame. The entry waiting for it has to go as well.
        parent->Add<Node>("child")->Destroy(0.5f);
        parent->Destroy();
        f.engine.Tick(0.016f);
        f.Scene().Add<Node>("a");
        f.Scene().Add<Node>("b");
        // Runs past the 0.5 s mark, when an entry left behind would destroy whichever new node had
        // been given the child's memory.
        f.Advance(1.0);
        EXPECT_NE(f.Scene().Child("a"), nullptr);
        EXPECT_NE(f.Scene().Child("b"), nullptr);
    }
}

TEST(InputTests, PressAndReleaseMustBeOnTheSameArea) {
    enginetest::EngineFixture f;
    int taps = 0;
    auto* a = f.Scene().Add<TapArea>("a", Vec2{100, 100}, [&] { ++taps; });
    a->SetPosition(-200, 0);
    // The area covers -250 to -150 across, so the press is on it and the release at 200 is not.
    f.engine.PointerDown({-200, 0});
    f.engine.PointerUp({200, 0});
    f.engine.Tick(0.016f);
    EXPECT_EQ(taps, 0);
}

TEST(InputTests, DraggingAScrollViewIsNotATap) {
    enginetest::EngineFixture f;
    int taps = 0;
    auto* view = f.Scene().Add<ScrollView>("list", Vec2{600, 400});
    view->SetContentSize({600, 1200});
    // The row lies under the press and moves along with the content, so being over the row is not
    // what rules the tap out: the 100 units of drag are.
    view->Content()->Add<TapArea>("row", Vec2{600, 100}, [&] { ++taps; })->SetPosition(0, -50);
    f.engine.PointerDown({0, 150});
    f.engine.PointerMove({0, 250});
    f.engine.PointerUp({0, 250});
    f.engine.Tick(0.016f);
    EXPECT_EQ(taps, 0);
    EXPECT_NEAR(view->ClipOffset().y, 100.0f, 0.01f);
}

TEST(InputTests, APressedButtonDarkensItsTintedFaceAndGivesTheTintBack) {
    const Color navy = Color::Hex(0x2C3A6B);
    const Color gold = Color::Hex(0xFFC107);
    // Whether the face is retinted while held: a retint sticks, otherwise the rest tint returns.
    for (bool isRetinted : {false, true}) {
        SCOPED_TRACE(isRetinted);
        enginetest::EngineFixture f;
        auto* button = f.Scene().Add<Button>("tile", "Tile", Vec2{200, 200});
        button->Background()->SetColor(navy);
        // Pressed without a release, so the frame that follows shows the button while it is held.
        f.engine.PointerDown({0, 0});
        f.engine.Tick(0.016f);
        const Color held = button->Background()->Tint();
        EXPECT_LT(held.b, navy.b) << "the press darkens the face";
        EXPECT_GT(held.b, 0.0f);
        // A colour set during the press becomes the new rest tint. Restoring the remembered navy
        // on release would undo the script's change.
        if (isRetinted) button->Background()->SetColor(gold);
        f.engine.PointerUp({0, 0});
        f.engine.Tick(0.016f);
        EXPECT_EQ(button->Background()->Tint(), isRetinted ? gold : navy);
    }
}

TEST(InputTests, KeysArePolledForOneFrame) {
    enginetest::EngineFixture f;
    // The polls return true or false, so each counter adds up the frames in which its key was
    // seen.
    struct KeyProbe : Node {
        int iBack = 0, iSpace = 0;
        void OnUpdate(float) override {
            iBack += Input::IsBackPressed();
            iSpace += Input::IsSpacePressed();
        }
    };
    auto* probe = f.Scene().Add<KeyProbe>("probe");
    f.engine.KeyDown(Key::Back);
    f.engine.Tick(0.016f);
    // A second frame without a new press. A key still reported here would bring iBack to 2.
    f.engine.Tick(0.016f);
    f.engine.KeyDown(Key::Space);
    f.engine.Tick(0.016f);
    EXPECT_EQ(probe->iBack, 1);
    EXPECT_EQ(probe->iSpace, 1);
}

TEST(InputTests, TheTopMostShownOverlayTakesTheBackKeyBeforeTheScreen) {
    enginetest::EngineFixture f;
    struct KeyProbe : Node {
        int iBack = 0;
        int iSpace = 0;
        void OnUpdate(float) override {
            iBack += Input::IsBackPressed();
            iSpace += Input::IsSpacePressed();
        }
    };
    auto* screen = f.Scene().Add<KeyProbe>("screen");
    std::vector<std::string> taken;
    auto* ad = f.engine.PersistentRoot().Add<Node>("ad");
    ad->SetPanelDepth(900);
    ad->SetOnBack([&] { taken.push_back("ad"); });
    auto* alert = f.engine.PersistentRoot().Add<Node>("alert");
    // Highest of the shown overlays, so it gets the first Back. The node at 20000 would come
    // before it but is inactive and must be passed over.
    alert->SetPanelDepth(10000);
    alert->SetOnBack([&] {
        taken.push_back("alert");
        // The handler hides its own node while it is being called, and the next Back must then
        // fall to the ad.
        alert->SetActive(false);  // answered: it goes
    });
    auto* hidden = f.Scene().Add<Node>("hidden");
    hidden->SetPanelDepth(20000);
    hidden->SetOnBack([&] { taken.push_back("hidden"); });
    hidden->SetActive(false);

    for (int i = 0; i < 2; ++i) {
        f.engine.KeyDown(Key::Back);
        f.engine.Tick(0.016f);
    }
    EXPECT_EQ(taken, (std::vector<std::string>{"alert", "ad"}));
    EXPECT_EQ(screen->iBack, 0);
    f.engine.KeyDown(Key::Space);
    f.engine.Tick(0.016f);
    EXPECT_EQ(screen->iSpace, 0) << "an overlay is up: the space key rolls nothing under it";
    // The ad stays on show, but without a back handler it no longer counts as an overlay that
    // holds keys back from the screen.
    ad->SetOnBack({});
    f.engine.KeyDown(Key::Back);
    f.engine.KeyDown(Key::Space);
    f.engine.Tick(0.016f);
    EXPECT_EQ(screen->iBack, 1) << "with no overlay up the screen gets the key";
    EXPECT_EQ(screen->iSpace, 1);
}

TEST(InputTests, TextInputTakesPrintableTextUpToItsLimit) {
    enginetest::EngineFixture f;
    auto* input = f.Scene().Add<TextInput>("name");
    std::string submitted;
    input->SetOnSubmit([&](const std::string& v) { submitted = v; });
    TapAt(f.engine, {0, 0});
    EXPECT_TRUE(input->IsFocused());
    // The bell, tab and newline are dropped and leave "AnnÉlise". Backspace then removes the last
    // letter before Return submits.
    f.engine.TextEntered("Ann\x07\tÉlise\n");
    f.engine.KeyDown(Key::Backspace);
    f.engine.KeyDown(Key::Return);
    f.engine.Tick(0.016f);
    EXPECT_EQ(submitted, "AnnÉlis");
    // The limit also holds for values set from code: 40 characters are cut to 24.
    input->SetValue(std::string(40, 'x'));
    EXPECT_EQ(input->Value().size(), 24u);
}

TEST(SceneTests, LoadHappensAtTheEndOfTheFrameAndPersistentNodesSurvive) {
    enginetest::EngineFixture f;
    f.engine.RegisterScene("A", [](Node& root) { root.Add<Node>("OnlyInA"); });
    f.engine.RegisterScene("B", [](Node& root) { root.Add<Node>("OnlyInB"); });
    // Loads at once, unlike Scenes::Load further down, which waits for the frame to end.
    f.engine.LoadSceneNow("A");
    f.Scene().Add<Node>("Music")->SetPersistent();

    // The loader is freed by the load, so what it saw is kept outside it.
    static bool isSeenAfterRequest;
    // Static because a method of a local struct cannot use the function's automatic variables, and
    // reset because a static keeps its value when the test is repeated in one process.
    isSeenAfterRequest = false;
    struct Loader : Node {
        int iFrames = 0;
        void OnUpdate(float) override {
            // The load is asked for in the loader's first update alone, and the search that
            // follows runs in that same update, before the frame can end.
            if (iFrames++ == 0) {
                Scenes::Load("B");
                isSeenAfterRequest = Engine::Current()->Find("OnlyInA") != nullptr;
            }
        }
    };
    f.Scene().Add<Loader>("Loader");
    f.engine.Tick(0.016f);
    EXPECT_TRUE(isSeenAfterRequest) << "the old scene stays until the frame ends";
    EXPECT_EQ(f.engine.CurrentScene(), "B");
    EXPECT_EQ(f.engine.Find("OnlyInA"), nullptr);
    EXPECT_NE(f.engine.Find("OnlyInB"), nullptr);
    EXPECT_NE(f.engine.Find("Music"), nullptr);
}

TEST(RandomTests, SameSeedSameDrawsAndHalfOpenRanges) {
    RandomGenerator a(42), b(42), c(43);
    bool isDifferent = false;
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is left out, so Range(1, 7) gives 1 to 6, like a die.
        const int x = a.Range(1, 7);
        EXPECT_EQ(x, b.Range(1, 7));
        EXPECT_GE(x, 1);
        EXPECT_LT(x, 7);
        // All three generators draw once in each pass, since |= does not skip its right side. One
        // difference in 1000 draws is enough to tell the seeds apart.
        isDifferent |= x != c.Range(1, 7);
    }
    EXPECT_TRUE(isDifferent);
    // An empty range gives its lower end and does not fail.
    EXPECT_EQ(a.Range(5, 5), 5);
}

// Clip look-ups remember the clip found last; each step of this sequence must still see the
// registry as it now is (a stale clip after Clear() would be freed memory).
TEST(ResourceTests, ClipLookUpsSeeEveryRegistrationAndClear) {
    // Clips from other tests in this process could still be registered, and the unknown paths
    // below must really be unknown.
    Resources::Clear();
    Resources::RegisterClip("Sounds/step.wav", 0.25f);
    Resources::RegisterClip("Sounds/safe.wav", 1.0f);
    // The steps build on one another and must keep their order. The unknown path "Sounds/step" is
    // the beginning of a known one, so a look-up that compared less than the whole path would be
    // caught.
    const struct {
        const char* what;
        std::function<void()> change;
        const char* path;
        float fSeconds;  // < 0: unknown
    } steps[] = {
        {"a first look-up", [] {}, "Sounds/step.wav", 0.25f},
        {"the same again", [] {}, "Sounds/step.wav", 0.25f},
        {"another clip", [] {}, "Sounds/safe.wav", 1.0f},
        {"an unknown path", [] {}, "Sounds/step", -1},
        {"registered again", [] { Resources::RegisterClip("Sounds/safe.wav", 2.0f); }, "Sounds/safe.wav", 2.0f},
        {"many added around it",
         [] {
             // Enough additions to make a container grow and perhaps move its entries while
             // safe.wav is the clip found last but one.
             for (int i = 0; i < 200; ++i) Resources::RegisterClip("Sounds/n" + std::to_string(i) + ".wav", 1.0f);
         },
         "Sounds/safe.wav", 2.0f},
        {"cleared", [] { Resources::Clear(); }, "Sounds/safe.wav", -1},
        {"registered after the clear", [] { Resources::RegisterClip("Sounds/safe.wav", 3.0f); }, "Sounds/safe.wav",
         3.0f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs before the look-up, so what is remembered at that moment comes from an earlier
        // state of the registry.
        step.change();
        const AudioClipInfo* clip = Resources::Clip(step.path);
        if (step.fSeconds < 0) {
            EXPECT_EQ(clip, nullptr);
        } else {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->path, step.path);
            EXPECT_EQ(clip->fSeconds, step.fSeconds);
        }
    }
    Resources::Clear();
}

TEST(WidgetTests, GridPlacesCellsAndSpriteFramesPlayInOrder) {
    enginetest::EngineFixture f;
    auto* grid = f.Scene().Add<Grid>("grid", 100.f, 50.f, 3);
    for (int i = 1; i <= 5; ++i) grid->Add<Node>(std::to_string(i));
    // A hidden child takes up no cell. The shown ones are 1, 3, 4 and 5, so 3 moves to the second
    // cell at (100, 0) and 5 opens the second row at (0, -50).
    grid->Child("2")->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(grid->Child("3")->Position(), (Vec2{100, 0}));
    EXPECT_EQ(grid->Child("5")->Position(), (Vec2{0, -50}));

    Resources::RegisterSprite("Spin_1", {10, 10});
    // Registered before Spin_2, and also before it in plain text order. The expected frames show
    // that they are put in order by number.
    Resources::RegisterSprite("Spin_10", {10, 10});
    Resources::RegisterSprite("Spin_2", {10, 10});
    auto* s = f.Scene().Add<Sprite>("s", "Spin_1", Vec2{10, 10});
    s->PlayAnimation("Spin_", 10.0f, false);
    EXPECT_EQ(s->AnimationFrames(), (std::vector<std::string>{"Spin_1", "Spin_2", "Spin_10"}));
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s is inside the second one.
    f.Advance(0.15);
    EXPECT_EQ(s->SpriteName(), "Spin_2");
    // By 0.65 s the three frames are long over. A one-shot stays on its last frame and stops
    // animating.
    f.Advance(0.5);
    EXPECT_EQ(s->SpriteName(), "Spin_10");
    EXPECT_FALSE(s->IsAnimating());
}

TEST(WidgetTests, ASpriteThatPlaysAgainGetsTheFramesRegisteredByThen) {
    enginetest::EngineFixture f;
    Resources::RegisterSprite("Roll_1", {10, 10});
    Resources::RegisterSprite("Roll_2", {10, 10});
    Resources::RegisterSprite("Flip_1", {10, 10});
    // Starts on a frame that is not the first, so the name check in the first step shows that
    // playing sets the first frame at once.
    auto* s = f.Scene().Add<Sprite>("s", "Roll_2", Vec2{10, 10});
    struct Step {
        const char* registeredFirst;  // nullptr: none
        bool isClearedFirst;
        const char* prefix;
        std::vector<std::string> frames;
    };
    // Each step plays on the same sprite. The repeat gives a remembered frame list the chance to
    // be used, and the later steps change the registry or the prefix so that an outdated list
    // would show.
    const Step steps[] = {
        {nullptr, false, "Roll_", {"Roll_1", "Roll_2"}},
        {nullptr, false, "Roll_", {"Roll_1", "Roll_2"}},
        {"Roll_3", false, "Roll_", {"Roll_1", "Roll_2", "Roll_3"}},
        {nullptr, false, "Flip_", {"Flip_1"}},
        {nullptr, false, "Roll_", {"Roll_1", "Roll_2", "Roll_3"}},
        {"Roll_9", true, "Roll_", {"Roll_9"}},
        {nullptr, false, "Zoom_", {}},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(++i));
        // Clearing has to come before registering, or it would wipe the step's own frame.
        if (step.isClearedFirst) Resources::Clear();
        if (step.registeredFirst != nullptr) Resources::RegisterSprite(step.registeredFirst, {10, 10});
        s->PlayAnimation(step.prefix, 10.0f, false);
        EXPECT_EQ(s->AnimationFrames(), step.frames);
        // A prefix without frames leaves nothing to compare, and front() on an empty list is
        // undefined.
        if (!step.frames.empty()) {
            EXPECT_EQ(s->SpriteName(), step.frames.front());
        }
    }
    Resources::Clear();
}

TEST(WidgetTests, WithLooksSkippedALoopingSpriteAnimationHoldsItsFirstFrameAndAOneShotStillPlays) {
    Resources::RegisterSprite("Whirl_1", {10, 10});
    Resources::RegisterSprite("Whirl_2", {10, 10});
    Resources::RegisterSprite("Whirl_3", {10, 10});
    struct Row {
        bool isLoop;
        bool isLooksSkipped;
        const char* frameAfter;  // 0.15 s in, at 10 frames a second
        bool isEndAnEvent;       // the clock stops where the animation ends
    };
    // A loop has no end to report. The one-shot ends when its third frame comes up, 2 times 0.1 s
    // after the start, so its event is due at 0.2 s and not at 0.3 s.
    const Row rows[] = {
        {true, false, "Whirl_2", false},
        {true, true, "Whirl_1", false},
        {false, false, "Whirl_2", true},
        {false, true, "Whirl_2", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.isLoop ? "loop" : "one-shot") + (row.isLooksSkipped ? ", looks skipped" : ""));
        enginetest::EngineFixture f;
        f.engine.SetLooksSkipped(row.isLooksSkipped);
        auto* s = f.Scene().Add<Sprite>("s", "Whirl_3", Vec2{10, 10});
        s->PlayAnimation("Whirl_", 10.0f, row.isLoop);
        EXPECT_EQ(s->SpriteName(), "Whirl_1");
        f.Advance(0.15);
        EXPECT_EQ(s->SpriteName(), row.frameAfter);
        EXPECT_TRUE(s->IsAnimating());
        // The result is negative when nothing is due, as the loops expect.
        const double next = f.engine.NextEventTime();
        if (row.isEndAnEvent) EXPECT_NEAR(next, 0.2, 1e-4);
        else EXPECT_LT(next, 0);
    }
}

TEST(WidgetTests, AFittedLabelShrinksThenCutsBehindAnEllipsisAndStaysInItsBox) {
    enginetest::EngineFixture f;
    const std::string ellipsis = "\u2026";
    struct Row {
        std::string text;
        Label::Elide elide;
        bool isShrunk;  // set below its font size
        bool isCut;     // shortened behind the ellipsis
    };
    // The three cut rows cover an end cut, a start cut that keeps the last digits, and letters of
    // two bytes each, which a cut by bytes could split.
    const Row rows[] = {
        {"Mira", Label::Elide::End, false, false},
        {std::string(14, 'W'), Label::Elide::End, true, false},
        {std::string(30, 'W'), Label::Elide::End, true, true},
        {"abcdefghijklmnopqrstuvwxyz0123", Label::Elide::Start, true, true},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         Label::Elide::End, true, true},
    };
    constexpr float BOX = 300.0f, FONT = 40.0f, MIN_FONT = 30.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        auto* label = f.Scene().Add<Label>("name", row.text, FONT);
        label->SetBold(true);
        label->SetFitWidth(BOX, MIN_FONT, row.elide);
        const std::string& shown = label->ShownText();
        const float fSize = label->ShownFontSize();
        const ITextMetrics& metrics = f.engine.TextMetrics();
        EXPECT_LE(metrics.Measure(shown, fSize, true, 0).x, BOX);
        // The label's own measure must agree with the engine's. Checking both catches a label that
        // reports a size other than that of the text it shows.
        EXPECT_LE(label->TextSize().x, BOX);
        EXPECT_GE(fSize, MIN_FONT);
        EXPECT_EQ(fSize < FONT, row.isShrunk);
        EXPECT_EQ(shown != row.text, row.isCut);
        // Rows that were not cut end here, and their labels stay in the scene.
        if (!row.isCut) continue;
        EXPECT_EQ(fSize, MIN_FONT) << "cut only at the smallest size";
        // Whole code points kept on the side the player must see, and no more than fit.
        const bool isEnd = row.elide == Label::Elide::End;
        // Takes the ellipsis off by its length in bytes, since it is one character but more than
        // one byte in UTF-8.
        const std::string kept = isEnd ? shown.substr(0, shown.size() - ellipsis.size()) : shown.substr(ellipsis.size());
        EXPECT_EQ(isEnd ? shown.substr(kept.size()) : shown.substr(0, ellipsis.size()), ellipsis);
        EXPECT_EQ(isEnd ? row.text.substr(0, kept.size()) : row.text.substr(row.text.size() - kept.size()), kept);
        // Finds the byte where one more character would end or begin, and the loop below steps
        // over UTF-8 continuation bytes. With 10 bytes of é kept, next starts at 11, which is
        // inside a letter, and moves on to 12.
        size_t next = isEnd ? kept.size() + 1 : row.text.size() - kept.size() - 1;
        while (next < row.text.size() && (static_cast<unsigned char>(row.text[next]) & 0xC0) == 0x80) isEnd ? ++next : --next;
        const std::string longer = isEnd ? row.text.substr(0, next) + ellipsis : ellipsis + row.text.substr(next);
        EXPECT_GT(metrics.Measure(longer, fSize, true, 0).x, BOX) << "one more character would not fit";
        // What is drawn is what was fitted.
        std::vector<DrawItem> items;
        f.engine.BuildDrawList(items);
        ASSERT_FALSE(items.empty());
        // Labels of earlier rows may still be in the list. With equal depths the tree order
        // decides, so the newest label is drawn last.
        EXPECT_EQ(items.back().text, shown);
        EXPECT_EQ(items.back().fFontSize, fSize);
        label->Destroy();
        // Lets the destruction take effect before the next row adds its label.
        f.engine.Tick(0.016f);
    }
}

TEST(WidgetTests, CountingLabelEndsExactlyOnTarget) {
    enginetest::EngineFixture f;
    auto* coins = f.Scene().Add<CountingLabel>("coins");
    coins->SetValue(700);
    coins->CountTo(800, 1.0f);
    // Halfway through the count the value must lie strictly between the ends, so neither a jump to
    // the target nor a late start would pass.
    f.Advance(0.5);
    EXPECT_GT(coins->Value(), 700);
    EXPECT_LT(coins->Value(), 800);
    // At 1.1 s the count is over, and the text must read exactly 800, without overshoot or a
    // rounding error.
    f.Advance(0.6);
    EXPECT_EQ(coins->Text(), "800");
}

TEST(DrawTests, DrawOrderFollowsPanelsThenDepthThenTree) {
    enginetest::EngineFixture f;
    // Added first but given depth 10, so it has to come after B, which was added later at the
    // default depth.
    f.Scene().Add<Sprite>("top", "A", Vec2{10, 10})->SetDepth(10);
    f.Scene().Add<Sprite>("bottom", "B", Vec2{10, 10});
    Node* panel = f.Scene().Add<Node>("panel");
    panel->SetPanelDepth(5);
    // Left at the default widget depth, it is still drawn after the sprite at depth 10, because
    // its panel's depth counts first.
    panel->Add<Sprite>("inPanel", "C", Vec2{10, 10});
    f.Scene().Add<Sprite>("faded", "D", Vec2{10, 10})->SetAlpha(0.0f);
    std::vector<DrawItem> items;
    f.engine.BuildDrawList(items);
    // Four sprites were added, but the one with an alpha of 0 is left out of the list altogether.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].sprite, "B");
    EXPECT_EQ(items[1].sprite, "A");
    EXPECT_EQ(items[2].sprite, "C");
}

TEST(SceneTests, HooksRunOnlyAfterTheBuilderHasWiredTheTree) {
    enginetest::EngineFixture f;
    struct Seat : Node {
        Node* die = nullptr;
        bool isDieWiredAtCreation = false;
        // Records what the hook could see at the moment it ran. Had it run inside Add, die would
        // still have been null.
        void OnCreated() override { isDieWiredAtCreation = die != nullptr; }
    };
    Seat* seat = nullptr;
    f.engine.RegisterScene("Match", [&](Node& root) {
        seat = root.Add<Seat>("BluePlayer");
        seat->die = root.Add<Node>("Die");  // wired after the seat was added
    });
    f.engine.LoadSceneNow("Match");
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->isDieWiredAtCreation);
    EXPECT_EQ(f.engine.Find("BluePlayer"), seat);
}

TEST(InputTests, TabAndArrowsWalkTheTopNavigablePanelsButtonsAndReturnPressesTheFocusedOne) {
    enginetest::EngineFixture f;
    struct KeyProbe : Node {
        int iReturn = 0, iTab = 0;
        void OnUpdate(float) override {
            iReturn += Input::GetKeyDown(Key::Return);
            iTab += Input::GetKeyDown(Key::Tab);
        }
    };
    auto* probe = f.Scene().Add<KeyProbe>("probe");
    std::vector<std::string> taps;
    auto addButton = [&](Node* panel, const std::string& name, Vec2 at) {
        auto* button = panel->Add<Button>(name, "Btn", Vec2{100, 60});
        button->SetPosition(at.x, at.y);
        // The name is captured by value because the handler outlives this call, while taps belongs
        // to the test and is shared by the buttons.
        button->SetOnTap([&taps, name] { taps.push_back(name); });
        return button;
    };
    auto* menu = f.Scene().Add<Node>("menu");
    menu->SetPanelDepth(10);
    menu->SetKeyNavigable(true);
    // Placed out of reading order: the walk goes top row first, left to right.
    Button* bottom = addButton(menu, "bottom", {0, -200});
    Button* topRight = addButton(menu, "topRight", {200, 100});
    Button* topLeft = addButton(menu, "topLeft", {-200, 110});
    // This button and the hidden one lie between the top row and the bottom button, so a walk that
    // failed to skip them would stop there on the way down.
    addButton(menu, "disabled", {0, 0})->SetEnabled(false);
    addButton(menu, "hidden", {0, 50})->SetActive(false);
    auto press = [&](Key key) {
        f.engine.KeyDown(key);
        f.engine.Tick(0.016f);
    };
    press(Key::Return);
    EXPECT_EQ(probe->iReturn, 1) << "with nothing focused, Return is the scripts' key";
    EXPECT_TRUE(taps.empty());
    struct Step { Key key; Button* focused; };
    // The steps go round a ring of topLeft, topRight and bottom. Tab, Down and Right go forward,
    // Left and Up go back, and both directions wrap, as from bottom to topLeft with Right.
    for (Step step : {Step{Key::Tab, topLeft}, Step{Key::Tab, topRight}, Step{Key::Down, bottom},
                      Step{Key::Right, topLeft}, Step{Key::Left, bottom}, Step{Key::Up, topRight}}) {
        press(step.key);
        // Looks at the three buttons each time, so a focus left behind on the previous one fails
        // too.
        for (Button* b : {topLeft, topRight, bottom}) EXPECT_EQ(b->IsKeyFocused(), b == step.focused) << b->Name();
    }
    EXPECT_EQ(probe->iTab, 0) << "a key that moved the focus is not the scripts' too";
    press(Key::Return);
    EXPECT_EQ(taps, std::vector<std::string>{"topRight"});
    // The Return that pressed the button was used up by it, so the probe's count has not moved
    // since the first one.
    EXPECT_EQ(probe->iReturn, 1);

    // A navigable panel over it takes the keys; a plain one does not.
    auto* plain = f.Scene().Add<Node>("plain");
    // Higher than the dialog at 20 but not navigable, so it must neither take the keys nor stop
    // them from reaching the dialog.
    plain->SetPanelDepth(30);
    addButton(plain, "plainButton", {0, 0});
    auto* dialog = f.Scene().Add<Node>("dialog");
    dialog->SetPanelDepth(20);
    dialog->SetKeyNavigable(true);
    addButton(dialog, "ok", {0, 0});
    // The focus was on a button of the menu. With the dialog above, Tab goes to the dialog's own
    // first button, and Return presses that one.
    press(Key::Tab);
    press(Key::Return);
    EXPECT_EQ(taps, (std::vector<std::string>{"topRight", "ok"}));
    dialog->SetActive(false);
    menu->SetActive(false);
    press(Key::Tab);
    // A count of 1 also covers the Tab that went to the dialog: had it reached the scripts as
    // well, this would be 2.
    EXPECT_EQ(probe->iTab, 1) << "no navigable panel shown: the key is the scripts'";
}

TEST(InputTests, InputQueuedWhileInputIsDeliveredRunsInThisFrameOrAsksForTheNext) {
    // A handler queues more input: a key or text queued by a tap still has its turn in the
    // same frame (keys and text come after taps); a tap queued by any handler, or a key queued
    // by a key's handler, waits for the next frame, and the engine asks for that frame.
    enum class From { Tap, BackKey };
    enum class Queues { Tap, BackKey };
    struct Row {
        From from;
        Queues queues;
        bool isNextFrame;
    };
    const Row rows[] = {{From::Tap, Queues::Tap, true},
                        {From::Tap, Queues::BackKey, false},
                        {From::BackKey, Queues::Tap, true},
                        {From::BackKey, Queues::BackKey, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.from) << " queues " << static_cast<int>(row.queues));
        enginetest::EngineFixture f;
        int iTaps = 0, iBacks = 0;
        bool isQueued = false;
        auto queue = [&] {
            // Queues more input on the first call only. Otherwise a tap that queues a tap would go
            // on for ever and the totals would not settle at 2.
            if (std::exchange(isQueued, true)) return;
            if (row.queues == Queues::Tap) {
                f.engine.PointerDown({0, 0});
                f.engine.PointerUp({0, 0});
            } else {
                f.engine.KeyDown(Key::Back);
            }
        };
        f.Scene().Add<TapArea>("area", Vec2{200, 200}, [&] {
            ++iTaps;
            if (row.from == From::Tap) queue();
        });
        f.Scene().SetOnBack([&] {
            ++iBacks;
            if (row.from == From::BackKey) queue();
        });
        // Both branches run exactly one frame, since TapAt ticks by itself, so the counts below
        // compare like with like.
        if (row.from == From::Tap) TapAt(f.engine, {0, 0});
        else {
            f.engine.KeyDown(Key::Back);
            f.engine.Tick(0.016f);
        }
        // One handler call so far means the queued input is still waiting, and two means it ran
        // within the same frame.
        EXPECT_EQ(iTaps + iBacks, row.isNextFrame ? 1 : 2);
        EXPECT_EQ(f.engine.NeedsFrameSteps(), row.isNextFrame);
        f.engine.Tick(0.016f);
        // The total must be 2 for each row after the second frame: waiting input has run by now,
        // and input that already ran is not delivered again.
        EXPECT_EQ(iTaps + iBacks, 2);
        EXPECT_FALSE(f.engine.NeedsFrameSteps());
    }
}
