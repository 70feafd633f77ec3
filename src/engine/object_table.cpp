#include "platform/game_object.h"
#include "platform/handle.h"

namespace fc {

ObjectTable::ObjectTable() = default;
ObjectTable::~ObjectTable() = default;

uint32_t ObjectTable::insert(std::unique_ptr<GameObject> object) {
  if (!free_.empty()) {
    const uint32_t index = free_.back();
    free_.pop_back();
    slots_[index].object = std::move(object);
    return index;
  }
  slots_.push_back(Slot{std::move(object), 1});
  return static_cast<uint32_t>(slots_.size() - 1);
}

void ObjectTable::release(uint32_t index) {
  Slot& s = slots_[index];
  // Bump first so that handles read as empty while the object's destructor runs.
  ++s.generation;
  std::unique_ptr<GameObject> doomed = std::move(s.object);
  doomed.reset();
  free_.push_back(index);
}

}  // namespace fc
