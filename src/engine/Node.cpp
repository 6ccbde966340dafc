/*
 * Runs the tree of nodes a scene is made of, in which a parent owns its children and a node
 * carries its own routines, named calls and tweens. Entering or leaving the scene, SetActive and
 * teardown go through RefreshActivity, which compares whether a node should be shown with
 * m_isShown and calls Show or Hide for the difference. Show registers the node with the engine and
 * Hide takes it out and stops its routines, while tweens keep their state for the next Show.
 * AdvanceTweens moves the clocks and marks running values stale; SettleTween works a value out
 * later. Hooks and callbacks may change the tree or the node, so loops and flags here are ordered
 * to survive that.
 */
#include "engine/Node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace detail {
// Takes ownership of a root that is stopped while its coroutine is on the call stack; StopRoot
// cannot destroy such a frame itself, since destroying a coroutine that is not suspended is
// undefined behaviour.
void OrphanRoot(std::unique_ptr<RoutineRoot> root);
}

// [SECTION] Memory
// A screen is a thousand or more nodes of a few sizes, freed together when the next screen
// loads and builds as many again. The memory of a freed node is kept, by size in 16-byte
// steps, for the next node of that size instead of going back to the heap. A sanitizer build
// gives every node its own allocation, so that it still catches a node used after it is freed.

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool IS_NODE_MEMORY_KEPT = false;
#else
constexpr bool IS_NODE_MEMORY_KEPT = true;
#endif
constexpr size_t NODE_SIZE_STEP = 16;
constexpr size_t NODE_SIZE_CLASSES = 128;  // nodes up to 2 KB; larger ones use the heap as is

// The link is written into the freed block itself, so the lists need no memory of their own. A
// block must hold at least one pointer, which the 16-byte step provides.
struct FreeNodeMemory {
    FreeNodeMemory* next;
};
// One list head per size class and per thread, so no lock is needed; a block joins the list of the
// thread that frees it.
thread_local std::array<FreeNodeMemory*, NODE_SIZE_CLASSES> t_freeNodeMemory{};

// Rounds up: 100 bytes give 115 / 16 = 7, the class of 112-byte blocks.
size_t NodeSizeClass(size_t size) { return (size + NODE_SIZE_STEP - 1) / NODE_SIZE_STEP; }

}  // namespace

void* Node::operator new(std::size_t size) {
    const size_t sizeClass = NodeSizeClass(size);
    // The largest class kept is 127, that is 2032 bytes; 2033 bytes give class 128 and go straight
    // to the heap.
    if (!IS_NODE_MEMORY_KEPT || sizeClass >= NODE_SIZE_CLASSES) return ::operator new(size);
    if (FreeNodeMemory* kept = t_freeNodeMemory[sizeClass]) {
        t_freeNodeMemory[sizeClass] = kept->next;
        return kept;
    }
    // Allocates the full size of the class, not the size asked for: a block first made for 100
    // bytes may later serve a node of 112.
    return ::operator new(sizeClass * NODE_SIZE_STEP);
}

// The size must be the one operator new was given, or the block lands in the list of another
// class. For a delete through a base pointer this relies on a virtual destructor.
void Node::operator delete(void* p, std::size_t size) {
    const size_t sizeClass = NodeSizeClass(size);
    // The same test as in operator new, so a block that came from the heap as is goes back there
    // and does not enter a list.
    if (!IS_NODE_MEMORY_KEPT || sizeClass >= NODE_SIZE_CLASSES) {
        ::operator delete(p);
        return;
    }
    // The last block freed is the first one handed out again.
    auto* freed = static_cast<FreeNodeMemory*>(p);
    freed->next = t_freeNodeMemory[sizeClass];
    t_freeNodeMemory[sizeClass] = freed;
}

// [SECTION] Lifetime

Node::Node(std::string name) : m_name(std::move(name)) {}

Node::~Node() {
    // s_iPausedNodes is shared by the nodes, so a paused node that dies has to take itself off;
    // otherwise the count would stay above zero and SetParent would go on sorting timers for
    // nothing.
    if (m_isPausedSelf) s_iPausedNodes -= 1;
    // Destroying a coroutine frame runs the destructors of its locals, which may refer to this
    // node, so it happens while the members still exist.
    StopAllRoutines();
    if (!listInvokeIds.empty()) CancelInvoke();
    // Children are destroyed here, before the engine forgets this node and before its other
    // members go.
    m_children.clear();
    // Most nodes die hidden, out of every engine list, and are no input target it may hold.
    const bool isKnownToEngine = m_iUpdateSlot >= 0 || m_iTweenSlot >= 0 || m_iAnimSlot >= 0 || m_isDestroyPending ||
                                 m_isTapArea || m_isScrollView;
    if (Engine* engine = Engine::Current(); engine != nullptr && isKnownToEngine) engine->ForgetNode(this);
}

