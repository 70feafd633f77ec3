#include "frontend/layer_painter.h"

#include <imgui.h>

#include <cfloat>
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace fc::frontend {

namespace {

ImU32 rgba(float r, float g, float b, float a = 1.0f) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// Window pixels, y up, to ImGui's y down.
struct Flip {
  float height;
  ImVec2 operator()(Vec2 p) const { return ImVec2(p.x, height - p.y); }
};

void rectFilled(ImDrawList& l, const Flip& f, const LayerRect& r, ImU32 c, float rounding = 0.0f) {
  l.AddRectFilled(f(Vec2{r.min.x, r.max.y}), f(Vec2{r.max.x, r.min.y}), c, rounding);
}

void centredText(ImDrawList& l, ImFont* font, const Flip& f, const LayerRect& r, const std::string& text, float size,
                 ImU32 c, bool left = false) {
  if (text.empty()) return;
  ImFont* use = font ? font : ImGui::GetFont();
  const float wrap = r.size().x;
  const ImVec2 extent = use->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
  const ImVec2 topLeft = f(Vec2{r.min.x, r.max.y});
  const float x = left ? topLeft.x : topLeft.x + (r.size().x - extent.x) * 0.5f;
  const ImVec2 at(x, topLeft.y + (r.size().y - extent.y) * 0.5f);
  l.AddText(use, size, at, c, text.c_str(), nullptr, wrap);
}

}  // namespace

void paintWorldLabels(ImDrawList& l, ImFont* font, const std::vector<WorldLabel>& labels, Vec2 win) {
  const Flip f{win.y};
  ImFont* use = font ? font : ImGui::GetFont();
  for (const WorldLabel& w : labels) {
    const ImVec2 extent = use->CalcTextSizeA(w.pixelSize, FLT_MAX, 0.0f, w.text.c_str());
    const ImVec2 c = f(w.position);
    l.AddText(use, w.pixelSize, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f),
              ImGui::ColorConvertFloat4ToU32(ImVec4(w.color.r, w.color.g, w.color.b, w.color.a)), w.text.c_str());
  }
}

void paintNavigation(ImDrawList& l, ImFont* font, const Navigation& nav, Vec2 win, float scale) {
  const Flip f{win.y};
  if (nav.mapRoute.size() >= 2) {
    l.PushClipRect(f(Vec2{nav.mapMin.x, nav.mapMax.y}), f(Vec2{nav.mapMax.x, nav.mapMin.y}), true);
    std::vector<ImVec2> points;
    points.reserve(nav.mapRoute.size());
    for (const Vec2& p : nav.mapRoute) points.push_back(f(p));
    l.AddPolyline(points.data(), static_cast<int>(points.size()), rgba(0.3f, 0.8f, 1.0f), 0, 4.0f * scale);
    l.AddCircleFilled(points.front(), 7.0f * scale, rgba(1.0f, 1.0f, 1.0f));          // the vehicle
    l.AddCircleFilled(points.back(), 8.0f * scale, rgba(1.0f, 0.25f, 0.15f));        // the site
    l.PopClipRect();
  }
  if (nav.arrowAngle) {
    // An arrow at the top centre, below the banner, pointing the way on screen.
    const ImVec2 c(win.x * 0.5f, 105.0f * scale);
    const float a = *nav.arrowAngle;
    const float s = std::sin(a), co = std::cos(a);
    auto rot = [&](float x, float y) {  // arrow space: y up the screen, pointing at -y in ImGui space
      return ImVec2(c.x + (x * co - y * s) * scale, c.y + (x * s + y * co) * scale);
    };
    const ImVec2 head[] = {rot(0, -42), rot(30, -2), rot(-30, -2)};
    const ImVec2 tail[] = {rot(-12, -4), rot(12, -4), rot(12, 34), rot(-12, 34)};
    l.AddCircleFilled(c, 50.0f * scale, rgba(0.0f, 0.0f, 0.0f, 0.35f), 32);
    l.AddConvexPolyFilled(head, 3, rgba(1.0f, 0.78f, 0.1f));
    l.AddConvexPolyFilled(tail, 4, rgba(1.0f, 0.78f, 0.1f));
    const LayerRect under{Vec2{c.x - 100 * scale, win.y - c.y - 82 * scale}, Vec2{c.x + 100 * scale, win.y - c.y - 52 * scale}};
    centredText(l, font, f, under, fmt::format("{} m", static_cast<int>(std::lround(nav.distanceLeft))), 24.0f * scale,
                rgba(1, 1, 1));
  }
}

