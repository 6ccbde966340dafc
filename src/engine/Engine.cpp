/*
 * Runs one frame at a time over a tree of nodes split into a scene root and a persistent root.
 * Tick and TickTo move the game clock and share RunFrame, which drains events and queued input,
 * updates shown nodes, runs scheduled work, advances tweens and animations, and only then destroys
 * nodes and swaps scenes. Nodes sit in three visiting lists; a node that leaves one blanks its
 * slot, and the gaps are closed at the end of the frame. Hit testing and drawing both rank nodes
 * by panel depth, node depth and tree order.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/TapArea.h"
#include "engine/TextInput.h"
#include "engine/Time.h"

namespace engine {

namespace {

constexpr float DRAG_THRESHOLD = 24.0f;  // UI units a press may move and still be a tap

class NullAudioOutput final : public IAudioOutput {
public:
    int CreateSource() override { return m_iNext++; }
    void Play(int, const std::string&, bool, float) override {}
    void PlayOneShot(int, const std::string&, float) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void SetPaused(bool) override {}

private:
    int m_iNext = 0;
};

// Widths of DejaVu Sans, roughly: good enough for layout without a font.
class ApproximateTextMetrics final : public ITextMetrics {
public:
    // Ten characters at size 36 that are not bold measure 10 * 36 * 0.56 = 201.6 wide and 43.2
    // high. With a maxWidth of 100 they take ceil(2.016) = 3 lines, so the result is 100 by 129.6.
    // Breaks between words are not considered.
    Vec2 Measure(const std::string& text, float fontSize, bool isBold, float maxWidth) const override {
        int chars = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++chars;
        const float width = static_cast<float>(chars) * fontSize * (isBold ? 0.62f : 0.56f);
        if (maxWidth <= 0 || width <= maxWidth) return {width, fontSize * 1.2f};
        const float lines = std::ceil(width / maxWidth);
        return {maxWidth, fontSize * 1.2f * lines};
    }
};

}  // namespace

Engine::Engine() : m_start(std::chrono::steady_clock::now()) {
    m_previous = s_current;
    s_current = this;
    m_root = std::make_unique<Node>("");
    m_root->m_isInScene = true;
    m_root->m_engine = this;
    m_root->m_isCreated = true;
    m_root->m_isShown = true;
    m_sceneRoot = m_root->Add<Node>("Scene");
    m_persistentRoot = m_root->Add<Node>("Persistent");
    m_nullAudio = std::make_unique<NullAudioOutput>();
    m_audio = m_nullAudio.get();
    m_defaultMetrics = std::make_unique<ApproximateTextMetrics>();
    m_textMetrics = m_defaultMetrics.get();
}

Engine::~Engine() {
    // Tear the tree down while this engine is still current so nodes can unregister.
    s_current = this;
    for (Node* root : {m_sceneRoot, m_persistentRoot}) {
        while (root->ChildCount() > 0) DestroyNode(root->ChildAt(root->ChildCount() - 1));
    }
    m_root.reset();
    s_current = m_previous;
}

Node* Engine::Find(std::string_view path) const {
    if (Node* n = m_sceneRoot->Find(path); n != nullptr && n != m_sceneRoot) return n;
    if (Node* n = m_persistentRoot->Find(path); n != nullptr && n != m_persistentRoot) return n;
    return nullptr;
}

Node* Engine::FindDeep(std::string_view name) const {
    if (Node* n = m_sceneRoot->FindDeep(name)) return n;
    return m_persistentRoot->FindDeep(name);
}

// [SECTION] Frame loop

void Engine::Tick(float dt) {
    m_fDeltaTime = std::max(0.0f, dt);
    m_fGameTime += m_fDeltaTime;
    RunFrame(false);
}

// The target is assigned to the clock rather than added as a float step, so no rounding builds up
// and a due time is hit exactly. A time in the past gives a frame of zero length: at game time
// 3.0, TickTo(2.5) stays at 3.0 with a delta of 0.
void Engine::TickTo(double time) {
    const double to = std::max(time, m_fGameTime);
    m_fDeltaTime = static_cast<float>(to - m_fGameTime);
    m_fGameTime = to;
    RunFrame(true);
}

void Engine::RunFrame(bool isExactTime) {
    s_current = this;
    m_isInFrame = true;
    ++m_iFrame;
    m_scheduler.SetCurrentFrame(m_iFrame);

    if (!m_events.IsEmpty()) m_events.Drain();
    if (m_hasQueuedInput) DeliverInput();
    RunUpdates(m_fDeltaTime);
    m_scheduler.RunNextFrame(m_iFrame);
    // On an exact clock a due time is reached exactly; frame lengths added up may fall a hair short.
    const double fSlack = isExactTime ? 0.0 : Scheduler::DUE_SLACK;
    m_scheduler.RunDue(m_fGameTime, m_iFrame, fSlack);
    if (!listTweening.list.empty() || !listAnimating.list.empty()) AdvanceTweensAndAnimations(m_fDeltaTime);
    m_scheduler.RunEndOfFrame();
    // Destroys wait until updates, routines and tweens are through, and a scene load comes after
    // them, so nodes due for removal or replaced by a new scene do not vanish under those steps.
    if (!listDestroys.empty()) CarryOutDestroys(fSlack);
    if (m_hasPendingScene) CarryOutSceneLoad();

    // Slots may move only here, with no loop over the lists running; the loops above rely on an
    // index naming the same node throughout the frame.
    Compact(listShown, &Node::m_iUpdateSlot);
    Compact(listTweening, &Node::m_iTweenSlot);
    Compact(listAnimating, &Node::m_iAnimSlot);
    m_iKeysThisFrame = 0;
    Input::s_iKeysThisFrame = 0;
    m_typedThisFrame.clear();
    m_isInFrame = false;
    MarkChanged();
}

void Engine::RunUpdates(float dt) {
    std::vector<Node*>& shown = listShown.list;
    const size_t count = shown.size();  // nodes shown during updates start next frame
    for (size_t i = 0; i < count; ++i) {
        Node* node = shown[i];
        if (node == nullptr || !node->m_isShown) continue;
        if (!node->m_isStarted) {
            node->m_isStarted = true;
            node->OnStarted();
            // OnStarted may hide or free the node, which blanks its slot. The slot is compared
            // first so that a freed node is not read. A node hidden and shown again inside the
            // hook has a new slot past count and gets its first update next frame.
            if (shown[i] != node || !node->m_isShown) continue;
        }
        node->OnUpdate(dt);
        if (node->m_isUpdateFree && shown[i] == node) Unregister(listShown, &Node::m_iUpdateSlot, node);
    }
}

void Engine::AdvanceTweensAndAnimations(float dt) {
    // Callbacks may free or hide nodes and start new tweens; those started now advance from
    // the next frame on.
    std::vector<Node*>& tweening = listTweening.list;
    const size_t count = tweening.size();
    for (size_t i = 0; i < count; ++i) {
        Node* node = tweening[i];
        if (node == nullptr || node->IsPausedInHierarchy()) continue;
        node->AdvanceTweens(dt);
        if (tweening[i] == node && !node->IsTweening()) UnregisterTweening(node);
    }
    std::vector<Node*>& animating = listAnimating.list;
    const size_t animated = animating.size();
    for (size_t i = 0; i < animated; ++i) {
        Node* node = animating[i];
        if (node != nullptr && !node->IsPausedInHierarchy()) node->OnAnimate(dt);
    }
}

double Engine::NextEventTimeOfAll(bool isTweenEnds) const {
    double next = -1.0;
    auto consider = [&next](double t) {
        if (next < 0 || t < next) next = t;
    };
    if (const double due = m_scheduler.NextDueTime(); due >= 0) consider(due);
    if (isTweenEnds) {
        for (Node* node : listTweening.list)
            if (node != nullptr && node->m_iOnceMask != 0 && !node->IsPausedInHierarchy())
                consider(m_fGameTime + node->SecondsToNextTweenEnd());
    }
    for (Node* node : listAnimating.list) {
        if (node == nullptr || node->IsPausedInHierarchy()) continue;
        if (const double s = node->SecondsToNextAnimationStep(); s >= 0) consider(m_fGameTime + s);
    }
    for (const auto& [when, node] : listDestroys) consider(when);
    return next;
}

// [SECTION] Time

double Engine::RealTime() const {
    if (m_isVirtualWall) return m_fGameTime + m_fVirtualWallOffset;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

int64_t Engine::WallClockSeconds() const {
    // Floor drops the started second: epoch 1'700'000'000 with 12.7 s of game time and no offset
    // gives 1'700'000'012.
    if (m_isVirtualWall) return m_iVirtualEpoch + static_cast<int64_t>(std::floor(m_fGameTime + m_fVirtualWallOffset));
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Engine::SetVirtualWallClock(bool isVirtual, int64_t epochSeconds) {
    m_isVirtualWall = isVirtual;
    m_iVirtualEpoch = epochSeconds;
}

// [SECTION] Input

void Engine::PointerDown(Vec2 p) { QueuePointer({PointerEvent::Kind::Down, p}); }
void Engine::PointerMove(Vec2 p) { QueuePointer({PointerEvent::Kind::Move, p}); }
void Engine::PointerUp(Vec2 p) { QueuePointer({PointerEvent::Kind::Up, p}); }
void Engine::QueuePointer(const PointerEvent& e) {
    listPointer.push_back(e);
    m_hasQueuedInput = true;
}
void Engine::KeyDown(Key key) {
    listKeysQueued.push_back(key);
    m_hasQueuedInput = true;
}
void Engine::TextEntered(const std::string& utf8) {
    listTextQueued.push_back(utf8);
    m_hasQueuedInput = true;
}
bool Engine::IsKeyDownThisFrame(Key key) const { return (m_iKeysThisFrame & KeyBit(key)) != 0; }

// The field changes before the old input is told, so whatever Unfocus runs already sees the new
// focus. Focusing the same input again tells nobody.
void Engine::SetFocusedInput(TextInput* input) {
    TextInput* previous = m_focusedInput;
    m_focusedInput = input;
    if (previous != nullptr && previous != input) previous->Unfocus();
}

// Pointer events go first, so a tap that moves the focus decides where the text and keys of the
// same frame go. Each list is swapped out before its handlers run, because they may queue input,
// which would otherwise grow the vector being walked.
void Engine::DeliverInput() {
    if (listPointer.empty() && listTextQueued.empty() && listKeysQueued.empty()) return;
    std::vector<PointerEvent> pointer;
    pointer.swap(listPointer);
    for (const PointerEvent& e : pointer) DeliverPointer(e);

    std::vector<std::string> text;
    text.swap(listTextQueued);
    for (const std::string& t : text) {
        if (m_focusedInput) {
            m_focusedInput->Type(t);
        } else {
            m_typedThisFrame += t;
        }
    }

    std::vector<Key> keys;
    keys.swap(listKeysQueued);
    for (Key key : keys) {
        if (m_focusedInput == nullptr && NavigateButtons(key)) continue;
        if (key == Key::Back) {
            if (Node* taker = BackKeyTaker()) {
                std::function<void()> onBack = taker->_OnBack;  // the handler may free its node
                onBack();
                continue;
            }
        }
        // An overlay (an ad, an alert) is modal: the die under it does not roll.
        if (key == Key::Space && BackKeyTaker() != nullptr) continue;
        m_iKeysThisFrame |= KeyBit(key);
        Input::s_iKeysThisFrame = m_iKeysThisFrame;
        if (m_focusedInput == nullptr) continue;
        if (key == Key::Backspace) m_focusedInput->Backspace();
        if (key == Key::Return) m_focusedInput->Submit();
    }
    // Input queued by the handlers above, after its list was taken, waits for the next frame.
    m_hasQueuedInput = !listPointer.empty() || !listTextQueued.empty() || !listKeysQueued.empty();
}

void Engine::DeliverPointer(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            m_pressed = HitTest(e.pos);
            m_dragView = ScrollViewUnder(e.pos);
            m_pressPos = m_lastPointer = e.pos;
            m_isDragging = false;
            if (m_pressed) m_pressed->OnPressChanged(true);
            break;
        case PointerEvent::Kind::Move:
            // Only a press over a scroll view turns into a drag. Pressed at (100,100), a move to
            // (100,120) is 20 units and stays a tap; the next to (100,130) is 30, cancels the
            // press and drags the view by the last 10 units, measured from the previous pointer
            // position.
            if (m_dragView && !m_isDragging && (e.pos - m_pressPos).Length() > DRAG_THRESHOLD) {
                m_isDragging = true;
                if (m_pressed) m_pressed->OnPressChanged(false);
                m_pressed = nullptr;
            }
            if (m_isDragging && m_dragView) m_dragView->Drag(e.pos - m_lastPointer);
            m_lastPointer = e.pos;
            break;
        case PointerEvent::Kind::Up: {
            TapArea* pressed = std::exchange(m_pressed, nullptr);
            m_dragView = nullptr;
            m_isDragging = false;
            // No area is pressed after a drag or a press on empty space; either one takes the
            // focus from the text input.
            if (pressed == nullptr) {
                SetFocusedInput(nullptr);
                break;
            }
            pressed->OnPressChanged(false);
            // A tap needs the release over the same area as the press. The test also keeps Tap
            // from running when OnPressChanged left the area hidden or disabled, as HitTest then
            // returns something else.
            if (HitTest(e.pos) != pressed) break;
            if (m_focusedInput != nullptr && static_cast<TapArea*>(m_focusedInput) != pressed) SetFocusedInput(nullptr);
            pressed->Tap();
            break;
        }
    }
}

// A panel sets the panel depth for its whole subtree until a nested panel replaces it; depths are
// not added up. The counter grows with each shown node, so later nodes take precedence when panel
// and depth are equal.
void Engine::CollectTapAreas(const Node& node, bool hasClip, Rect clip, int panelDepth,
                             std::vector<std::tuple<int, int, size_t, TapArea*>>& out, size_t& counter) const {
    if (!node.m_isShown) return;
    const int panel = node.IsPanel() ? node.PanelDepth() : panelDepth;
    if (const auto* area = node.m_isTapArea ? static_cast<const TapArea*>(&node) : nullptr;
        area != nullptr && area->IsEnabled()) {
        out.emplace_back(panel, node.Depth(), counter, const_cast<TapArea*>(area));
        if (hasClip) {
            // Areas outside the clip cannot be hit; record the clip through a sentinel check.
            const Vec2 c = area->WorldPosition();
            if (!clip.Contains(c)) out.pop_back();
        }
    }
    ++counter;
    Rect local;
    // The clip is taken after the node's own area was collected, so it limits the children and not
    // the node. Two opposite corners are mapped and sorted with min and max, since a negative
    // scale swaps them. Nested clips intersect.
    if (node.ClipRect(local)) {
        const Affine w = node.WorldTransform();
        const Vec2 a = w.Apply({local.fMinX, local.fMinY}), b = w.Apply({local.fMaxX, local.fMaxY});
        const Rect world{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        clip = hasClip ? clip.Intersect(world) : world;
        hasClip = true;
    }
    for (const auto& c : node.Children()) CollectTapAreas(*c, hasClip, clip, panel, out, counter);
}

// Uses the same ranking as HitTest: tuples compare panel depth first, then node depth, then
// visiting order, so (2, 0, 5) beats (1, 9, 8). The persistent root is visited last and so wins
// when both depths are equal.
Node* Engine::BackKeyTaker() const {
    Node* best = nullptr;
    std::tuple<int, int, size_t> bestKey{};
    size_t counter = 0;
    std::function<void(const Node&, int)> visit = [&](const Node& node, int panelDepth) {
        if (!node.m_isShown) return;
        const int panel = node.IsPanel() ? node.PanelDepth() : panelDepth;
        const std::tuple<int, int, size_t> key{panel, node.Depth(), counter++};
        if (node._OnBack && !node.IsDestroyPending() && (best == nullptr || key > bestKey)) {
            best = const_cast<Node*>(&node);
            bestKey = key;
        }
        for (const auto& child : node.Children()) visit(*child, panel);
    };
    visit(*m_sceneRoot, 0);
    visit(*m_persistentRoot, 0);
    return best;
}

TapArea* Engine::HitTest(Vec2 uiPos) const {
    std::vector<std::tuple<int, int, size_t, TapArea*>> areas;
    size_t counter = 0;
    CollectTapAreas(*m_sceneRoot, false, {}, 0, areas, counter);
    CollectTapAreas(*m_persistentRoot, false, {}, 0, areas, counter);
    TapArea* best = nullptr;
    std::tuple<int, int, size_t> bestKey{};
    for (const auto& [panel, depth, order, area] : areas) {
        if (!area->Contains(uiPos)) continue;
        const std::tuple<int, int, size_t> key{panel, depth, order};
        if (best == nullptr || key > bestKey) {
            best = area;
            bestKey = key;
        }
    }
    return best;
}

ScrollView* Engine::ScrollViewUnder(Vec2 uiPos) const {
    // Only shown views can take a drag, and nothing under a node that is not shown is shown.
    std::vector<ScrollView*> views;
    std::function<void(const Node&)> collect = [&](const Node& node) {
        for (const auto& child : node.Children()) {
            if (!child->m_isShown) continue;
            if (auto* view = dynamic_cast<ScrollView*>(child.get())) views.push_back(view);
            collect(*child);
        }
    };
    collect(*m_sceneRoot);
    collect(*m_persistentRoot);
    // Searched from the back, so a view nested in another is found before the one around it, and
    // the persistent tree before the scene.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->ContainsPoint(uiPos)) return *it;
    return nullptr;
}

// [SECTION] App state

void Engine::SetAppPaused(bool isPaused) {
    m_isAppPaused = isPaused;
    m_audio->SetPaused(isPaused);
    m_sceneRoot->BroadcastAppState(true, isPaused);
    m_persistentRoot->BroadcastAppState(true, isPaused);
}

void Engine::SetAppFocus(bool hasFocus) {
    m_sceneRoot->BroadcastAppState(false, hasFocus);
    m_persistentRoot->BroadcastAppState(false, hasFocus);
}

// [SECTION] Scenes

void Engine::RegisterScene(std::string name, std::function<void(Node&)> builder) {
    mapScenes[std::move(name)] = std::move(builder);
}

bool Engine::IsSceneRegistered(std::string_view name) const { return mapScenes.find(name) != mapScenes.end(); }

// Only the name is kept, so of several requests before the load the last one wins; the old tree
// stays until CarryOutSceneLoad at the end of the frame.
void Engine::LoadScene(std::string name) {
    m_pendingScene = std::move(name);
    m_hasPendingScene = true;
    if (!m_isInFrame) return;
}

void Engine::LoadSceneNow(const std::string& name) {
    m_pendingScene = name;
    m_hasPendingScene = true;
    CarryOutSceneLoad();
}

void Engine::CarryOutSceneLoad() {
    if (!m_hasPendingScene) return;
    // Cleared before the builder runs, so a scene requested by a destroy hook or by the builder
    // stays pending and loads in a later call.
    m_hasPendingScene = false;
    const std::string name = std::move(m_pendingScene);
    auto it = mapScenes.find(name);
    if (it == mapScenes.end()) {
        LogError("unknown scene '" + name + "'");
        return;
    }
    while (m_sceneRoot->ChildCount() > 0) DestroyNode(m_sceneRoot->ChildAt(m_sceneRoot->ChildCount() - 1));
    m_pressed = nullptr;
    m_dragView = nullptr;
    m_currentScene = name;
    listSceneHistory.push_back(name);
    auto builder = it->second;  // a builder may register scenes itself
    // The builder works on a tree outside the scene, so that no hook runs before it has set
    // every field and reference; the whole tree then enters the scene at once.
    Node staging("Scene");
    builder(staging);
    while (staging.ChildCount() > 0) {
        std::unique_ptr<Node> child = staging.ChildAt(0)->Detach();
        m_sceneRoot->AddChild(std::move(child));
    }
}

// [SECTION] Destruction and bookkeeping

void Engine::RequestDestroy(Node* node, float delay) {
    // A negative delay counts as 0. Requested at game time 10 with a delay of 0.5, the node is due
    // at 10.5; with 0 it goes at the next CarryOutDestroys.
    listDestroys.emplace_back(m_fGameTime + std::max(0.0f, delay), node);
}

void Engine::CarryOutDestroys(double fSlack) {
    // Destroying may free other pending nodes (children); ForgetNode drops those entries.
    for (;;) {
        // The search starts over after each destroy, because hooks can add entries and ForgetNode
        // can remove them, which invalidates iterators. Due entries go in the order they were
        // requested, not by time.
        auto it = std::find_if(listDestroys.begin(), listDestroys.end(),
                               [this, fSlack](const auto& e) { return e.first <= m_fGameTime + fSlack; });
        if (it == listDestroys.end()) break;
        Node* node = it->second;
        listDestroys.erase(it);
        DestroyNode(node);
    }
}

void Engine::DestroyNode(Node* node) {
    if (node == nullptr || node == m_sceneRoot || node == m_persistentRoot || node == m_root.get()) return;
    const bool isFirstDestroy = !node->m_isDestroyed;
    const uint64_t edits = Node::s_iTreeEdits;
    node->RunDestroyHooks();
    if (node->Parent() == nullptr) return;
    // DetachHidden is used only when this was the node's first destroy and the hooks left the tree
    // edit count as it was; otherwise the tree may differ from the one the hooks started on, and
    // the plain Detach is used.
    const bool isTreeAsHooked = isFirstDestroy && Node::s_iTreeEdits == edits;
    std::unique_ptr<Node> owned = isTreeAsHooked ? node->DetachHidden() : node->Detach();
    owned.reset();
}

// Has to run before the node's memory goes: it blanks the node's list slots, drops all its pending
// destroys, and clears the press, drag and focus pointers that name it.
void Engine::ForgetNode(Node* node) {
    Unregister(listShown, &Node::m_iUpdateSlot, node);
    UnregisterTweening(node);
    UnregisterAnimating(node);
    listDestroys.erase(std::remove_if(listDestroys.begin(), listDestroys.end(),
                                      [node](const auto& e) { return e.second == node; }),
                       listDestroys.end());
    if (m_pressed == node) m_pressed = nullptr;
    if (m_dragView == node) m_dragView = nullptr;
    if (m_focusedInput == node) m_focusedInput = nullptr;
}

void Engine::RegisterShown(Node* node) {
    if (node->m_isStarted && node->m_isUpdateFree) return;  // nothing to do per frame
    Register(listShown, &Node::m_iUpdateSlot, node);
}

void Engine::UnregisterShown(Node* node) {
    Unregister(listShown, &Node::m_iUpdateSlot, node);
    UnregisterTweening(node);
    UnregisterAnimating(node);
    if (m_pressed == node) m_pressed = nullptr;
}

void Engine::Register(NodeList& nodes, int Node::*slot, Node* node) {
    if (node->*slot >= 0) return;
    node->*slot = static_cast<int>(nodes.list.size());
    nodes.list.push_back(node);
}

// The slot is blanked, not erased, so indexes in a running loop stay valid. For a node that is not
// listed the list stays as it is.
void Engine::Unregister(NodeList& nodes, int Node::*slot, Node* node) {
    const int at = node->*slot;
    std::vector<Node*>& list = nodes.list;
    if (at >= 0 && static_cast<size_t>(at) < list.size() && list[static_cast<size_t>(at)] == node) {
        list[static_cast<size_t>(at)] = nullptr;
        ++nodes.iHoles;
    }
    node->*slot = -1;
}

// A hole count above 0 guarantees a null entry, which ends the search below within the list. For
// [A, null, B, null, C], kept stops at 1, B moves to slot 1 and C to slot 2, and the list is cut
// to length 3; each moved node's stored slot is rewritten with it.
void Engine::Compact(NodeList& nodes, int Node::*slot) {
    if (nodes.iHoles == 0) return;
    nodes.iHoles = 0;
    // Nodes before the first hole keep their slots; the rest move up, in order.
    std::vector<Node*>& list = nodes.list;
    size_t kept = 0;
    while (list[kept] != nullptr) ++kept;
    for (size_t i = kept; i < list.size(); ++i) {
        if (Node* node = list[i]) {
            node->*slot = static_cast<int>(kept);
            list[kept++] = node;
        }
    }
    list.resize(kept);
}

void Engine::RegisterTweening(Node* node) { Register(listTweening, &Node::m_iTweenSlot, node); }
void Engine::UnregisterTweening(Node* node) { Unregister(listTweening, &Node::m_iTweenSlot, node); }
void Engine::RegisterAnimating(Node* node) { Register(listAnimating, &Node::m_iAnimSlot, node); }
void Engine::UnregisterAnimating(Node* node) { Unregister(listAnimating, &Node::m_iAnimSlot, node); }

void Engine::SetAudioOutput(IAudioOutput* output) { m_audio = output ? output : m_nullAudio.get(); }
void Engine::SetTextMetrics(const ITextMetrics* metrics) {
    m_textMetrics = metrics ? metrics : m_defaultMetrics.get();
}

// [SECTION] Drawing

void Engine::CollectDraw(const Node& node, DrawContext ctx, int panelDepth,
                         std::vector<std::pair<std::pair<int, int>, size_t>>& order,
                         std::vector<DrawItem>& items) const {
    if (!node.ActiveSelf()) return;
    ctx.transform = ctx.transform * node.LocalTransform();
    ctx.fAlpha *= node.Alpha();
    // A node this faint is dropped with its whole subtree, as alpha multiplies downwards: 0.04
    // under 0.04 gives 0.0016 and is cut.
    if (ctx.fAlpha <= 0.002f) return;
    const int panel = node.IsPanel() ? node.PanelDepth() : panelDepth;
    const size_t before = items.size();
    ctx.items = &items;
    node.CollectDraw(ctx);
    for (size_t i = before; i < items.size(); ++i) order.push_back({{panel, node.Depth()}, i});
    Rect local;
    if (node.ClipRect(local)) {
        const Vec2 a = ctx.transform.Apply({local.fMinX, local.fMinY});
        const Vec2 b = ctx.transform.Apply({local.fMaxX, local.fMaxY});
        const Rect world{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The context is a copy for this call, so the clip reaches the children but not the
        // siblings; the node's own items were collected before it was set.
        ctx.clip = ctx.hasClip ? ctx.clip.Intersect(world) : world;
        ctx.hasClip = true;
    }
    for (const auto& c : node.Children()) CollectDraw(*c, ctx, panel, order, items);
}

void Engine::BuildDrawList(std::vector<DrawItem>& out) const {
    std::vector<DrawItem> items;
    std::vector<std::pair<std::pair<int, int>, size_t>> order;
    DrawContext ctx;
    CollectDraw(*m_sceneRoot, ctx, 0, order, items);
    CollectDraw(*m_persistentRoot, ctx, 0, order, items);
    // Ascending order draws higher panels later, on top. Equal keys have to keep the order of the
    // tree walk, with the persistent root after the scene, which needs a stable sort.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    out.reserve(items.size());
    // Each index occurs once in the order, so the items can be moved out instead of copied.
    for (const auto& [key, index] : order) out.push_back(std::move(items[index]));
}

// [SECTION] Facades

float Time::DeltaTime() { return Engine::Current() ? Engine::Current()->DeltaTime() : 0.0f; }
double Time::GameTime() { return Engine::Current() ? Engine::Current()->GameTime() : 0.0; }
double Time::RealTime() { return Engine::Current() ? Engine::Current()->RealTime() : 0.0; }
int64_t Time::WallClockSeconds() { return Engine::Current() ? Engine::Current()->WallClockSeconds() : 0; }
uint64_t Time::FrameCount() { return Engine::Current() ? Engine::Current()->FrameCount() : 0; }


// A reference is returned, so the empty string has to outlive the call and is static.
const std::string& Input::TypedText() {
    static const std::string none;
    return Engine::Current() ? Engine::Current()->TypedThisFrame() : none;
}

}  // namespace engine