// [SECTION] Hierarchy

void Node::AdoptChild(std::unique_ptr<Node> child, size_t index) {
    if (!child) return;
    // Adding, detaching, moving and reordering children raise this counter.
    ++s_iTreeEdits;
    child->m_parent = this;
    // Room for a handful at the first child spares the doublings of a small parent (a board
    // square holds five widgets and the tokens standing on it).
    constexpr size_t FIRST_CHILDREN_CAPACITY = 8;
    if (m_children.capacity() == 0) m_children.reserve(FIRST_CHILDREN_CAPACITY);
    // An index past the end appends: 99 in a parent of three becomes 3.
    index = std::min(index, m_children.size());
    Node* raw = child.get();
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // Comes last, when the child is already linked, because entering the scene can run hooks that
    // look at the parent or edit the tree. The raw pointer is needed as child has been moved from.
    if (m_isInScene) raw->EnterScene(m_engine);
}

// Hides the subtree with its hooks while it still hangs on its parent, then hands ownership to the
// caller. A node without a parent gives null.
std::unique_ptr<Node> Node::Detach() {
    if (m_parent == nullptr) return nullptr;
    if (m_isInScene) LeaveScene();
    return TakeFromParent();
}

// For a subtree that is hidden already: it skips the Hide pass and ForgetEngine that Detach runs.
// A shown node would keep m_isShown and its running routines, and m_engine stays set in either
// case.
std::unique_ptr<Node> Node::DetachHidden() {
    if (m_parent == nullptr) return nullptr;
    MarkOutOfScene();
    return TakeFromParent();
}

// Needs a parent that holds this node, since the search result is used unchecked. The pointer is
// moved out before the erase, which would otherwise delete the node.
std::unique_ptr<Node> Node::TakeFromParent() {
    ++s_iTreeEdits;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    return self;
}

// Moves the node to the end of the new parent's children. Passing the current parent changes
// nothing, not even the sibling order.
void Node::SetParent(Node* newParent, KeepWorld keep) {
    if (newParent == nullptr || newParent == m_parent) return;
    // One walk up from the new parent refuses a move into this node's own subtree and finds
    // whether the new parent's ancestors are active.
    bool isAboveNewParentActive = true;
    for (const Node* p = newParent; p != nullptr; p = p->m_parent) {
        if (p == this) return;
        // The new parent's own flag is left out here and added below, because the ancestors' part
        // alone is reused when the old and new parents are siblings.
        if (p != newParent) isAboveNewParentActive = isAboveNewParentActive && p->m_isActiveSelf;
    }
    const bool isNewParentActive = newParent->m_isActiveSelf && isAboveNewParentActive;
    if (m_parent == nullptr) {
        LogError("SetParent on a node without a parent: hand it over with AddChild instead");
        return;
    }
    ++s_iTreeEdits;
    Affine world;
    // Must be read before the move, as WorldTransform walks up through m_parent.
    if (keep == KeepWorld::Yes) world = WorldTransform();
    // Moving between two live parents keeps the node in the scene without re-running hooks
    // unless its activity changes.
    const bool wasInScene = m_isInScene;
    // A move to a sibling of the parent (a token stepping from square to square) shares the
    // ancestors just walked.
    const bool wasActive = m_isActiveSelf && (m_parent->m_parent == newParent->m_parent
                                                  ? m_parent->m_isActiveSelf && isAboveNewParentActive
                                                  : m_parent->ActiveInHierarchy());
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    m_parent = newParent;
    newParent->m_children.push_back(std::move(self));
    if (keep == KeepWorld::Yes) {
        // Undoes the new parent's transform. A node of scale 1 at world (300, 0), moved under a
        // parent at (100, 0) with scale 2, gets the local position (100, 0) and scale 0.5.
        // Position, rotation and axis lengths are carried over; a shear from unevenly scaled,
        // rotated parents is not.
        const Affine local = newParent->WorldTransform().Inverse() * world;
        SetPosition({local.tx, local.ty});
        m_fRotation = local.RotationDeg();
        SetScale({local.ScaleX(), local.ScaleY()});
    }
    if (wasInScene && newParent->m_isInScene) {
        // Both parents are in the scene, so hooks are needed just when the effective activity
        // flips, as when a token moves from an active square to an inactive one.
        if ((m_isActiveSelf && isNewParentActive) != wasActive) RefreshActivity();
    } else if (wasInScene) {
        LeaveScene();
    } else if (newParent->m_isInScene) {
        EnterScene(newParent->m_engine);
    }
    // Out from under a paused node, what the subtree held goes on; into one, it waits.
    if (s_iPausedNodes > 0 && m_engine != nullptr) {
        m_engine->Timers().ReleaseUnpaused(m_engine->GameTime());
        m_engine->Timers().HoldPaused(m_engine->GameTime());
    }
}

