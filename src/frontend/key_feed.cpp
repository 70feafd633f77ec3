/*
 * Turns named key presses into counted holds on named buttons and queues a press or release only
 * when a button's count leaves or returns to zero. The queue waits until apply() replays it into
 * Input, after which the axes are read back from the buttons just updated. The views in the map,
 * counts and queue must point at text that outlives them.
 */
#include "frontend/key_feed.h"

#include "frontend/key_map.h"
#include "platform/input.h"

namespace fc::frontend {

namespace {
constexpr float kMouseAxisPerPixel = 0.1f;  // key_map.h: "Mouse X" is a tenth of the pixels moved
}  // namespace

KeyFeed::KeyFeed() {
  for (std::string_view name : knownButtons()) holders_[name] = 0;
  events_.reserve(64);
  for (const KeyBinding& k : defaultKeyMap()) map_.emplace_back(std::string(k.key), k.button);
}

void KeyFeed::setKeyMap(const std::vector<std::pair<std::string, std::string_view>>& map) {
  // Must come before the map is replaced: the down bits are indexed by position, so a later
  // release would reach the wrong buttons.
  releaseKeys();
  map_ = map;
  if (map_.size() > kMaxKeys) map_.resize(kMaxKeys);
}

void KeyFeed::key(std::string_view keyName, bool down) {
  for (size_t i = 0; i < map_.size(); ++i) {
    if (map_[i].first != keyName) continue;
    if (keysDown_[i] == down) return;
    keysDown_[i] = down;
    hold(map_[i].second, down);
  }
}

bool KeyFeed::keyDown(std::string_view keyName) const {
  for (size_t i = 0; i < map_.size(); ++i)
    if (map_[i].first == keyName) return keysDown_[i];
  return false;
}

void KeyFeed::hold(std::string_view button, bool down) {
  int& n = holders_[button];
  if (down) {
    // With W and Up both down the count is 2, so lifting W queues nothing.
    if (n++ == 0) events_.emplace_back(button, true);
  } else if (n > 0 && --n == 0) {
    events_.emplace_back(button, false);
  }
}

void KeyFeed::releaseKeys() {
  for (size_t i = 0; i < map_.size(); ++i)
    if (keysDown_[i]) {
      keysDown_[i] = false;
      hold(map_[i].second, false);
    }
}

void KeyFeed::apply(Input& in, Vec2 stick) {
  for (const auto& [button, down] : events_) {
    if (down) in.pressButton(button);
    else in.releaseButton(button);
  }
  events_.clear();
  in.setAxis("Horizontal", combineAxis(in.button("SteerLeft"), in.button("SteerRight"), stick.x));
  in.setAxis("Vertical", combineAxis(in.button("Brake"), in.button("Throttle"), stick.y));
  in.setAxis("Mouse X", mouseDelta_.x * kMouseAxisPerPixel);
  in.setAxis("Mouse Y", mouseDelta_.y * kMouseAxisPerPixel);
  mouseDelta_ = Vec2{0.0f};
}

}  // namespace fc::frontend
