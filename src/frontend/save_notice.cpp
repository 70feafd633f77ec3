#include "frontend/save_notice.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace fc::frontend {

using Kind = ProgressStore::SaveNotice::Kind;

float SaveNoticeClock::opacity(const ProgressStore::SaveNotice& notice, double now) {
  if (notice.revision != revision_) {
    revision_ = notice.revision;
    shownSince_ = now;
  }
  switch (notice.kind) {
    case Kind::None: return 0.0f;
    case Kind::NotSaving: return 1.0f;
    case Kind::Recovered: {
      const double left = kRecoveredNoticeSeconds - (now - shownSince_);
      return static_cast<float>(std::clamp(left, 0.0, 1.0));  // fades over the last second
    }
  }
  return 0.0f;
}

SaveNoticeBox layoutSaveNotice(const ProgressStore::SaveNotice& notice, float opacity, Vec2 win, float scale,
                               float topInset) {
  SaveNoticeBox box;
  if (notice.kind == Kind::None || notice.text.empty() || opacity <= 0.0f) return box;
  box.visible = true;
  box.trouble = notice.kind == Kind::NotSaving;
  box.text = notice.text;
  box.opacity = std::min(opacity, 1.0f);
  box.textSize = 16.0f * scale;
  // Hanging from the top edge in the middle: over nothing a player presses on
  // any screen (the garage's title bar between its title and the wallet, the
  // sky above the route arrow), below the banner when that is at the top.
  const float width = std::min(kNoticeWidth * scale, win.x * 0.5f);
  const float top = win.y - std::max(0.0f, topInset) - 4.0f * scale;
  box.bounds.min = Vec2{(win.x - width) * 0.5f, top - kNoticeMaxHeight * scale};
  box.bounds.max = Vec2{(win.x + width) * 0.5f, top};
  return box;
}

void paintSaveNotice(ImDrawList& l, ImFont* font, const SaveNoticeBox& box, Vec2 win) {
  if (!box.visible) return;
  ImFont* use = font ? font : ImGui::GetFont();
  const float scale = box.textSize / 16.0f;
  const float pad = 8.0f * scale;
  const float stripe = 5.0f * scale;
  const float wrap = box.bounds.size().x - 2.0f * pad - stripe;
  const char* begin = box.text.data();
  const char* end = begin + box.text.size();
  const ImVec2 extent = use->CalcTextSizeA(box.textSize, FLT_MAX, wrap, begin, end);
  // The box hangs from the top of its bounds, centred, as wide and as tall as its text.
  const float w = std::min(box.bounds.size().x, extent.x + 2.0f * pad + stripe);
  const float h = std::min(box.bounds.size().y, extent.y + 2.0f * pad * 0.75f);
  const float cx = box.bounds.center().x;
  const ImVec2 topLeft(cx - w * 0.5f, win.y - box.bounds.max.y);
  const ImVec2 bottomRight(cx + w * 0.5f, topLeft.y + h);
  const float a = box.opacity;
  auto rgba = [a](float r, float g, float b, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, alpha * a));
  };
  l.AddRectFilled(topLeft, bottomRight, rgba(0.05f, 0.06f, 0.09f, 0.88f), 8.0f * scale);
  const ImU32 accent = box.trouble ? rgba(1.0f, 0.72f, 0.1f, 1.0f) : rgba(0.3f, 0.8f, 0.4f, 1.0f);
  l.AddRectFilled(topLeft, ImVec2(topLeft.x + stripe, bottomRight.y), accent, 8.0f * scale, ImDrawFlags_RoundCornersLeft);
  l.AddText(use, box.textSize, ImVec2(topLeft.x + stripe + pad, topLeft.y + pad * 0.75f), rgba(1, 1, 1, 1), begin, end,
            wrap);
}

}  // namespace fc::frontend
