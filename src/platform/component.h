#pragma once
// Base of everything attached to a scene object.
#include <memory>

#include "platform/handle.h"

namespace fc {

class Engine;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);

  // A copy for cloning a scene object; the copy is attached to the clone.
  virtual std::unique_ptr<Component> clone() const = 0;

 protected:
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual void onEnabledChanged() {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
};

// Implements clone() for plain components by copy construction.
template <class Derived, class Base = Component>
class ClonedComponent : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace fc