size_t Node::SiblingIndex() const {
    if (m_parent == nullptr) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<size_t>(std::find_if(s.begin(), s.end(), [this](const auto& c) { return c.get() == this; }) -
                               s.begin());
}

// The index counts after the node has been taken out: in A B C D, moving A to 2 gives B C A D. An
// index past the end puts it last.
void Node::SetSiblingIndex(size_t index) {
    if (m_parent == nullptr) return;
    ++s_iTreeEdits;
    auto& s = m_parent->m_children;
    const size_t from = SiblingIndex();
    std::unique_ptr<Node> self = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Looks at direct children and returns the first match, so later siblings of the same name cannot
// be reached by name.
Node* Node::Child(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

// Follows a path of child names from this node. An empty path gives the node itself, and empty
// steps are skipped, so "/a//b" means "a/b". There is no backtracking: of two children with the
// same name the first is followed, even if the rest of the path exists just under the second.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        if (!step.empty()) at = at->Child(step);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(at);
}

// Searches depth first without testing this node: a match deep under the first child wins over a
// direct child that comes later.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->m_name == name) return c.get();
        if (Node* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

// An unnamed root adds no leading slash: "", "Menu" and "Button" give "Menu/Button".
std::string Node::Path() const {
    if (m_parent == nullptr) return m_name;
    const std::string up = m_parent->Path();
    return up.empty() ? m_name : up + "/" + m_name;
}

// A node is not its own ancestor, and null has none.
bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* p = other ? other->m_parent : nullptr; p != nullptr; p = p->m_parent)
        if (p == this) return true;
    return false;
}

// [SECTION] Transform

Affine Node::WorldTransform() const {
    // Nothing is cached: a call walks up to the root. The local transform stands on the right
    // because the right operand of the product is applied first.
    const Affine local = LocalTransform();
    return m_parent ? m_parent->WorldTransform() * local : local;
}

Vec2 Node::WorldPosition() const {
    const Affine w = WorldTransform();
    return {w.tx, w.ty};
}

// Positions are stored in the parent's space, so the point goes through the parent's inverse and
// not this node's own.
void Node::SetWorldPosition(Vec2 p) { SetPosition(m_parent ? m_parent->WorldToLocal(p) : p); }

// If the world scale is zero, Inverse falls back to identity and the point comes back unchanged.
Vec2 Node::WorldToLocal(Vec2 world) const { return WorldTransform().Inverse().Apply(world); }

// [SECTION] Activity and scene membership

bool Node::ActiveInHierarchy() const {
    // Reads the flags of the tree and not m_isShown, so an active node outside the scene counts as
    // active too.
    for (const Node* n = this; n != nullptr; n = n->m_parent)
        if (!n->m_isActiveSelf) return false;
    return true;
}

void Node::SetActive(bool isActive) {
    if (m_isActiveSelf == isActive) return;
    m_isActiveSelf = isActive;
    // Outside the scene the flag is just stored; EnterScene acts on it later.
    if (m_isInScene) RefreshActivity();
}

// The node must already have a parent, as SetParent refuses one that has none. It keeps its place
// in the world.
void Node::SetPersistent() {
    Engine* engine = m_engine ? m_engine : Engine::Current();
    if (engine == nullptr) return;
    SetParent(&engine->PersistentRoot(), KeepWorld::Yes);
}

void Node::EnterScene(Engine* engine) {
    // Marks the whole subtree before any hook runs, so a hook finds its descendants already in the
    // scene with their engine set.
    MarkInScene(engine);
    RefreshActivity();
}

void Node::MarkInScene(Engine* engine) {
    m_isInScene = true;
    m_engine = engine;
    for (auto& c : m_children) c->MarkInScene(engine);
}

// The engine pointer goes last, because Hide still needs it to take the nodes out of the engine's
// lists.
void Node::LeaveScene() {
    MarkOutOfScene();
    RefreshActivity();
    ForgetEngine();
}

void Node::MarkOutOfScene() {
    m_isInScene = false;
    for (auto& c : m_children) c->MarkOutOfScene();
}

void Node::ForgetEngine() {
    if (m_engine) {
        m_engine->UnregisterTweening(this);
        m_engine->UnregisterAnimating(this);
    }
    m_engine = nullptr;
    for (auto& c : m_children) c->ForgetEngine();
}

// Brings a subtree in line with its flags. Parents show before their children and hide after them,
// and a node already in the right state runs no hook, so repeated calls do no harm.
void Node::RefreshActivity() {
    const bool shouldShow = m_isInScene && !m_isDestroyed && ActiveInHierarchy();
    if (shouldShow) {
        if (!m_isShown) Show();
        // A hook may have hidden or removed us again.
        if (!m_isShown) return;
        // Uses an index and reads the size again at each step, because a hook may add or remove
        // children and invalidate iterators.
        for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActivity();
    } else {
        for (size_t i = m_children.size(); i-- > 0;) {
            // A hook may have shortened the list since the index was taken.
            if (i < m_children.size()) m_children[i]->RefreshActivity();
        }
        if (m_isShown) Hide();
    }
}

