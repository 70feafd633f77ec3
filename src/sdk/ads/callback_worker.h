#pragma once
// A worker thread that runs calls after a delay, the way a network SDK calls
// back from its own thread once a request has come back. Calls still waiting
// when the worker is destroyed are dropped; the destructor joins the thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fc::sdk {

class CallbackWorker {
 public:
  CallbackWorker();
  ~CallbackWorker();
  CallbackWorker(const CallbackWorker&) = delete;
  CallbackWorker& operator=(const CallbackWorker&) = delete;

  // Runs `fn` on the worker thread `delay` from now. Calls due at the same
  // time run in the order they were queued.
  void after(std::chrono::milliseconds delay, std::function<void()> fn);

 private:
  struct Call {
    std::chrono::steady_clock::time_point due;
    uint64_t order;
    std::function<void()> fn;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Call> calls_;
  uint64_t order_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts after the members it uses exist
};

}  // namespace fc::sdk
