// The scene-tree node: name, parent, owned children, transform, activity, tint and depth,
// lifecycle hooks, routines, named calls and tweens. Every widget and every script is a Node.
// Depends only on the engine; never on a platform library.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

namespace engine {

class Engine;
struct DrawContext;

enum class KeepWorld { No, Yes };

// Whether a node waits while an ancestor is paused (Inherit) or runs on regardless (Always:
// the panel that paused the screen under it).
enum class PauseMode { Inherit, Always };

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Nodes take their memory from a per-thread store of freed nodes' memory (see Node.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    // [SECTION] Hierarchy
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    Node* Parent() const { return m_parent; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return m_children; }
    size_t ChildCount() const { return m_children.size(); }
    Node* ChildAt(size_t index) const { return index < m_children.size() ? m_children[index].get() : nullptr; }

    // Constructs a T(args...) as the last child, names it and returns it (owned by this node).
    template <class T = Node, class... Args>
    T* Add(std::string name, Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        child->SetName(std::move(name));
        T* raw = child.get();
        AddChild(std::move(child));
        return raw;
    }
    // Takes ownership; the child enters the scene (and gets its hooks) if this node is in it.
    template <class T>
    T* AddChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        AdoptChild(std::unique_ptr<Node>(std::move(child)), m_children.size());
        return raw;
    }
    // Removes this node from its parent and hands it to the caller (its hooks see it leave).
    std::unique_ptr<Node> Detach();
    // Re-parents this node; KeepWorld::Yes keeps its world position, scale and rotation.
    void SetParent(Node* newParent, KeepWorld keep = KeepWorld::No);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);

    Node* Child(std::string_view name) const;              // direct child by name
    Node* Find(std::string_view path) const;               // "a/b/c", each step a direct child
    Node* FindDeep(std::string_view name) const;           // first descendant by name, depth first
    std::string Path() const;                              // names from the root, '/'-separated
    bool IsAncestorOf(const Node* other) const;
    template <class T> T* FindAs(std::string_view path) const { return dynamic_cast<T*>(Find(path)); }
    template <class T> T* FindDeepAs(std::string_view name) const { return dynamic_cast<T*>(FindDeep(name)); }
    // First descendant (depth first, this node excluded) of type T.
    template <class T> T* FindFirst() const {
        for (const auto& c : m_children) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
            if (auto* t = c->FindFirst<T>()) return t;
        }
        return nullptr;
    }
    template <class T> void FindAll(std::vector<T*>& out) const {
        for (const auto& c : m_children) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            c->FindAll<T>(out);
        }
    }

    // [SECTION] Transform (local to the parent; rotation in degrees, counter-clockwise)
    // A running tween's current value is worked out when it is read (see SettleTween).
    Vec2 Position() const { Settle(TweenKind::Position); return m_position; }
    void SetPosition(Vec2 p) { m_position = p; Unstale(TweenKind::Position); }
    void SetPosition(float x, float y) { SetPosition(Vec2{x, y}); }
    Vec2 Scale() const { Settle(TweenKind::Scale); return m_scale; }
    void SetScale(Vec2 s) { m_scale = s; Unstale(TweenKind::Scale); }
    void SetScale(float s) { SetScale(Vec2{s, s}); }
    float Rotation() const { return m_fRotation; }
    void SetRotation(float degrees) { m_fRotation = degrees; }
    Affine LocalTransform() const { return Affine::Compose(Position(), m_fRotation, Scale()); }
    Affine WorldTransform() const;
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    Vec2 WorldToLocal(Vec2 world) const;  // into this node's own space

    // [SECTION] Activity and scene membership
    void SetActive(bool isActive);
    bool ActiveSelf() const { return m_isActiveSelf; }
    bool ActiveInHierarchy() const;
    bool IsInScene() const { return m_isInScene; }
    // Moves the node under the engine's persistent root so that it survives scene loads.
    void SetPersistent();

    // [SECTION] Appearance: alpha and tint multiply down the tree; depth orders drawing.
    float Alpha() const { Settle(TweenKind::Alpha); return m_fAlpha; }
    void SetAlpha(float alpha) { m_fAlpha = alpha; Unstale(TweenKind::Alpha); }
    float WorldAlpha() const;
    Color Tint() const { Settle(TweenKind::Color); return m_tint; }
    void SetTint(Color c) { m_tint = c; Unstale(TweenKind::Color); }
    Color WorldTint() const;
    // Draw depth among the widgets of the same panel; larger draws on top; ties keep tree order.
    int Depth() const { return m_iDepth; }
    void SetDepth(int depth) { m_iDepth = depth; }
    // Makes this node a panel: its subtree draws as one layer ordered by this panel depth
    // against other panels (nested panels too), and within it by widget depth.
    void SetPanelDepth(int depth) { m_iPanelDepth = depth; m_isPanel = true; }
    bool IsPanel() const { return m_isPanel; }
    int PanelDepth() const { return m_iPanelDepth; }

    // [SECTION] Destruction: carried out at the end of the frame (or after the delay), never
    // under a caller's feet. Hooks run (hidden, then destroyed) before the node is freed.
    void Destroy(float delaySeconds = 0.0f);
    bool IsDestroyPending() const { return m_isDestroyPending; }

    // [SECTION] Pause: the routines, named calls, tweens and frame animations of a paused
    // subtree wait, each keeping the time it had left, and go on when it is resumed. Per-frame
    // hooks still run (input and layout); a script that acts on a key checks IsPausedInHierarchy.
    void SetPaused(bool isPaused);
    bool IsPausedSelf() const { return m_isPausedSelf; }
    // Paused itself or under a paused ancestor, with no PauseMode::Always node in between.
    bool IsPausedInHierarchy() const { return s_iPausedNodes != 0 && IsUnderPausedNode(); }
    void SetPauseMode(PauseMode mode);

    // [SECTION] Key focus: Tab and the arrows move a focus frame over the enabled buttons of the
    // top-most shown key-navigable node (by panel depth, widget depth, tree order), in reading
    // order; Return presses the focused one.
    void SetKeyNavigable(bool isNavigable) { m_isKeyNavigable = isNavigable; }
    bool IsKeyNavigable() const { return m_isKeyNavigable; }

    // [SECTION] Back key: an overlay (an ad, an alert) answers the back key before any screen
    // sees it. Of the shown nodes with a handler the top-most takes it (by panel depth, then
    // widget depth, then tree order); Input::IsBackPressed stays false that frame. While such
    // an overlay is up the space key reaches nobody either.
    void SetOnBack(std::function<void()> onBack) { _OnBack = std::move(onBack); }
    bool HasBackHandler() const { return static_cast<bool>(_OnBack); }

    // [SECTION] Routines (stopped when the node is hidden or destroyed)
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    size_t RunningRoutineCount() const { return m_iRoutines; }

    // [SECTION] Named calls on game time; they survive hiding and end with the node.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    void InvokeRepeating(std::string name, float delaySeconds, float periodSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // [SECTION] Tweens (advance while the node is active in the hierarchy)
    void TweenPosition(Vec2 to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                       std::function<void()> onDone = {});
    void TweenPosition(Vec2 from, Vec2 to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                       std::function<void()> onDone = {});
    void TweenScale(Vec2 to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void TweenScale(Vec2 from, Vec2 to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void TweenAlpha(float to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void TweenAlpha(float from, float to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void TweenColor(Color to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void TweenColor(Color from, Color to, float duration, Ease ease = Ease::Linear, Loop loop = Loop::Once,
                    std::function<void()> onDone = {});
    void StopTween(TweenKind kind) {
        // Walks stop their step tweens at every square, mostly when none runs.
        if (IsTweening(kind) || (m_iTweenMask == 0 && m_iTweenSlot >= 0)) StopRunningTween(kind);
    }
    void StopAllTweens();
    bool IsTweening(TweenKind kind) const { return (m_iTweenMask & TweenBit(kind)) != 0; }
    bool IsTweening() const { return m_iTweenMask != 0; }
    // Seconds until the nearest running once-tween ends (the harness jumps time to it).
    double SecondsToNextTweenEnd() const;

    // [SECTION] Layout: the size this node takes in a grid or table (widgets override).
    virtual Vec2 LayoutSize() const { return {0, 0}; }

protected:
    // Lifecycle hooks, called by the engine on the main thread.
    virtual void OnCreated() {}             // first time the node is active in the scene
    virtual void OnShown() {}               // becomes active in the scene (after OnCreated)
    virtual void OnStarted() {}             // before its first OnUpdate
    // Every frame while active; dt in seconds. Nodes that do not override it leave the
    // engine's update list after their first frame (so never call Node::OnUpdate itself).
    virtual void OnUpdate(float /*dt*/) { m_isUpdateFree = true; }
    // Called from OnUpdate by a node with no per-frame work for as long as it stays shown: it
    // leaves the update list after this frame, as a node without OnUpdate does, and comes back
    // when it is next shown.
    void LeaveUpdateList() { m_isUpdateFree = m_isUpdateLeft = true; }
    virtual void OnHidden() {}              // stops being active in the scene
    virtual void OnDestroyed() {}           // about to be freed (only if it was ever created)
    virtual void OnAppPause(bool /*isPaused*/) {}
    virtual void OnAppFocus(bool /*hasFocus*/) {}

    // Widgets emit their drawing here; the engine calls it in tree order for visible nodes.
    virtual void CollectDraw(DrawContext& /*ctx*/) const {}
    // Clip rectangle in this node's space that its descendants are cut to (scroll views).
    virtual bool ClipRect(Rect& /*out*/) const { return false; }
    // Widgets that animate per frame (sprite frames, counting labels) advance here.
    virtual void OnAnimate(float /*dt*/) {}
    // Seconds until this widget's next animation step that matters; < 0 when none.
    virtual double SecondsToNextAnimationStep() const { return -1.0; }

    // Set by TapArea: hit tests walk the whole tree on every press, and this spares them a
    // cast per node.
    bool m_isTapArea = false;
    bool m_isScrollView = false;  // set by ScrollView, which the engine holds while it is dragged

private:
    friend class Engine;
    friend class Scheduler;

    void AdoptChild(std::unique_ptr<Node> child, size_t index);
    void EnterScene(Engine* engine);   // subtree joins the scene tree
    void MarkInScene(Engine* engine);  // the flags of EnterScene, before any hook runs
    void LeaveScene();                 // subtree leaves the scene tree
    // Detach for a subtree about to be freed whose destroy hooks changed no tree: they hid
    // every node in it, which took it out of the engine's lists, and a destroyed node never
    // shows again, so it only has to be marked out of the scene.
    std::unique_ptr<Node> DetachHidden();
    std::unique_ptr<Node> TakeFromParent();  // Detach's unlinking, once the subtree is out
    void MarkOutOfScene();             // the flag of LeaveScene, before any hook runs
    void ForgetEngine();               // after LeaveScene's hooks: out of the engine's lists
    void RefreshActivity();            // recompute shown/hidden for this subtree
    void Show();
    void Hide();
    void RunDestroyHooks();
    void BroadcastAppState(bool isPause, bool value);
    bool IsNoOpOnce(TweenKind kind, bool isAtTarget, Loop loop, const std::function<void()>& onDone) const;
    // With looks skipped (Engine::SetLooksSkipped), a tween that nothing waits on is over as it
    // starts: it ends a running one of its kind, and the caller then sets the value it ends at
    // (a loop's: the one it starts from).
    bool IsOverAtOnce(TweenKind kind, Loop loop, const std::function<void()>& onDone);
    void StopRunningTween(TweenKind kind);
    void StartTween(TweenKind kind, const float* from, const float* to, int n, float duration, Ease ease,
                    Loop loop, std::function<void()>&& onDone);
    void WriteTweenValue(TweenKind kind, const float* in);
    bool IsValue(TweenKind kind, const float* in) const;  // the field, as it is, equals in
    void AdvanceTweens(float dt);
    static uint8_t TweenBit(TweenKind kind) { return static_cast<uint8_t>(1u << static_cast<unsigned>(kind)); }
    // Frames advance a running tween's clock only; its value is written when someone reads it
    // (or the tween stops or ends), from the same clock, so it is the value a write every
    // frame would have left.
    void Settle(TweenKind kind) const {
        if ((m_iStaleMask & TweenBit(kind)) != 0) SettleTween(kind);
    }
    void SettleTween(TweenKind kind) const;
    void Unstale(TweenKind kind) { m_iStaleMask &= static_cast<uint8_t>(~TweenBit(kind)); }
    void FinishRoutine(detail::RoutineRoot* root);
    void LinkRoutine(detail::RoutineRoot* root);
    std::unique_ptr<detail::RoutineRoot> UnlinkRoutine(detail::RoutineRoot* root);
    void StopRoot(detail::RoutineRoot* root);

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;

    Vec2 m_position;
    Vec2 m_scale{1.0f, 1.0f};
    float m_fRotation = 0.0f;
    float m_fAlpha = 1.0f;
    Color m_tint;
    int m_iDepth = 0;
    int m_iPanelDepth = 0;
    bool m_isPanel = false;
    bool m_isKeyNavigable = false;

    bool m_isActiveSelf = true;
    bool m_isInScene = false;
    bool m_isShown = false;     // OnShown delivered and not yet OnHidden
    bool m_isCreated = false;   // OnCreated delivered
    bool m_isStarted = false;   // OnStarted delivered
    bool m_isDestroyPending = false;
    bool m_isDestroyed = false;  // destroy hooks ran
    bool m_isUpdateFree = false;  // has no per-frame work of its own
    bool m_isUpdateLeft = false;  // free by LeaveUpdateList until next shown
    bool m_isPausedSelf = false;
    std::function<void()> _OnBack;
    PauseMode m_pauseMode = PauseMode::Inherit;
    static inline int s_iPausedNodes = 0;  // nodes paused now; 0 spares every lookup
    static inline uint64_t s_iTreeEdits = 0;  // children added, removed, moved or reordered
    bool IsUnderPausedNode() const;
    Engine* m_engine = nullptr;  // set while in the scene
    int m_iUpdateSlot = -1;      // index in the engine's update list while shown

    // The routines running on this node, oldest first, linked through their roots (owned here).
    detail::RoutineRoot* m_firstRoutine = nullptr;
    detail::RoutineRoot* m_lastRoutine = nullptr;
    size_t m_iRoutines = 0;
    std::vector<uint64_t> listInvokeIds;
    // Made at the node's first tween: most nodes never tween, and the tree walks stay small.
    std::unique_ptr<std::array<TweenState, static_cast<size_t>(TweenKind::Count)>> m_tweens;
    uint8_t m_iTweenMask = 0;  // one bit a running kind
    uint8_t m_iOnceMask = 0;   // the running kinds that end (Loop::Once)
    uint8_t m_iStaleMask = 0;  // kinds whose field lags behind their tween's clock
    int m_iTweenSlot = -1;     // index in the engine's tween list while registered
    int m_iAnimSlot = -1;      // index in the engine's animation list while registered
    bool m_isInAnimSet = false;  // has an animation that wants visiting while shown

protected:
    // Widgets that animate call this when an animation starts, so the engine visits them.
    void RequestAnimation();
    // Nothing is drawn: an animation that only shapes the picture holds still (Engine::SetLooksSkipped).
    bool IsLooksSkipped() const;
};

}  // namespace engine
