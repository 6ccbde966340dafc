// Timed routines as C++20 coroutines. A routine is owned by a node (Node::StartRoutine) and
// waits with co_await WaitForSeconds(s), NextFrame(), EndOfFrame() or another Routine. It is
// stopped for good, and never resumed, when its node is hidden or destroyed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/FramePool.h"

namespace engine {

class Node;
class Scheduler;

namespace detail {
// One routine started on a node, with every routine it awaits below it.
struct RoutineRoot {
    Node* owner = nullptr;
    std::coroutine_handle<> handle;  // the outermost coroutine
    uint64_t iId = 0;
    bool isRunning = false;    // its code is on the stack right now
    bool isCancelled = false;  // stopped while running: destroyed as soon as it suspends
    RoutineRoot* prev = nullptr;  // the owner's running routines, oldest first
    RoutineRoot* next = nullptr;

    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* block, std::size_t size) noexcept { FreeFrame(block, size); }
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineRoot* root = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one
        uint64_t iWaitTicket = 0;              // pending wake-up in the scheduler, 0 for none
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().continuation) return h.promise().continuation;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type();
        // Coroutine frames come from the routine frame pool.
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* block, std::size_t size) noexcept { detail::FreeFrame(block, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it inside the caller's routine and resumes the caller when it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        m_handle.promise().continuation = caller;
        m_handle.promise().root = caller.promise().root;
        return m_handle;
    }
    void await_resume() {
        if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
    }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// co_await WaitForSeconds(0.5f): resumes on the first frame whose game time has reached the
// due time, never in the frame that started the wait. WaitForSeconds(0.16f, 5): five such
// waits back to back in one, due at the very time the fifth would be.
struct WaitForSeconds {
    float fSeconds;
    int iTimes = 1;
    explicit WaitForSeconds(float seconds, int times = 1) : fSeconds(seconds), iTimes(times) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the routine phase of the next frame.
// NextFrame(FrameNeed::LookOnly): the wait only shapes what is drawn (a glow that lights for a
// frame). A headless run that draws nothing may leave out the frame it would need and resume it
// in whichever frame comes next; what a match decides never waits this way.
enum class FrameNeed { Always, LookOnly };
struct NextFrame {
    FrameNeed need = FrameNeed::Always;
    NextFrame() = default;
    explicit NextFrame(FrameNeed frameNeed) : need(frameNeed) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes at the end of this frame, after tweens, before drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped; 0 is "none".
using RoutineId = uint64_t;

}  // namespace engine
