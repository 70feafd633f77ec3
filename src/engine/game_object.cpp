/*
 * Links objects into a tree through raw parent and child pointers and pushes the effective active
 * state down it. Both setActive and setParent end in refreshActiveInHierarchy. That walk tells the
 * engine only about objects whose effective state really flipped.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace fc {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
  // The transform does not go through attach, so registerComponent is not called for it here;
  // components_ owns it and transform_ only points at it.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->registerComponent(*this, ref);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
  // An inactive parent wins: with activeSelf_ true and parentActive false the result is still
  // false.
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_->activeStateChanged(*this, now);
  }
  for (GameObject* c : children_) c->refreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_->touch();
  refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

}  // namespace fc