void Node::Show() {
    // OnCreated runs once, at the first show and not at construction. m_isShown is still false
    // then, so StartRoutine refuses a routine started there; one started from OnShown is accepted.
    if (!m_isCreated) {
        m_isCreated = true;
        OnCreated();
        // OnCreated may have deactivated or removed the node; it then stays hidden and gets no
        // OnShown.
        if (!(m_isInScene && !m_isDestroyed && ActiveInHierarchy())) return;
    }
    m_isShown = true;
    // Clearing m_isUpdateFree makes the test below register the node again.
    if (m_isUpdateLeft) m_isUpdateFree = m_isUpdateLeft = false;
    if (m_engine) {
        if (!(m_isStarted && m_isUpdateFree)) m_engine->RegisterShown(this);
        if (IsTweening()) m_engine->RegisterTweening(this);
        if (m_isInAnimSet) m_engine->RegisterAnimating(this);
        m_engine->MarkChanged();
    }
    // Runs after the registration, so a hook that hides the node at once finds entries to take out
    // again.
    OnShown();
}

void Node::Hide() {
    // Cleared first, so that StartRoutine refuses new routines while the old ones are being
    // destroyed.
    m_isShown = false;
    StopAllRoutines();
    if (m_engine) {
        // Only a shown node is in the engine's lists, and only a tap area can be the pressed one.
        if (m_iUpdateSlot >= 0 || m_iTweenSlot >= 0 || m_iAnimSlot >= 0 || m_isTapArea) m_engine->UnregisterShown(this);
        m_engine->MarkChanged();
    }
    OnHidden();
}

// Hides the subtree and runs its OnDestroyed hooks, but frees no node. The list holds raw
// pointers, so a hook must not free a node of the subtree while it is being walked.
void Node::RunDestroyHooks() {
    if (m_isDestroyed) return;
    // Mark the whole subtree first so that nothing in it shows again while hooks run. The
    // list's memory serves the next teardown (a screen is a thousand nodes or more); a
    // teardown that a hook starts meanwhile gets a fresh one.
    thread_local std::vector<Node*> t_kept;
    std::vector<Node*> subtree = std::move(t_kept);
    subtree.assign(1, this);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto& c : subtree[i]->m_children) subtree.push_back(c.get());
    for (Node* n : subtree) n->m_isDestroyed = true;
    RefreshActivity();
    // The list is in breadth-first order, so reading it backwards reaches children before parents:
    // A with children B and C, and D under B, are listed A B C D and run D C B A.
    for (size_t i = subtree.size(); i-- > 0;) {
        Node* n = subtree[i];
        n->StopAllRoutines();
        // A node that was not created by a first show had no OnCreated and gets no OnDestroyed
        // either.
        if (n->m_isCreated) n->OnDestroyed();
    }
    t_kept = std::move(subtree);
}

void Node::Destroy(float delaySeconds) {
    // The first request wins: a later call with a shorter delay is ignored.
    if (m_isDestroyPending) return;
    Engine* engine = m_engine ? m_engine : Engine::Current();
    if (engine == nullptr) return;
    // Also makes the destructor tell the engine, in case the node is freed before the request is
    // carried out.
    m_isDestroyPending = true;
    engine->RequestDestroy(this, delaySeconds);
}

void Node::BroadcastAppState(bool isPause, bool value) {
    // The children of a hidden node are skipped with it. The same test stops the walk below a node
    // that its own hook has just hidden.
    if (!m_isShown) return;
    if (isPause) OnAppPause(value);
    else OnAppFocus(value);
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->BroadcastAppState(isPause, value);
}

// Alpha multiplies down the tree: 0.5 under 0.5 shows at 0.25.
float Node::WorldAlpha() const {
    float a = 1.0f;
    for (const Node* n = this; n != nullptr; n = n->m_parent) a *= n->Alpha();
    return a;
}

// Colour is not inherited, just transparency: the ancestors' alpha scales the tint's own.
Color Node::WorldTint() const {
    const Color tint = Tint();
    return tint.WithAlpha(tint.a * WorldAlpha());
}

// [SECTION] Pause

void Node::SetPaused(bool isPaused) {
    if (isPaused == m_isPausedSelf) return;
    // The early return above keeps a node from being counted twice, so the flag and the shared
    // counter stay in step.
    m_isPausedSelf = isPaused;
    s_iPausedNodes += isPaused ? 1 : -1;
    if (m_engine == nullptr) return;
    if (isPaused) {
        m_engine->Timers().HoldPaused(m_engine->GameTime());
    } else {
        m_engine->Timers().ReleaseUnpaused(m_engine->GameTime());
    }
    m_engine->MarkChanged();
}

