#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/Time.h"

namespace engine {

// A timed routine: a C++20 coroutine that the frame loop resumes once its wait is over.
//
//   engine::Routine FakeTitleUI::Co_Wait(float seconds) {   // parameters by value
//       co_await engine::WaitForSecondsRealtime(seconds);
//       co_await engine::NextFrame();
//       auto ready = [this] { return mbDone; };               // name the lambda, then await it
//       co_await engine::WaitUntil(ready);
//       co_await Co_Other();                                   // runs a nested routine to its end
//   }
//   StartCoroutine("Co_Wait", Co_Wait(2.f));                   // Component.h
//
// Waits: WaitForSeconds (scaled time; never ends while the time scale is 0), WaitForSecondsRealtime,
// NextFrame, WaitForEndOfFrame (this frame's end when awaited before it), WaitUntil / WaitWhile (tested
// at once, then once a frame). Every wait except WaitForEndOfFrame and a condition already met lasts at
// least one frame. A routine only runs while the frame loop (RoutineRunner) owns it.
class Routine {
  public:
    enum class Wait : uint8_t { None, Scaled, Real, NextFrame, EndOfFrame, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> condition;
        bool conditionValue = true;                        // WaitUntil: true, WaitWhile: false
        std::coroutine_handle<promise_type> child;         // nested routine being awaited
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().continuation;
                if (!parent) return std::noop_coroutine();
                parent.promise().child = {};
                return parent;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle GetHandle() const { return h_; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // Awaiting a routine runs it (at once, in this frame) and resumes the awaiting one when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().continuation = parent;
        parent.promise().child = h_;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// The frame loop's phase that a routine is being resumed in (end-of-frame waits look at it).
struct RoutineClock {
    static inline bool inEndOfFrame = false;
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Scaled;
        p.until = Time::GameTimeAsDouble() + seconds;
        p.frame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = Routine::Wait::Real;
        p.until = Time::RealTimeAsDouble() + seconds;
        p.frame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::NextFrame;
        h.promise().frame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::EndOfFrame;
        // Awaited at the end of a frame: the end of the next one.
        h.promise().frame = RoutineClock::inEndOfFrame ? Time::FrameCount() : Time::FrameCount() - 1;
    }
    void await_resume() const noexcept {}
};

// The condition is copied into the routine when it suspends; the awaiter itself holds it only until then.
struct WaitUntil {
    std::function<bool()> condition;
    bool expected = true;
    explicit WaitUntil(std::function<bool()> c, bool value = true)
        : condition(std::move(c)), expected(value) {}
    bool await_ready() const { return !condition || condition() == expected; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = Routine::Wait::Until;
        p.condition = std::move(condition);
        p.conditionValue = expected;
        p.frame = Time::FrameCount();
    }
    void await_resume() const noexcept {}
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> c) : WaitUntil(std::move(c), false) {}
};

}  // namespace engine
