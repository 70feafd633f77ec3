#pragma once
// The short entrance of a panel that appears (the finish panel, the pause
// menu, the briefing, a dialog): it fades in and slides up into its place over
// kEntranceSeconds, counted from the first frame it is drawn after a frame it
// was not. Only the picture moves; the panel's rectangle, which presses are
// tested against, is in its place from the start. A fixed table of the panels
// seen lately, so that drawing allocates nothing.
#include <array>
#include <cstdint>

#include "platform/handle.h"

struct ImDrawList;

namespace fc::frontend {

inline constexpr double kEntranceSeconds = 0.15;

class PanelTransitions {
 public:
  // Starts a frame at `now` (seconds).
  void beginFrame(double now);
  // How far the panel's entrance has come, 0..1 (1: in place), noting that it
  // is drawn this frame.
  float progress(const ObjectRef& panel);
  // The same for one of the window's own layers (screen_layers.h), by its kind.
  float progressOfLayer(int layerKind);

  // The eased share of the slide and fade for a progress.
  static float eased(float progress);
  // Moves the vertices the panel drew, from `firstVertex` on, `slide` pixels
  // down and fades them to `alpha`.
  static void apply(ImDrawList& list, int firstVertex, float slide, float alpha);

 private:
  struct Entry {
    ObjectRef panel;
    int layer = -1;  // a layer's kind; -1 for a panel of the game's
    double shownAt = 0.0;
    std::uint64_t seenFrame = 0;
  };
  std::array<Entry, 24> entries_{};
  float progressOf(const ObjectRef& panel, int layer);
  std::uint64_t frame_ = 0;
  double now_ = 0.0;
};

}  // namespace fc::frontend
