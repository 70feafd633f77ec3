#pragma once
// Timed sequences as C++20 coroutines.
//
// A behaviour writes a sequence as a member coroutine returning Task and starts
// it with startCoroutine(). Inside it:
//   co_await fc::WaitSeconds{0.8f};   // scaled time; stands still at time scale 0
//   co_await fc::WaitEndOfFrame{};    // after this frame's late hooks
// The engine owns the coroutine frame from the start on, resumes it on the main
// thread and destroys it when it ends, when it is stopped or when its behaviour's
// object is deactivated or destroyed.
#include <coroutine>
#include <exception>
#include <utility>

namespace fc {

enum class WaitKind { None, Seconds, EndOfFrame };

class Task {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0.0;

    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { reset(); }

  // Hands the coroutine frame over to its new owner (the scheduler).
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits the given scaled seconds: the sequence resumes on the first frame by
// which that much scaled time has passed (0.00001 resumes on the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Waits until the end of the current frame.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

}  // namespace fc
