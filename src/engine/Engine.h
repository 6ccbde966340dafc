// The runtime: owns the scene tree (scene root and persistent root), runs the frame loop on
// game time, routes input, loads scenes and builds the draw list. One engine is current at a
// time; the facades (Time, Random, Input, Scenes, Audio) reach it through Engine::Current().
// No platform library here: backends plug in through IAudioOutput and ITextMetrics.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/DrawList.h"
#include "engine/EventQueue.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace engine {

class Button;
class TapArea;
class ScrollView;
class TextInput;

class Engine {
public:
    static constexpr float UI_WIDTH = 1080.0f;
    static constexpr float UI_HEIGHT = 1920.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return s_current; }

    // [SECTION] Tree
    Node& SceneRoot() { return *m_sceneRoot; }
    Node& PersistentRoot() { return *m_persistentRoot; }
    // Looks a node up by path from the scene root, then from the persistent root.
    Node* Find(std::string_view path) const;
    Node* FindDeep(std::string_view name) const;

    // [SECTION] Frame loop
    // One frame of dt seconds of game time: events, input, updates, routines and calls due,
    // tweens and animations, end-of-frame routines, destroys and scene loads.
    void Tick(float dt);
    // One frame that ends at game time `time` exactly (never before now): the headless harness
    // lands on the due time of the next event, so game time is the same however it steps.
    void TickTo(double time);
    // Game time of the next thing that must happen at an exact time (a wake, a call, the end of
    // a one-shot animation, a destroy, and with isTweenEnds a tween's end); < 0 when nothing is
    // scheduled. It may lie at or before now (a wait of 0 s runs in the next frame).
    double NextEventTime(bool isTweenEnds = true) const {
        if (listTweening.list.empty() && listAnimating.list.empty() && listDestroys.empty()) return m_scheduler.NextDueTime();
        return NextEventTimeOfAll(isTweenEnds);
    }
    // Whether something needs the next frame soon (routines waiting a frame, end-of-frame work,
    // queued events or input, a pending scene load). isLookFramesNeeded false: routines whose
    // frame wait only shapes what is drawn do not count (FrameNeed::LookOnly).
    bool NeedsFrameSteps(bool isLookFramesNeeded = true) const {
        const bool isFrameWork = isLookFramesNeeded ? m_scheduler.HasFrameWork() : m_scheduler.HasFrameWorkBeyondLooks();
        return isFrameWork || m_scheduler.HasEndOfFrameWork() || m_hasPendingScene || !m_events.IsEmpty() ||
               m_hasQueuedInput;
    }
    // Nothing is drawn (long headless runs): what only shapes the picture takes no time. A
    // once-tween without a callback is at its end at once, a looping tween or sprite animation
    // holds its first value; none of them is visited per frame. Tweens with a callback, and
    // everything else, run as ever.
    void SetLooksSkipped(bool isSkipped) { m_isLooksSkipped = isSkipped; }
    bool IsLooksSkipped() const { return m_isLooksSkipped; }

    // [SECTION] Time
    float DeltaTime() const { return m_fDeltaTime; }
    double GameTime() const { return m_fGameTime; }
    uint64_t FrameCount() const { return m_iFrame; }
    // How many seconds of game time a second of the frame loop's clock is (a replay at 2x: 2).
    // The frame loop multiplies its frame time by it; the engine itself never reads it.
    float TimeScale() const { return m_fTimeScale; }
    void SetTimeScale(float fScale) { m_fTimeScale = fScale > 0 ? fScale : 1.0f; }
    double RealTime() const;
    int64_t WallClockSeconds() const;
    // The harness pins wall-clock time to game time so runs are identical.
    void SetVirtualWallClock(bool isVirtual, int64_t epochSeconds = 1'700'000'000);
    void AdvanceVirtualWallClock(double seconds) { m_fVirtualWallOffset += seconds; }

    // [SECTION] Input (queued by the platform, delivered at the start of the next frame)
    void PointerDown(Vec2 uiPos);
    void PointerMove(Vec2 uiPos);
    void PointerUp(Vec2 uiPos);
    void KeyDown(Key key);
    void TextEntered(const std::string& utf8);
    bool IsKeyDownThisFrame(Key key) const;
    const std::string& TypedThisFrame() const { return m_typedThisFrame; }
    // The top-most enabled tap area under a point (tests and the platform's cursor).
    TapArea* HitTest(Vec2 uiPos) const;
    TextInput* FocusedInput() const { return m_focusedInput; }
    void SetFocusedInput(TextInput* input);

    // [SECTION] App state (forwarded to every shown node's hooks at once)
    void SetAppPaused(bool isPaused);
    void SetAppFocus(bool hasFocus);
    bool IsAppPaused() const { return m_isAppPaused; }

    // [SECTION] Scenes
    void RegisterScene(std::string name, std::function<void(Node&)> builder);
    bool IsSceneRegistered(std::string_view name) const;
    void LoadScene(std::string name);  // at the end of the frame
    void LoadSceneNow(const std::string& name);  // start-up only: outside a frame
    const std::string& CurrentScene() const { return m_currentScene; }
    const std::vector<std::string>& SceneHistory() const { return listSceneHistory; }
    void ClearScenes() { mapScenes.clear(); }

    // [SECTION] Services of the engine
    EventQueue& Events() { return m_events; }
    RandomGenerator& Rng() { return m_rng; }
    Scheduler& Timers() { return m_scheduler; }
    void SetAudioOutput(IAudioOutput* output);
    IAudioOutput& Audio() { return *m_audio; }
    void SetTextMetrics(const ITextMetrics* metrics);
    const ITextMetrics& TextMetrics() const { return *m_textMetrics; }

    // [SECTION] Drawing
    // Every visible sprite and label of both roots in draw order.
    void BuildDrawList(std::vector<DrawItem>& out) const;
    // Bumped whenever something visible may have changed (renderers skip unchanged frames).
    uint64_t ChangeCounter() const { return m_iChangeCounter; }
    void MarkChanged() { ++m_iChangeCounter; }

    // Internal bookkeeping used by Node.
    void RegisterShown(Node* node);
    void UnregisterShown(Node* node);
    void RegisterTweening(Node* node);
    void UnregisterTweening(Node* node);
    void RegisterAnimating(Node* node);
    void UnregisterAnimating(Node* node);
    void RequestDestroy(Node* node, float delay);
    void ForgetNode(Node* node);  // node is being freed
    uint64_t NextRoutineId() { return m_iNextRoutineId++; }

private:
    struct PointerEvent { enum class Kind { Down, Move, Up } kind; Vec2 pos; };
    void RunFrame(bool isExactTime);  // the frame body, once the clock has moved
    double NextEventTimeOfAll(bool isTweenEnds) const;
    void DeliverInput();
    void DeliverPointer(const PointerEvent& e);
    void RunUpdates(float dt);
    void AdvanceTweensAndAnimations(float dt);
    void CarryOutDestroys(double fSlack);
    void CarryOutSceneLoad();
    void DestroyNode(Node* node);
    // One of the visiting lists below: its nodes in registration order, and the null slots
    // left by nodes that left it since the last compaction.
    struct NodeList {
        std::vector<Node*> list;
        size_t iHoles = 0;
    };
    void Register(NodeList& nodes, int Node::*slot, Node* node);
    void Unregister(NodeList& nodes, int Node::*slot, Node* node);
    void Compact(NodeList& nodes, int Node::*slot);
    void CollectDraw(const Node& node, DrawContext ctx, int panelDepth, std::vector<std::pair<std::pair<int, int>, size_t>>& order,
                     std::vector<DrawItem>& items) const;
    void CollectTapAreas(const Node& node, bool hasClip, Rect clip, int panelDepth,
                         std::vector<std::tuple<int, int, size_t, TapArea*>>& out, size_t& counter) const;
    // The top-most shown node with a back handler, or nullptr.
    Node* BackKeyTaker() const;
    // Tab, an arrow or Return for the key focus; false when no key-navigable node is shown with
    // an enabled button (or on Return, when none has the focus): the key then goes to scripts.
    bool NavigateButtons(Key key);
    ScrollView* ScrollViewUnder(Vec2 uiPos) const;

    static inline Engine* s_current = nullptr;
    Engine* m_previous = nullptr;

    std::unique_ptr<Node> m_root;  // holds the two roots below
    Node* m_sceneRoot = nullptr;
    Node* m_persistentRoot = nullptr;

    float m_fDeltaTime = 0;
    double m_fGameTime = 0;
    uint64_t m_iFrame = 0;
    bool m_isInFrame = false;
    std::chrono::steady_clock::time_point m_start;
    bool m_isVirtualWall = false;
    int64_t m_iVirtualEpoch = 0;
    double m_fVirtualWallOffset = 0;

    NodeList listShown;  // update list; null slots are compacted after each frame
    // Registration order, so that tween and animation callbacks of one frame always run in
    // the same order; freed slots are null until compacted after the frame.
    NodeList listTweening;
    NodeList listAnimating;
    std::vector<std::pair<double, Node*>> listDestroys;  // (due game time, node)

    Scheduler m_scheduler;
    EventQueue m_events;
    RandomGenerator m_rng;
    uint64_t m_iNextRoutineId = 1;

    std::vector<PointerEvent> listPointer;
    std::vector<Key> listKeysQueued;
    std::vector<std::string> listTextQueued;
    bool m_hasQueuedInput = false;  // one of the three lists above holds something
    void QueuePointer(const PointerEvent& e);
    uint32_t m_iKeysThisFrame = 0;  // one bit a Key that went down this frame
    static uint32_t KeyBit(Key key) { return 1u << static_cast<unsigned>(key); }
    std::string m_typedThisFrame;  // text no focused input took, for this frame's scripts
    TapArea* m_pressed = nullptr;
    ScrollView* m_dragView = nullptr;
    Vec2 m_pressPos;
    Vec2 m_lastPointer;
    bool m_isDragging = false;
    TextInput* m_focusedInput = nullptr;
    Button* m_keyFocus = nullptr;  // compared only, never followed, until found among the shown
    bool m_isAppPaused = false;
    bool m_isLooksSkipped = false;
    float m_fTimeScale = 1.0f;

    std::map<std::string, std::function<void(Node&)>, std::less<>> mapScenes;
    std::string m_pendingScene;
    bool m_hasPendingScene = false;
    std::string m_currentScene;
    std::vector<std::string> listSceneHistory;

    std::unique_ptr<IAudioOutput> m_nullAudio;
    IAudioOutput* m_audio = nullptr;
    std::unique_ptr<ITextMetrics> m_defaultMetrics;
    const ITextMetrics* m_textMetrics = nullptr;
    uint64_t m_iChangeCounter = 0;
};

}  // namespace engine