// Walks up to the first node that decides. PauseMode::Always shields a node and its subtree from
// paused ancestors, but not from its own SetPaused, which is tested first.
bool Node::IsUnderPausedNode() const {
    for (const Node* n = this; n != nullptr; n = n->m_parent) {
        if (n->m_isPausedSelf) return true;
        if (n->m_pauseMode == PauseMode::Always) return false;
    }
    return false;
}

void Node::SetPauseMode(PauseMode mode) {
    if (mode == m_pauseMode) return;
    m_pauseMode = mode;
    if (m_engine == nullptr || s_iPausedNodes == 0) return;
    // Both passes are needed: the new mode can free what was held or expose what was running to an
    // ancestor's pause.
    m_engine->Timers().ReleaseUnpaused(m_engine->GameTime());
    m_engine->Timers().HoldPaused(m_engine->GameTime());
}

// [SECTION] Routines

RoutineId Node::StartRoutine(Routine routine) {
    if (!routine.IsValid()) return 0;
    // Routines run just on shown nodes; the result 0 means that nothing was started.
    if (!m_isShown || m_engine == nullptr) {
        LogWarning("routine not started: node '" + m_name + "' is not active in the scene");
        return 0;
    }
    // Owned by the node's linked list from LinkRoutine on, until UnlinkRoutine wraps it in a
    // unique_ptr again.
    auto* root = new detail::RoutineRoot();
    Routine::Handle handle = routine.Release();
    root->owner = this;
    root->handle = handle;
    root->iId = m_engine->NextRoutineId();
    handle.promise().root = root;
    // Copied before the resume, since a routine that ends or is stopped in its first step may take
    // the root with it.
    const RoutineId id = root->iId;
    LinkRoutine(root);
    // The first step runs right here, before the caller has the id. The root is linked beforehand
    // so that StopAllRoutines called from inside finds it.
    Scheduler::Resume(handle);
    return id;
}

void Node::LinkRoutine(detail::RoutineRoot* root) {
    root->prev = m_lastRoutine;
    root->next = nullptr;
    (m_lastRoutine != nullptr ? m_lastRoutine->next : m_firstRoutine) = root;
    m_lastRoutine = root;
    ++m_iRoutines;
}

// Takes a root out without a search, so it must be linked in this node's list. Ownership passes to
// the caller.
std::unique_ptr<detail::RoutineRoot> Node::UnlinkRoutine(detail::RoutineRoot* root) {
    (root->prev != nullptr ? root->prev->next : m_firstRoutine) = root->next;
    (root->next != nullptr ? root->next->prev : m_lastRoutine) = root->prev;
    root->prev = root->next = nullptr;
    --m_iRoutines;
    return std::unique_ptr<detail::RoutineRoot>(root);
}

void Node::FinishRoutine(detail::RoutineRoot* root) {
    if (root->owner != this) return;  // only the roots linked here name this node
    std::unique_ptr<detail::RoutineRoot> done = UnlinkRoutine(root);
    auto handle = Routine::Handle::from_address(done->handle.address());
    // The promise lives inside the coroutine frame, so the error is copied out before the frame is
    // destroyed.
    std::exception_ptr error = handle.promise().error;
    handle.destroy();
    // Thrown last, when the list and the frame are already cleaned up. The node is consistent when
    // the exception leaves, and the root is freed on the way out.
    if (error) std::rethrow_exception(error);
}

void Node::StopRoutine(RoutineId id) {
    for (detail::RoutineRoot* root = m_firstRoutine; root != nullptr; root = root->next) {
        if (root->iId == id) {
            // The root is no longer in the list after this call, so the loop must not read its
            // next pointer. An unknown id falls through without effect.
            StopRoot(root);
            return;
        }
    }
}

void Node::StopRoot(detail::RoutineRoot* root) {
    std::unique_ptr<detail::RoutineRoot> stopped = UnlinkRoutine(root);
    // This is the case of a routine that stops itself or hides its own node.
    if (stopped->isRunning) {
        detail::OrphanRoot(std::move(stopped));
    } else {
        stopped->isCancelled = true;
        stopped->handle.destroy();
    }
}

// Goes from the last started to the first and reads the tail again each time, because destroying a
// frame may itself stop other routines.
void Node::StopAllRoutines() {
    while (m_lastRoutine != nullptr) StopRoot(m_lastRoutine);
}

bool Node::IsRoutineRunning(RoutineId id) const {
    for (const detail::RoutineRoot* root = m_firstRoutine; root != nullptr; root = root->next)
        if (root->iId == id) return true;
    return false;
}

// [SECTION] Named calls

void Node::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    InvokeRepeating(std::move(name), delaySeconds, 0.0f, std::move(fn));
}

