// Routines: C++20 coroutines owned by a component's object. A routine's first
// step runs synchronously inside StartRoutine, up to its first wait; later steps
// run in the frame's routine phase. A routine stops when its owner object is
// destroyed or deactivated (not when only the component is disabled).
//
//   Routine Blink() {
//       co_await NextFrame();
//       co_await WaitUntil([this] { return _ready; });  // first check right here
//       co_await WaitSeconds(0.5f);                       // scaled time
//       co_await OtherRoutine();                          // nested, resumes when it ends
//   }
//
// Prefer member coroutines: the captures of a lambda coroutine die with the lambda.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Anything a routine can wait for with WaitDone (asset loads, scene loads, ...).
class IAsyncOperation {
public:
    virtual ~IAsyncOperation() = default;
    virtual bool isDone() const = 0;
};

class Routine {
public:
    enum class Wait { None, NextFrame, Until, Done, Seconds, SecondsRealtime };

    struct promise_type {
        Wait wait = Wait::None;
        std::int64_t waitFrame = 0;
        double waitTarget = 0.0;
        std::function<bool()> predicate;
        const IAsyncOperation* operation = nullptr;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> continuation;

        // Frames come from a pool kept by size, so a routine started again in play
        // reuses the frame an earlier one gave back. Routines run on the main thread.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().continuation;
                if (parent) {
                    parent.promise().child = {};  // the parent waits on its own again
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using HandleType = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(HandleType h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(_h); }
    HandleType Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it at once as a child; the parent resumes when it ends.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(HandleType parent) noexcept {
        parent.promise().child = _h;
        _h.promise().continuation = parent;
        return _h;
    }
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    HandleType _h;
};

namespace detail {
std::int64_t CurrentFrame();
double CurrentTime(bool realtime);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::NextFrame;
        p.waitFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// The predicate is checked at the wait itself (same frame), then once per frame.
//
// GCC 12 destroys a temporary closure inside a co_await expression twice when the
// closure owns something (a captured string, shared_ptr or std::function). So a
// temporary predicate must be trivially destructible: capture `this`, references
// or plain values; bind anything richer to a named variable first.
struct WaitUntil {
    std::function<bool()> predicate;
    template <class F>
    explicit WaitUntil(F&& pred) : predicate(std::forward<F>(pred)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a temporary predicate must own nothing: capture this/references, or name it first");
    }
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::HandleType h) {
        auto& p = h.promise();
        p.wait = Routine::Wait::Until;
        p.waitFrame = detail::CurrentFrame();
        p.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}

protected:
    struct Negated {};
    template <class F>
    WaitUntil(Negated, F&& pred) : predicate([f = std::forward<F>(pred)]() mutable { return !f(); }) {}
};

struct WaitWhile : WaitUntil {
    template <class F>
    explicit WaitWhile(F&& pred) : WaitUntil(Negated{}, std::forward<F>(pred)) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "a temporary predicate must own nothing: capture this/references, or name it first");
    }
};

// Waits until an asynchronous operation reports done; checked once per frame.
struct WaitDone {
    const IAsyncOperation* operation;
    explicit WaitDone(const IAsyncOperation& op) : operation(&op) {}
    bool await_ready() const { return operation->isDone(); }
    void await_suspend(Routine::HandleType h) const {
        auto& p = h.promise();
        p.wait = Routine::Wait::Done;
        p.waitFrame = detail::CurrentFrame();
        p.operation = operation;
    }
    void await_resume() const noexcept {}
};

// Waits at least one frame and until `seconds` of scaled (or real) time passed.
struct WaitSeconds {
    double seconds;
    bool realtime = false;
    explicit WaitSeconds(double s, bool real = false) : seconds(s), realtime(real) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::HandleType h) const {
        auto& p = h.promise();
        p.wait = realtime ? Routine::Wait::SecondsRealtime : Routine::Wait::Seconds;
        p.waitFrame = detail::CurrentFrame();
        p.waitTarget = detail::CurrentTime(realtime) + seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime : WaitSeconds {
    explicit WaitSecondsRealtime(double s) : WaitSeconds(s, true) {}
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
