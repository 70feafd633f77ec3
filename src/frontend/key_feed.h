#pragma once
// The one way keys, mouse buttons and pad buttons reach the engine's Input:
// the named buttons of key_map.h, pressed and released in the order they
// happened, the driving axes "Horizontal" and "Vertical" made from the held
// steering and pedal buttons with an analogue stick added, and the mouse's
// movement as "Mouse X" / "Mouse Y". The window
// feeds it from SDL's events (sdl_input.h); anything else that plays on the
// keyboard feeds it the same keys by name, so the game sees both alike.
#include <bitset>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace fc {
class Input;
}

namespace fc::frontend {

class KeyFeed {
 public:
  static constexpr size_t kMaxKeys = 64;  // room for every key the key map lists

  KeyFeed();  // the key map's default keys

  // The keys and the named buttons they hold from now on (the player's own
  // bindings); the keys held before let go first.
  void setKeyMap(const std::vector<std::pair<std::string, std::string_view>>& map);

  // A key of the key map, by its name there ("W", "Space", "Escape"), went
  // down or up. A key already in that state, and a key the map does not
  // list, change nothing.
  void key(std::string_view keyName, bool down);
  bool keyDown(std::string_view keyName) const;
  // A holder of a named button (a key, a mouse or pad button) went down or
  // up; the button is held while any of its holders is.
  void hold(std::string_view button, bool down);
  // Lets go of every key pressed through key().
  void releaseKeys();
  // The mouse moved by `pixels` (y up).
  void mouseMoved(Vec2 pixels) { mouseDelta_ += pixels; }

  // Writes the presses and releases since the last call into `input`, in
  // order, then the driving axes from the held buttons and `stick` (x
  // steering, y throttle up and brake down, each -1..1), and the mouse's
  // movement since the last call.
  void apply(Input& input, Vec2 stick = Vec2{0.0f});

 private:
  std::vector<std::pair<std::string, std::string_view>> map_;  // key name, named button
  std::bitset<kMaxKeys> keysDown_;
  std::map<std::string_view, int> holders_;
  std::vector<std::pair<std::string_view, bool>> events_;
  Vec2 mouseDelta_{0.0f};
};

}  // namespace fc::frontend