// Unlike StartRoutine, this needs no shown node: without an engine of its own it uses the current
// one, and Hide does not cancel the call. Without an engine at all, fn is dropped.
void Node::InvokeRepeating(std::string name, float delaySeconds, float periodSeconds, std::function<void()> fn) {
    Engine* engine = m_engine ? m_engine : Engine::Current();
    if (engine == nullptr) return;
    Scheduler& timers = engine->Timers();
    // Forget ids of calls that already ran.
    listInvokeIds.erase(std::remove_if(listInvokeIds.begin(), listInvokeIds.end(),
                                       [&](uint64_t id) { return !timers.IsInvokePending(id); }),
                        listInvokeIds.end());
    // A delay of zero or less is raised to the scheduler's minimum wait, counted in game time.
    const double due = engine->GameTime() + std::max(static_cast<double>(delaySeconds), Scheduler::MIN_WAIT_SECONDS);
    // A negative period becomes 0, the value Invoke passes for a single call.
    listInvokeIds.push_back(timers.ScheduleInvoke(this, std::move(name), due, std::max(0.0f, periodSeconds), std::move(fn)));
}

// Cancels each pending call of that name, as names need not be unique, and drops ids the scheduler
// no longer knows on the way.
void Node::CancelInvoke(std::string_view name) {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    Scheduler& timers = engine->Timers();
    listInvokeIds.erase(std::remove_if(listInvokeIds.begin(), listInvokeIds.end(),
                                       [&](uint64_t id) {
                                           const std::string* n = timers.InvokeName(id);
                                           if (n == nullptr) return true;
                                           if (*n != name) return false;
                                           timers.CancelInvokeId(id);
                                           return true;
                                       }),
                        listInvokeIds.end());
}

void Node::CancelInvoke() {
    Engine* engine = Engine::Current();
    if (engine != nullptr)
        for (uint64_t id : listInvokeIds) engine->Timers().CancelInvokeId(id);
    listInvokeIds.clear();
}

bool Node::IsInvoking(std::string_view name) const {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return false;
    for (uint64_t id : listInvokeIds) {
        const std::string* n = engine->Timers().InvokeName(id);
        if (n != nullptr && *n == name) return true;
    }
    return false;
}

// [SECTION] Tweens

bool Node::IsValue(TweenKind kind, const float* in) const {
    // Compares the raw fields exactly. They can be behind while a tween of this kind runs, so
    // StartTween checks the mask first.
    switch (kind) {
        case TweenKind::Position: return m_position.x == in[0] && m_position.y == in[1];
        case TweenKind::Scale: return m_scale.x == in[0] && m_scale.y == in[1];
        case TweenKind::Alpha: return m_fAlpha == in[0];
        case TweenKind::Color: return m_tint.r == in[0] && m_tint.g == in[1] && m_tint.b == in[2] && m_tint.a == in[3];
        case TweenKind::Count: break;
    }
    return false;
}

void Node::WriteTweenValue(TweenKind kind, const float* in) {
    // The stale mark goes with the write, because a later settle would otherwise replace this
    // value with one computed from the tween.
    Unstale(kind);
    switch (kind) {
        case TweenKind::Position: m_position = {in[0], in[1]}; break;
        case TweenKind::Scale: m_scale = {in[0], in[1]}; break;
        case TweenKind::Alpha: m_fAlpha = in[0]; break;
        case TweenKind::Color: m_tint = {in[0], in[1], in[2], in[3]}; break;
        case TweenKind::Count: break;
    }
}

// The test StartTween makes, for a tween from the current value: the tweens to a value given
// alone (token layouts ask every token on a square for the scale it has) skip it on the cheap.
bool Node::IsNoOpOnce(TweenKind kind, bool isAtTarget, Loop loop, const std::function<void()>& onDone) const {
    // A running tween has to be replaced and a callback has to be called, so either of them rules
    // out the shortcut.
    return loop == Loop::Once && !onDone && (m_iTweenMask & TweenBit(kind)) == 0 && isAtTarget;
}

