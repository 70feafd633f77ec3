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
}

void KeyFeed::key(std::string_view keyName, bool down) {
  const std::vector<KeyBinding>& map = defaultKeyMap();
  for (size_t i = 0; i < map.size() && i < kMaxKeys; ++i) {
    if (map[i].key != keyName) continue;
    if (keysDown_[i] == down) return;
    keysDown_[i] = down;
    hold(map[i].button, down);
  }
}

bool KeyFeed::keyDown(std::string_view keyName) const {
  const std::vector<KeyBinding>& map = defaultKeyMap();
  for (size_t i = 0; i < map.size() && i < kMaxKeys; ++i)
    if (map[i].key == keyName) return keysDown_[i];
  return false;
}

void KeyFeed::hold(std::string_view button, bool down) {
  int& n = holders_[button];
  if (down) {
    if (n++ == 0) events_.emplace_back(button, true);
  } else if (n > 0 && --n == 0) {
    events_.emplace_back(button, false);
  }
}

void KeyFeed::releaseKeys() {
  const std::vector<KeyBinding>& map = defaultKeyMap();
  for (size_t i = 0; i < map.size() && i < kMaxKeys; ++i)
    if (keysDown_[i]) {
      keysDown_[i] = false;
      hold(map[i].button, false);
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
