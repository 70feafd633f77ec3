// Layer layout: comparing what the layers show with the last frame's.
#include "frontend/layer_layout.h"

namespace fc::frontend {

// A field the layout reads must be compared here too, or a change to it alone leaves the old
// layers showing.
bool LayerLayout::sameAsLast(const LayerState& state, Vec2 windowSize, float scale) const {
  if (!laidOut_ || windowSize != windowSize_ || scale != scale_) return false;
  if (!(state.ad == state_.ad) || state.consentShowing != state_.consentShowing ||
      state.pauseMenuOpen != state_.pauseMenuOpen || state.controlsPage != state_.controlsPage ||
      state.capturingSlot != state_.capturingSlot || state.controlsMessage != controlsMessage_)
    return false;
  // settings_ keeps its old value when the settings go null, so presence is compared first:
  // settings, then null, then the same settings again lays out each time.
  if ((state.settings != nullptr) != hasSettings_) return false;
  return !state.settings || *state.settings == settings_;
}

// Returns layers_ untouched when nothing differs; otherwise lays out and records every input
// sameAsLast() compares on the next call.
const std::vector<Layer>& LayerLayout::update(const LayerState& state, Vec2 windowSize, float scale) {
  if (sameAsLast(state, windowSize, scale)) return layers_;
  layers_ = layoutLayers(state, windowSize, scale);
  laidOut_ = true;
  state_ = state;
  hasSettings_ = state.settings != nullptr;
  if (state.settings) settings_ = *state.settings;
  controlsMessage_.assign(state.controlsMessage);
  // The kept state points at nothing of the caller's.
  state_.settings = nullptr;
  state_.controlsMessage = {};
  windowSize_ = windowSize;
  scale_ = scale;
  return layers_;
}

}  // namespace fc::frontend
