#pragma once
// Base of everything attached to a scene object.
#include <memory>

#include "platform/handle.h"

namespace fc {

class Behaviour;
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

  // This component as a behaviour, or null: the engine asks it of every
  // component of an object each time it calls the object's hooks, at the
  // cost of a virtual call rather than a cast through the class tree.
  virtual Behaviour* asBehaviour() { return nullptr; }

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