// There is one slot per kind: a new tween replaces a running one, whose callback is dropped
// without being called. from and to point to n floats, at most four.
void Node::StartTween(TweenKind kind, const float* from, const float* to, int n, float duration, Ease ease,
                      Loop loop, std::function<void()>&& onDone) {
    // A once-tween to the value the node already has, with nothing to call at its end, shows
    // nothing: it is not started (token layouts ask for the scale a token has on every move).
    if (loop == Loop::Once && !onDone && (m_iTweenMask & TweenBit(kind)) == 0 && std::equal(from, from + n, to) &&
        IsValue(kind, from)) {
        return;
    }
    // Created at the first tween and then kept, so references into the array stay valid when a
    // callback starts another tween.
    if (!m_tweens) m_tweens = std::make_unique<std::array<TweenState, static_cast<size_t>(TweenKind::Count)>>();
    TweenState& t = (*m_tweens)[static_cast<size_t>(kind)];
    // Unused channels are set to zero because SettleTween and AdvanceTweens work on four values
    // whatever the kind.
    for (int i = 0; i < 4; ++i) {
        t.from[i] = i < n ? from[i] : 0.0f;
        t.to[i] = i < n ? to[i] : 0.0f;
    }
    t.fDuration = std::max(0.0f, duration);
    t.fElapsed = 0.0f;
    t.isReturning = false;
    t.ease = ease;
    t.loop = loop;
    t._OnDone = std::move(onDone);
    const uint8_t bit = TweenBit(kind);
    m_iTweenMask |= bit;
    // Just once-tweens have an end, which is what SecondsToNextTweenEnd looks for through this
    // mask.
    if (loop == Loop::Once) m_iOnceMask |= bit;
    else m_iOnceMask &= static_cast<uint8_t>(~bit);
    // The value jumps to the start now, so the old one is not seen until the first advance.
    WriteTweenValue(kind, t.from);
    Engine* engine = m_engine ? m_engine : Engine::Current();
    // On a hidden node the tween waits with its state kept, and Show registers it.
    if (m_isShown && engine != nullptr) engine->RegisterTweening(this);
}

bool Node::IsOverAtOnce(TweenKind kind, Loop loop, const std::function<void()>& onDone) {
    // A once-tween with a callback has to run even with looks skipped, so that the callback comes
    // at its time. The callback of a loop does not count, since AdvanceTweens does not call it.
    if ((loop == Loop::Once && onDone) || !IsLooksSkipped()) return false;
    // A tween still running would otherwise write over the value the caller sets next.
    if (IsTweening(kind)) StopTween(kind);
    return true;
}

// With looks skipped, a tween from the value the node has and nothing to call at its end
// needs only its end value; a loop from there, nothing at all.
void Node::TweenPosition(Vec2 to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Position, l, done)) {
        if (l == Loop::Once) SetPosition(to);
        return;
    }
    const Vec2 from = Position();
    if (IsNoOpOnce(TweenKind::Position, from.x == to.x && from.y == to.y, l, done)) return;
    TweenPosition(from, to, d, e, l, std::move(done));
}
void Node::TweenPosition(Vec2 from, Vec2 to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Position, l, done)) {
        // A loop has no end value to rest on, so it stays at its start.
        SetPosition(l == Loop::Once ? to : from);
        return;
    }
    const float f[2] = {from.x, from.y}, t[2] = {to.x, to.y};
    StartTween(TweenKind::Position, f, t, 2, d, e, l, std::move(done));
}
void Node::TweenScale(Vec2 to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Scale, l, done)) {
        if (l == Loop::Once) SetScale(to);
        return;
    }
    const Vec2 from = Scale();
    if (IsNoOpOnce(TweenKind::Scale, from.x == to.x && from.y == to.y, l, done)) return;
    TweenScale(from, to, d, e, l, std::move(done));
}
void Node::TweenScale(Vec2 from, Vec2 to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Scale, l, done)) {
        SetScale(l == Loop::Once ? to : from);
        return;
    }
    const float f[2] = {from.x, from.y}, t[2] = {to.x, to.y};
    StartTween(TweenKind::Scale, f, t, 2, d, e, l, std::move(done));
}
void Node::TweenAlpha(float to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Alpha, l, done)) {
        if (l == Loop::Once) SetAlpha(to);
        return;
    }
    // Needs no shortcut test here, as StartTween makes the same one.
    TweenAlpha(Alpha(), to, d, e, l, std::move(done));
}
void Node::TweenAlpha(float from, float to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Alpha, l, done)) {
        SetAlpha(l == Loop::Once ? to : from);
        return;
    }
    StartTween(TweenKind::Alpha, &from, &to, 1, d, e, l, std::move(done));
}
void Node::TweenColor(Color to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Color, l, done)) {
        if (l == Loop::Once) SetTint(to);
        return;
    }
    TweenColor(Tint(), to, d, e, l, std::move(done));
}
void Node::TweenColor(Color from, Color to, float d, Ease e, Loop l, std::function<void()> done) {
    if (IsOverAtOnce(TweenKind::Color, l, done)) {
        SetTint(l == Loop::Once ? to : from);
        return;
    }
    const float f[4] = {from.r, from.g, from.b, from.a}, t[4] = {to.r, to.g, to.b, to.a};
    StartTween(TweenKind::Color, f, t, 4, d, e, l, std::move(done));
}

// Ends one kind without calling its callback. The node leaves the engine's list once no other kind
// is running.
void Node::StopRunningTween(TweenKind kind) {
    const uint8_t bit = TweenBit(kind);
    if ((m_iTweenMask & bit) != 0) {
        Settle(kind);  // the value stays where the tween had got to
        (*m_tweens)[static_cast<size_t>(kind)]._OnDone = nullptr;
        m_iTweenMask &= static_cast<uint8_t>(~bit);
        m_iOnceMask &= static_cast<uint8_t>(~bit);
    }
    if (m_iTweenMask == 0 && m_iTweenSlot >= 0 && m_engine != nullptr) m_engine->UnregisterTweening(this);
}

