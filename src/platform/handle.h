#pragma once
// Handles to scene objects and their components.
//
// Game code never keeps raw pointers to scene objects: a water ball thrown and
// destroyed three seconds later must read as gone, not dangle. Objects live in
// slots of an ObjectTable; a handle stores the slot index and the generation the
// slot had when the handle was made. Destroying an object bumps the generation,
// so every handle to it reads as empty from then on.
#include <cstdint>
#include <memory>
#include <vector>

namespace fc {

class GameObject;

class ObjectTable {
 public:
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };

  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // Takes ownership; returns the slot index. Slots freed by release() are reused.
  uint32_t insert(std::unique_ptr<GameObject> object);
  // Destroys the object in the slot and bumps its generation.
  void release(uint32_t index);

  GameObject* resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object.get() : nullptr;
  }
  uint32_t generation(uint32_t index) const { return slots_[index].generation; }
  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// Weak reference to a scene object. Empty by default and once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const ObjectTable* table, uint32_t index, uint32_t generation)
      : table_(table), index_(index), generation_(generation) {}

  GameObject* get() const { return table_ ? table_->resolve(index_, generation_) : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  uint32_t index() const { return index_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
    return a.table_ == b.table_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 private:
  const ObjectTable* table_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Weak reference to a component of type T. Components are never removed from a
// live object, so the pointer is valid exactly as long as the owning object is.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(ObjectRef owner, T* component) : owner_(owner), ptr_(component) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : owner_(other.owner()), ptr_(other.rawPointer()) {}

  T* get() const { return owner_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  const ObjectRef& owner() const { return owner_; }
  // The stored pointer without the liveness test; only for conversions.
  T* rawPointer() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.owner_ == b.owner_ && a.ptr_ == b.ptr_; }

 private:
  ObjectRef owner_;
  T* ptr_ = nullptr;
};

}  // namespace fc
