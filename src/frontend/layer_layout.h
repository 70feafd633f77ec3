#pragma once
// The window's layers as last laid out, laid out again only when what they
// show has changed. A layer stays the same for many frames (the consent form
// until it is answered, the banner, an open pause menu), and laying it out
// makes its labels and texts anew, so doing that every frame would allocate
// every frame.
#include <string>
#include <vector>

#include "frontend/player_settings.h"
#include "frontend/screen_layers.h"

namespace fc::frontend {

class LayerLayout {
 public:
  // The layers for `state` in a window of `windowSize` pixels at `scale`
  // pixels per canvas unit, as layoutLayers() makes them. The list stays
  // valid until the next call.
  const std::vector<Layer>& update(const LayerState& state, Vec2 windowSize, float scale);

 private:
  bool sameAsLast(const LayerState& state, Vec2 windowSize, float scale) const;

  bool laidOut_ = false;
  // What the layers were laid out for; the settings and the message by value,
  // since the state only points at them.
  LayerState state_;
  bool hasSettings_ = false;
  PlayerSettings settings_;
  std::string controlsMessage_;
  Vec2 windowSize_{0.0f};
  float scale_ = 0.0f;
  std::vector<Layer> layers_;
};

}  // namespace fc::frontend
