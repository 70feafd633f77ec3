/*
 * Times panel entrances in a fixed table and applies them to vertices already drawn. beginFrame
 * must come before a frame's progress queries, which compare an entry's last frame with the
 * current one. Game panels and window layers share the table, matched on object reference and
 * layer number together.
 */
#include "frontend/panel_transitions.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace fc::frontend {

void PanelTransitions::beginFrame(double now) {
  ++frame_;
  now_ = now;
}

float PanelTransitions::progress(const ObjectRef& panel) { return progressOf(panel, -1); }

float PanelTransitions::progressOfLayer(int layerKind) { return progressOf(ObjectRef{}, layerKind); }

float PanelTransitions::progressOf(const ObjectRef& panel, int layer) {
  Entry* found = nullptr;
  Entry* oldest = &entries_[0];
  for (Entry& e : entries_) {
    if (e.seenFrame != 0 && e.panel == panel && e.layer == layer) {
      found = &e;
      break;
    }
    // Unused entries have seenFrame 0, so they are taken before a used one is replaced.
    if (e.seenFrame < oldest->seenFrame) oldest = &e;
  }
  if (!found) {
    found = oldest;
    found->panel = panel;
    found->layer = layer;
    found->seenFrame = 0;
    found->shownAt = now_;
  }
  // Not drawn on the frame before: it appears now.
  if (found->seenFrame + 1 < frame_) found->shownAt = now_;
  found->seenFrame = frame_;
  return static_cast<float>(std::clamp((now_ - found->shownAt) / kEntranceSeconds, 0.0, 1.0));
}

float PanelTransitions::eased(float p) {
  const float q = 1.0f - std::clamp(p, 0.0f, 1.0f);
  return 1.0f - q * q * q;
}

void PanelTransitions::apply(ImDrawList& l, int firstVertex, float slide, float alpha) {
  // Full alpha gives 256, not 255, so the shift by 8 keeps the old value exactly; 0.5 gives 128
  // and turns 255 into 127.
  const auto a = static_cast<unsigned>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);
  for (int i = firstVertex; i < l.VtxBuffer.Size; ++i) {
    ImDrawVert& v = l.VtxBuffer[i];
    v.pos.y += slide;
    const unsigned old = (v.col >> IM_COL32_A_SHIFT) & 0xFF;
    v.col = (v.col & ~IM_COL32_A_MASK) | (std::min(255u, (old * a) >> 8) << IM_COL32_A_SHIFT);
  }
}

}  // namespace fc::frontend
