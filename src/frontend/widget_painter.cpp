#include "frontend/widget_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>

#include "frontend/pointer_router.h"
#include "frontend/radial_fill.h"
#include "frontend/sprite_icons.h"
#include "frontend/text_field_focus.h"
#include "frontend/text_field_painter.h"
#include "frontend/text_fit.h"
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

void paintImage(ImDrawList& l, const ScreenMap& m, const CanvasRect& r, const Image& img, Color color) {
  const ImU32 c = toImColor(color);
  const Vec2 lo = r.min, hi = r.max();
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
      const RadialFan fan = radialFillFanPoints(lo, hi, img.fillAmount());
      if (fan.size < 3) break;
      l.PrimReserve(static_cast<int>((fan.size - 2) * 3), static_cast<int>((fan.size - 2) * 3));
      const ImVec2 uv = l._Data->TexUvWhitePixel;
      for (size_t i = 2; i < fan.size; ++i)
        for (const Vec2& p : {fan.points[0], fan.points[i - 1], fan.points[i]}) {
          const ImDrawIdx idx = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
          l.PrimWriteVtx(m(p), uv, c);
          l.PrimWriteIdx(idx);
        }
      break;
    }
  }
}

// Fitted into its rectangle (text_fit.h): centred vertically, aligned as the
// text asks, each line placed on its own so that centred lines stay centred.
void paintText(ImDrawList& l, const ScreenMap& m, const PaintContext& ctx, const CanvasRect& r, const Text& t) {
  if (t.text.empty()) return;
  ImFont* font = ctx.font ? ctx.font : ImGui::GetFont();
  const TextFit fit = fitText(*font, t, r.size);
  const float pixels = std::max(1.0f, fit.size * m.scale);
  const Vec2 room = textRoom(r.size);
  const float left = r.min.x + (r.size.x - room.x) * 0.5f;
  // Canvas y of the first line's top: the block centred in the rectangle.
  float top = r.center().y + fit.extent.y * 0.5f;
  const ImU32 colour = toImColor(t.color);
  // A text that cannot shrink enough is cut at its widget's edges.
  if (!fit.fits) l.PushClipRect(m(Vec2{r.min.x, r.max().y}), m(Vec2{r.max().x, r.min.y}), true);
  forEachLine(*font, t.text, fit.size, fit.wrapWidth, [&](const char* begin, const char* end, float width) {
    float x = left;
    if (t.align == TextAlign::Center) x = left + (room.x - width) * 0.5f;
    if (t.align == TextAlign::Right) x = left + room.x - width;
    l.AddText(font, pixels, m(Vec2{x, top}), colour, begin, end);
    top -= fit.size;
  });
  if (!fit.fits) l.PopClipRect();
}

// A field's placeholder gives way to the text the field shows.
bool hiddenPlaceholder(const GameObject& o, const Text& text, const PaintContext& ctx) {
  const GameObject* parent = o.parent();
  const auto* field = parent ? parent->getComponent<InputField>() : nullptr;
  if (!field || !field->enabled() || field->placeholder.get() != &text) return false;
  if (ctx.typing && ctx.typing->field() == parent)
    return !ctx.typing->edit().text().empty() || ctx.typing->edit().composing();
  return !field->text.empty();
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
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt || !rt->enabled()) continue;
    const CanvasRect r = rt->rect();
    const auto* button = o->getComponent<Button>();
    const auto* toggle = o->getComponent<Toggle>();
    const bool interactable = (!button || button->interactable) && (!toggle || toggle->interactable);
    const bool pressed = router.isPressed(*o);
    if (const auto* img = o->getComponent<Image>(); img && img->enabled())
      paintImage(l, m, r, *img, tintForState(img->color, interactable, pressed));
    else if (button && button->enabled())
      rect(l, m, r.min, r.max(), toImColor(tintForState(Color{0.85f, 0.85f, 0.85f, 1}, interactable, pressed)));

    if (toggle && toggle->enabled()) {
      const CanvasRect box = Toggle::boxIn(r);
      rect(l, m, box.min, box.max(), toImColor(tintForState(Color{0.95f, 0.95f, 0.95f, 1}, interactable, pressed)));
      if (toggle->isOn())
        rect(l, m, box.min + box.size * 0.2f, box.max() - box.size * 0.2f, toImColor(Color{0.1f, 0.55f, 0.15f, 1}));
    }
    if (const auto* bar = o->getComponent<Scrollbar>(); bar && bar->enabled()) {
      const Vec2 lo = r.min, hi = r.max();
      rect(l, m, lo, hi, toImColor(Color{0.2f, 0.2f, 0.2f, 0.7f}));
      const bool horizontal = r.size.x >= r.size.y;
      const float handle = 0.2f;
      if (horizontal) {
        const float x = lo.x + (r.size.x * (1 - handle)) * bar->value();
        rect(l, m, {x, lo.y}, {x + r.size.x * handle, hi.y}, toImColor(Color{0.9f, 0.9f, 0.9f, 1}));
      } else {
        const float y = lo.y + (r.size.y * (1 - handle)) * bar->value();
        rect(l, m, {lo.x, y}, {hi.x, y + r.size.y * handle}, toImColor(Color{0.9f, 0.9f, 0.9f, 1}));
      }
    }
    if (const auto* field = o->getComponent<InputField>(); field && field->enabled()) {
      if (ctx.typing && ctx.typing->field() == o) {
        paintTypedField(l, ctx.font, m.scale, m.height, r, ctx.typing->edit(), ImGui::GetTime());
      } else {
        const auto* back = o->getComponent<Image>();
        if (!back) rect(l, m, r.min, r.max(), toImColor(Color{1, 1, 1, 0.9f}));
        // Dark ink on the plain white field, light ink on a dark picture.
        const bool darkBack = back && back->color.r * 0.3f + back->color.g * 0.59f + back->color.b * 0.11f < 0.5f;
        Text shown;
        shown.text = field->text;
        shown.color = darkBack ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
        shown.fontSize = r.size.y * 0.6f;
        paintText(l, m, ctx, r, shown);
      }
    }
    if (const auto* text = o->getComponent<Text>(); text && text->enabled() && !hiddenPlaceholder(*o, *text, ctx))
      paintText(l, m, ctx, r, *text);
  }
  if (overDue) ctx.overPass(l);
}

}  // namespace fc::frontend
