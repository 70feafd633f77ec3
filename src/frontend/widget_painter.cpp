#include "frontend/widget_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "frontend/pointer_router.h"
#include "frontend/radial_fill.h"
#include "frontend/sprite_icons.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace fc::frontend {

namespace {

ImU32 toImColor(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

struct ScreenMap {
  float scale;
  float height;
  // Canvas (y up) to ImGui's window pixels (y down).
  ImVec2 operator()(Vec2 p) const { return ImVec2(p.x * scale, height - p.y * scale); }
};

void rect(ImDrawList& l, const ScreenMap& m, Vec2 lo, Vec2 hi, ImU32 c) {
  const ImVec2 a = m(Vec2{lo.x, hi.y}), b = m(Vec2{hi.x, lo.y});
  l.AddRectFilled(a, b, c);
}

void paintImage(ImDrawList& l, const ScreenMap& m, const RectTransform& r, const Image& img, Color color) {
  const ImU32 c = toImColor(color);
  const Vec2 lo = r.minCorner(), hi = r.maxCorner();
  switch (img.fillMethod) {
    case FillMethod::None:
      // A named icon is drawn as its vector shape in the image's colour.
      if (isKnownSprite(img.sprite)) {
        const ImVec2 a = m(Vec2{lo.x, hi.y}), b = m(Vec2{hi.x, lo.y});
        paintSpriteIcon(l, img.sprite, Vec2{a.x, a.y}, Vec2{b.x, b.y}, color);
        break;
      }
      rect(l, m, lo, hi, c);
      break;
    case FillMethod::Horizontal: {
      const FillRect f = horizontalFill(lo, hi, img.fillAmount());
      if (f.max.x > f.min.x) rect(l, m, f.min, f.max, c);
      break;
    }
    case FillMethod::Radial360: {
      const auto fan = radialFillFan(lo, hi, img.fillAmount());
      if (fan.size() < 3) break;
      l.PrimReserve(static_cast<int>((fan.size() - 2) * 3), static_cast<int>((fan.size() - 2) * 3));
      const ImVec2 uv = l._Data->TexUvWhitePixel;
      for (size_t i = 2; i < fan.size(); ++i)
        for (const Vec2& p : {fan[0], fan[i - 1], fan[i]}) {
          const ImDrawIdx idx = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
          l.PrimWriteVtx(m(p), uv, c);
          l.PrimWriteIdx(idx);
        }
      break;
    }
  }
}

void paintText(ImDrawList& l, const ScreenMap& m, const PaintContext& ctx, const RectTransform& r, const Text& t) {
  if (t.text.empty()) return;
  ImFont* font = ctx.font ? ctx.font : ImGui::GetFont();
  const float size = std::max(1.0f, t.fontSize * m.scale);
  const char* begin = t.text.c_str();
  const char* end = begin + t.text.size();
  const float wrap = r.size.x * m.scale;
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
  const ImVec2 lo = m(Vec2{r.minCorner().x, r.maxCorner().y});
  const ImVec2 box(r.size.x * m.scale, r.size.y * m.scale);
  // Centred in its rectangle, wrapping at its width.
  const ImVec2 at(lo.x + (box.x - extent.x) * 0.5f, lo.y + (box.y - extent.y) * 0.5f);
  l.AddText(font, size, at, toImColor(t.color), begin, end, wrap);
}

}  // namespace

Color tintForState(Color base, bool interactable, bool pressed) {
  if (!interactable) return Color{base.r * 0.5f + 0.25f, base.g * 0.5f + 0.25f, base.b * 0.5f + 0.25f, base.a * 0.6f};
  if (pressed) return Color{base.r * 0.75f, base.g * 0.75f, base.b * 0.75f, base.a};
  return base;
}

void paintWidgets(ImDrawList& l, const Engine& engine, const PointerRouter& router, const PaintContext& ctx) {
  const ScreenMap m{ctx.scaler.scaleFor(ctx.screenSize), ctx.screenSize.y};
  const GameObject* over = ctx.overPass ? ctx.over.get() : nullptr;
  bool overDue = false;  // `over` is painted; the pass follows its last child
  const auto under = [&](const GameObject* o) {
    for (; o; o = o->parent())
      if (o == over) return true;
    return false;
  };
  for (GameObject* o : engine.objects(false)) {
    if (overDue && !under(o)) {
      ctx.overPass(l);
      overDue = false;
    }
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    if (o == over) overDue = true;
    const auto* r = o->getComponent<RectTransform>();
    if (!r || !r->enabled()) continue;
    const auto* button = o->getComponent<Button>();
    const auto* toggle = o->getComponent<Toggle>();
    const bool interactable = (!button || button->interactable) && (!toggle || toggle->interactable);
    const bool pressed = router.isPressed(*o);
    if (const auto* img = o->getComponent<Image>(); img && img->enabled())
      paintImage(l, m, *r, *img, tintForState(img->color, interactable, pressed));
    else if (button && button->enabled())
      rect(l, m, r->minCorner(), r->maxCorner(), toImColor(tintForState(Color{0.85f, 0.85f, 0.85f, 1}, interactable, pressed)));

    if (toggle && toggle->enabled()) {
      // A check box at the left of the rectangle.
      const float side = std::min(r->size.x, r->size.y) * 0.8f;
      const Vec2 lo{r->minCorner().x + side * 0.125f, r->center().y - side * 0.5f};
      const Vec2 hi = lo + Vec2{side};
      rect(l, m, lo, hi, toImColor(tintForState(Color{0.95f, 0.95f, 0.95f, 1}, interactable, pressed)));
      if (toggle->isOn()) rect(l, m, lo + side * 0.2f, hi - side * 0.2f, toImColor(Color{0.1f, 0.55f, 0.15f, 1}));
    }
    if (const auto* bar = o->getComponent<Scrollbar>(); bar && bar->enabled()) {
      const Vec2 lo = r->minCorner(), hi = r->maxCorner();
      rect(l, m, lo, hi, toImColor(Color{0.2f, 0.2f, 0.2f, 0.7f}));
      const bool horizontal = r->size.x >= r->size.y;
      const float handle = 0.2f;
      if (horizontal) {
        const float x = lo.x + (r->size.x * (1 - handle)) * bar->value();
        rect(l, m, {x, lo.y}, {x + r->size.x * handle, hi.y}, toImColor(Color{0.9f, 0.9f, 0.9f, 1}));
      } else {
        const float y = lo.y + (r->size.y * (1 - handle)) * bar->value();
        rect(l, m, {lo.x, y}, {hi.x, y + r->size.y * handle}, toImColor(Color{0.9f, 0.9f, 0.9f, 1}));
      }
    }
    if (const auto* field = o->getComponent<InputField>(); field && field->enabled()) {
      if (!o->getComponent<Image>()) rect(l, m, r->minCorner(), r->maxCorner(), toImColor(Color{1, 1, 1, 0.9f}));
      Text shown;
      shown.text = field->text;
      shown.color = Color{0.1f, 0.1f, 0.1f, 1};
      shown.fontSize = r->size.y * 0.6f;
      paintText(l, m, ctx, *r, shown);
    }
    if (const auto* text = o->getComponent<Text>(); text && text->enabled()) paintText(l, m, ctx, *r, *text);
  }
  if (overDue) ctx.overPass(l);
}

}  // namespace fc::frontend
