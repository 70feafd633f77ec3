#pragma once
// A scene object: a name, a tag, an active flag, a place in the hierarchy and
// its components. The first component is always its Transform.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace fc {

class Engine;
class Behaviour;

class GameObject {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // Own flag, and whether it and every parent are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Raises enable/disable hooks on every behaviour whose active state changes.
  void setActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  size_t childCount() const { return children_.size(); }
  // Keeps the local transform (not the world one).
  void setParent(GameObject* parent);

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ObjectRef ref() const { return self_; }
  // Place in scene order: an object created later comes later.
  uint64_t sceneOrder() const { return sceneOrder_; }
  Engine& engine() const { return *engine_; }
  // Set when the object is scheduled for destruction at the end of the frame.
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  void refreshActiveInHierarchy(bool parentActive);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  ObjectRef self_;
  uint64_t sceneOrder_ = 0;
};

template <class T>
T* GameObject::getComponentInChildren() const {
  if (T* t = getComponent<T>()) return t;
  for (GameObject* c : children_)
    if (T* t = c->getComponentInChildren<T>()) return t;
  return nullptr;
}

// A weak reference to a component.
template <class T>
Ref<T> refOf(T& component) {
  return Ref<T>(component.gameObject().ref(), &component);
}
template <class T>
Ref<T> refOf(T* component) {
  return component ? refOf(*component) : Ref<T>();
}
// The component of type T on the referenced object, or an empty Ref.
template <class T>
Ref<T> componentRef(const ObjectRef& object) {
  if (GameObject* g = object.get()) return refOf(g->getComponent<T>());
  return {};
}

}  // namespace fc