void Node::StopAllTweens() {
    for (size_t k = 0; k < static_cast<size_t>(TweenKind::Count); ++k) Settle(static_cast<TweenKind>(k));
    if (m_tweens)
        for (TweenState& t : *m_tweens) t._OnDone = nullptr;
    m_iTweenMask = 0;
    m_iOnceMask = 0;
    if (m_engine != nullptr) m_engine->UnregisterTweening(this);
}

// Gives the smallest time left among once-tweens, or -1 if there are none; ping-pong loops do not
// count. The step bits &= bits - 1 clears the lowest set bit.
double Node::SecondsToNextTweenEnd() const {
    double next = -1.0;
    for (unsigned bits = m_iOnceMask; bits != 0; bits &= bits - 1) {
        const TweenState& t = (*m_tweens)[static_cast<size_t>(std::countr_zero(bits))];
        const double left = std::max(0.0, static_cast<double>(t.fDuration - t.fElapsed));
        if (next < 0 || left < next) next = left;
    }
    return next;
}

void Node::AdvanceTweens(float dt) {
    // Absorbs rounding in the summed frame times: at 0.299995 of 0.3 seconds a tween ends now and
    // not one frame later.
    constexpr float DONE_EPSILON = 1e-5f;
    // Kinds in order; the mask is read afresh after each one: a tween that an ending one
    // starts in its callback advances in this frame when its kind comes later.
    for (unsigned bits = m_iTweenMask; bits != 0;) {
        const unsigned k = static_cast<unsigned>(std::countr_zero(bits));
        const auto kind = static_cast<TweenKind>(k);
        const uint8_t bit = TweenBit(kind);
        TweenState& t = (*m_tweens)[k];
        t.fElapsed += dt;
        if (t.loop == Loop::PingPong) {
            if (t.fDuration > 0) {
                // A long frame may cover several legs. With a duration of 0.5 and 1.7 elapsed, 3
                // legs are done and 0.2 is left; 3 is odd, so the direction flips.
                const int legs = static_cast<int>(std::floor(t.fElapsed / t.fDuration));
                t.fElapsed -= static_cast<float>(legs) * t.fDuration;
                if (legs % 2 == 1) t.isReturning = !t.isReturning;
                m_iStaleMask |= bit;
            }
        } else if (t.fElapsed >= t.fDuration - DONE_EPSILON) {
            float end[4];
            std::copy(std::begin(t.to), std::end(t.to), end);
            // The callback and end value are moved out and the masks cleared before the call,
            // because the callback may start a tween of the same kind in this very slot.
            std::function<void()> done = std::exchange(t._OnDone, nullptr);
            m_iTweenMask &= static_cast<uint8_t>(~bit);
            m_iOnceMask &= static_cast<uint8_t>(~bit);
            // Writes the exact target, free of the rounding of ease and Lerp.
            WriteTweenValue(kind, end);
            // The mask is read again after this, so the callback must not free the node on the
            // spot.
            if (done) done();
        } else {
            m_iStaleMask |= bit;
        }
        // Keeps the kinds after k: for k = 1 the mask (2 << 1) - 1 = 3 removes bits 0 and 1. A
        // kind therefore advances at most once per call.
        bits = m_iTweenMask & ~((2u << k) - 1u);
    }
}

void Node::SettleTween(TweenKind kind) const {
    const TweenState& t = (*m_tweens)[static_cast<size_t>(kind)];
    // A zero duration counts as finished, which avoids dividing by zero.
    const float p = ApplyEase(t.ease, t.fDuration <= 0 ? 1.0f : t.fElapsed / t.fDuration);
    float value[4];
    // The way back swaps the ends but keeps the ease running forward, so an ease that starts
    // slowly does so on both legs.
    for (int i = 0; i < 4; ++i) value[i] = t.isReturning ? Lerp(t.to[i], t.from[i], p) : Lerp(t.from[i], t.to[i], p);
    // Nodes are never made const; a const reader only brings the cached field up to date.
    const_cast<Node*>(this)->WriteTweenValue(kind, value);
}

bool Node::IsLooksSkipped() const {
    const Engine* engine = m_engine ? m_engine : Engine::Current();
    return engine != nullptr && engine->IsLooksSkipped();
}

void Node::RequestAnimation() {
    // Remembered even while the node is hidden, so that Show can register it later.
    m_isInAnimSet = true;
    Engine* engine = m_engine ? m_engine : Engine::Current();
    if (m_isShown && engine != nullptr) engine->RegisterAnimating(this);
}

}  // namespace engine