namespace {

bool consentAnswer(LayerAction a) { return a == LayerAction::ConsentAccept || a == LayerAction::ConsentRefuse; }

// A button's label on one line: a long one is drawn smaller rather than wrapped.
float labelSize(ImFont* font, const LayerButton& b) {
  ImFont* use = font ? font : ImGui::GetFont();
  const float size = b.rect.size().y * 0.55f;
  const float room = b.rect.size().x * 0.88f;
  const float wide = use->CalcTextSizeA(size, FLT_MAX, 0.0f, b.label.c_str()).x;
  return wide > room ? size * room / wide : size;
}

}  // namespace

void paintLayers(ImDrawList& l, ImFont* font, const std::vector<Layer>& layers, Vec2 win) {
  const Flip f{win.y};
  for (const Layer& layer : layers) {
    // The consent form's two answers share one label size, as they share a colour.
    float answerSize = FLT_MAX;
    for (const LayerButton& b : layer.buttons)
      if (consentAnswer(b.action)) answerSize = std::min(answerSize, labelSize(font, b));
    switch (layer.kind) {
      case LayerKind::Banner:
        rectFilled(l, f, layer.rect, rgba(0.98f, 0.85f, 0.2f));
        break;
      case LayerKind::FullScreenAd:
        rectFilled(l, f, layer.rect, rgba(0.08f, 0.1f, 0.22f));
        break;
      case LayerKind::Consent:
        rectFilled(l, f, LayerRect{Vec2{0.0f}, win}, rgba(0, 0, 0, 0.55f));
        rectFilled(l, f, layer.rect, rgba(0.96f, 0.96f, 0.96f), 12.0f);
        break;
      case LayerKind::PauseMenu:
        rectFilled(l, f, layer.rect, rgba(0.04f, 0.05f, 0.09f, 0.92f), 10.0f);
        break;
    }
    const bool light = layer.kind == LayerKind::Consent || layer.kind == LayerKind::Banner;
    const ImU32 ink = light ? rgba(0.1f, 0.1f, 0.12f) : rgba(1, 1, 1);
    for (const LayerText& t : layer.texts) centredText(l, font, f, t.rect, t.text, t.size, ink, t.left);
    for (const LayerButton& b : layer.buttons) {
      const float h = b.rect.size().y;
      if (b.checkBox) {
        const LayerRect tick{b.rect.min + Vec2{4, 6}, b.rect.min + Vec2{4 + h - 12, h - 6}};
        rectFilled(l, f, tick, rgba(0.95f, 0.95f, 0.95f));
        if (b.checked)
          rectFilled(l, f, LayerRect{tick.min + Vec2{h * 0.15f}, tick.max - Vec2{h * 0.15f}}, rgba(0.1f, 0.55f, 0.15f));
        const LayerRect caption{b.rect.min + Vec2{h + 4, 0}, b.rect.max};
        centredText(l, font, f, caption, b.label, h * 0.5f, ink, true);
        continue;
      }
      const bool close = b.action == LayerAction::AdClose || b.action == LayerAction::ConsentClose ||
                         b.action == LayerAction::Quit;
      // The consent form's two answers share one colour: neither is the default.
      const bool answer = consentAnswer(b.action);
      const ImU32 fill = close    ? rgba(0.35f, 0.37f, 0.42f)
                         : answer ? rgba(0.16f, 0.36f, 0.78f)
                                  : rgba(0.15f, 0.6f, 0.25f);
      rectFilled(l, f, b.rect, fill, h * 0.15f);
      centredText(l, font, f, b.rect, b.label, answer ? answerSize : labelSize(font, b), rgba(1, 1, 1));
    }
  }
}

}  // namespace fc::frontend
