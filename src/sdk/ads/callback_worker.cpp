#include "sdk/ads/callback_worker.h"

#include <algorithm>

namespace fc::sdk {

CallbackWorker::CallbackWorker() : thread_([this] { run(); }) {}

CallbackWorker::~CallbackWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackWorker::after(std::chrono::milliseconds delay, std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(Call{std::chrono::steady_clock::now() + delay, order_++, std::move(fn)});
  }
  wake_.notify_all();
}

void CallbackWorker::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (calls_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(calls_.begin(), calls_.end(), [](const Call& a, const Call& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // A copy: the queue may grow (and move) while this thread waits.
    const auto due = next->due;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> fn = std::move(next->fn);
    calls_.erase(next);
    // The call may queue further calls, so it runs without the lock.
    lock.unlock();
    fn();
    lock.lock();
  }
}

}  // namespace fc::sdk
