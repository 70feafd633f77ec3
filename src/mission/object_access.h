#pragma once
// Small helpers for reaching scene objects through handles: an object that is
// not there (never set in the scene, or destroyed) is skipped.
#include <cstddef>
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"

namespace fc::mission {

inline void setActive(const ObjectRef& object, bool active) {
  if (GameObject* g = object.get()) g->setActive(active);
}

inline bool activeInHierarchy(const ObjectRef& object) {
  const GameObject* g = object.get();
  return g && g->activeInHierarchy();
}

// Entry i of an array the scene fills to a fixed minimum length, or the empty
// value when the scene is shorter.
template <class T>
T entryOf(const std::vector<T>& array, size_t i) {
  return i < array.size() ? array[i] : T{};
}

template <class T>
T* componentOf(const ObjectRef& object) {
  GameObject* g = object.get();
  return g ? g->getComponent<T>() : nullptr;
}

}  // namespace fc::mission
