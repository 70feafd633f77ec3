#pragma once
// A fixed ring of timed entries, for acting on what was seen a moment ago:
// each frame's entry goes in with its time, and the one read back is the
// newest that is at least the delay old. Its slots are made when it is built
// and then only assigned to, so an entry that keeps its storage on
// assignment (as vectors that have grown do) costs no allocation after the
// first rounds.
#include <cstddef>
#include <vector>

namespace fc::autoplay {

template <class T>
class DelayLine {
 public:
  // `delay` in seconds; room for `capacity` entries (at least two), enough
  // for the delay at the shortest frame time pushed.
  DelayLine(double delay, size_t capacity) : delay_(delay), slots_(capacity < 2 ? 2 : capacity) {}

  double delay() const { return delay_; }
  size_t capacity() const { return slots_.size(); }
  size_t size() const { return count_; }

  // The slot the next entry goes into, to be filled in place; it becomes the
  // newest once committed with its time. Times must not go backwards.
  T& next() { return slots_[head_].value; }
  void commit(double time) {
    slots_[head_].time = time;
    head_ = (head_ + 1) % slots_.size();
    if (count_ < slots_.size()) ++count_;
  }
  void push(double time, const T& value) {
    next() = value;
    commit(time);
  }

  // The newest entry at least the delay old at `now`; with none that old yet,
  // nothing. When the ring is too short for the delay it gives its oldest.
  const T* at(double now) const {
    for (size_t i = 1; i <= count_; ++i) {
      const Slot& s = slots_[(head_ + slots_.size() - i) % slots_.size()];
      if (s.time <= now - delay_ + 1e-9) return &s.value;
    }
    if (count_ == slots_.size()) return &slots_[head_].value;  // the oldest
    return nullptr;
  }
  // The time of the entry at(now) gives, or a negative number.
  double timeAt(double now) const {
    for (size_t i = 1; i <= count_; ++i) {
      const Slot& s = slots_[(head_ + slots_.size() - i) % slots_.size()];
      if (s.time <= now - delay_ + 1e-9) return s.time;
    }
    if (count_ == slots_.size()) return slots_[head_].time;
    return -1.0;
  }
  // Calls `f` with every entry pushed at `from` or later, oldest first.
  template <class F>
  void since(double from, F&& f) const {
    for (size_t i = count_; i > 0; --i) {
      const Slot& s = slots_[(head_ + slots_.size() - i) % slots_.size()];
      if (s.time >= from - 1e-9) f(s.value);
    }
  }
  void clear() {
    head_ = 0;
    count_ = 0;
  }

 private:
  struct Slot {
    double time = 0.0;
    T value{};
  };
  double delay_;
  std::vector<Slot> slots_;
  size_t head_ = 0;  // where the next entry goes
  size_t count_ = 0;
};

}  // namespace fc::autoplay
