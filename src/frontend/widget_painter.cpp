#include "frontend/widget_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "frontend/panel_transitions.h"
#include "frontend/pointer_router.h"
#include "frontend/radial_fill.h"
#include "frontend/sprite_icons.h"
#include "frontend/text_field_focus.h"
#include "frontend/text_field_painter.h"
#include "frontend/text_fit.h"
#include "frontend/widget_icons.h"
#include "frontend/widget_skin.h"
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
  float width;
  // Canvas (y up) to ImGui's window pixels (y down).
  ImVec2 operator()(Vec2 p) const { return ImVec2(p.x * scale, height - p.y * scale); }
  // A canvas rectangle's top-left and bottom-right corners in window pixels.
  Vec2 topLeft(Vec2 lo, Vec2 hi) const { return Vec2{lo.x * scale, height - hi.y * scale}; }
  Vec2 bottomRight(Vec2 lo, Vec2 hi) const { return Vec2{hi.x * scale, height - lo.y * scale}; }
};

void skinPanel(ImDrawList& l, const ScreenMap& m, Vec2 lo, Vec2 hi, Color c) {
  const Vec2 a = m.topLeft(lo, hi), b = m.bottomRight(lo, hi);
  // A panel over the whole window (a modal screen) has the window's square corners.
  if (a.x <= 0.5f && a.y <= 0.5f && b.x >= m.width - 0.5f && b.y >= m.height - 0.5f)
    l.AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), toImColor(c));
  else
    paintSkinPanel(l, a, b, c);
}

void skinButton(ImDrawList& l, const ScreenMap& m, Vec2 lo, Vec2 hi, Color c, SkinState state) {
  paintSkinButton(l, m.topLeft(lo, hi), m.bottomRight(lo, hi), c, state);
}

void icon(ImDrawList& l, const ScreenMap& m, const CanvasRect& r, std::string_view sprite, Color c) {
  paintSpriteIcon(l, sprite, m.topLeft(r.min, r.max()), m.bottomRight(r.min, r.max()), c);
}

// A round gauge, not a fan, when its rectangle is about square.
bool roundGauge(const CanvasRect& r) { return std::abs(r.size.x - r.size.y) <= 0.2f * std::max(r.size.x, r.size.y); }

void paintImage(ImDrawList& l, const ScreenMap& m, const CanvasRect& r, const Image& img, Color color,
                SkinState state, bool control) {
  const ImU32 c = toImColor(color);
  const Vec2 lo = r.min, hi = r.max();
  switch (img.fillMethod) {
    case FillMethod::None:
      // A named icon is drawn as its vector shape in the image's colour.
      if (isKnownSprite(img.sprite)) {
        icon(l, m, r, img.sprite, color);
        break;
      }
      if (control) skinButton(l, m, lo, hi, img.color, state);
      else skinPanel(l, m, lo, hi, color);
      break;
    case FillMethod::Horizontal: {
      const FillRect f = horizontalFill(lo, hi, img.fillAmount());
      if (f.max.x > f.min.x)
        l.AddRectFilled(m(Vec2{f.min.x, f.max.y}), m(Vec2{f.max.x, f.min.y}), c,
                        skinRounding(r.size.x * m.scale, r.size.y * m.scale));
      break;
    }
    case FillMethod::Radial360: {
      if (roundGauge(r)) {
        // An empty tank still shows its face and the ring's empty track.
        paintSkinGauge(l, m.topLeft(lo, hi), m.bottomRight(lo, hi), img.fillAmount(), color);
        break;
      }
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
// Edged (widget_skin.h) so that it reads on whatever lies behind it.
void paintText(ImDrawList& l, const ScreenMap& m, const PaintContext& ctx, const CanvasRect& r, const Text& t,
               bool onPanel) {
  if (t.text.empty()) return;
  ImFont* font = ctx.font ? ctx.font : ImGui::GetFont();
  const TextFit fit = fitText(*font, t, r.size);
  const float pixels = std::max(1.0f, fit.size * m.scale);
  const Vec2 room = textRoom(r.size);
  const float left = r.min.x + (r.size.x - room.x) * 0.5f;
  // Canvas y of the first line's top: the block centred in the rectangle.
  float top = r.center().y + fit.extent.y * 0.5f;
  const TextEdge edge = edgeFor(t.color, onPanel);
  // A text that cannot shrink enough is cut at its widget's edges.
  if (!fit.fits) l.PushClipRect(m(Vec2{r.min.x, r.max().y}), m(Vec2{r.max().x, r.min.y}), true);
  forEachLine(*font, t.text, fit.size, fit.wrapWidth, [&](const char* begin, const char* end, float width) {
    float x = left;
    if (t.align == TextAlign::Center) x = left + (room.x - width) * 0.5f;
    if (t.align == TextAlign::Right) x = left + room.x - width;
    const ImVec2 at = m(Vec2{x, top});
    paintSkinText(l, font, pixels, Vec2{at.x, at.y}, t.color, edge,
                  std::string_view(begin, static_cast<size_t>(end - begin)));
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

// Whether a solid panel (or button) lies behind the object: its text then
// needs only a shadow, not an outline.
bool onPanel(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    const auto* img = p->getComponent<Image>();
    if (img && img->enabled() && img->sprite.empty() && img->fillMethod == FillMethod::None && img->color.a >= 0.5f)
      return true;
  }
  return false;
}

// A widget a finger presses (drawn raised, with its pressed state), as
// opposed to a panel that only holds or blocks.
bool isControl(const GameObject& o) {
  if (o.getComponent<Button>() || o.getComponent<Toggle>()) return true;
  const auto* pb = o.getComponent<PointerBindings>();
  return pb && (!pb->onPointerDown.empty() || !pb->onPointerUp.empty());
}

// A dialog: a panel whose pointer bindings only keep presses from what lies
// beneath. It enters with a short transition when it appears.
bool isDialog(const GameObject& o) {
  const auto* pb = o.getComponent<PointerBindings>();
  return pb && o.getComponent<Image>() && pb->onPointerDown.empty() && pb->onPointerUp.empty() &&
         pb->onPointerEnter.empty() && pb->onPointerExit.empty() && !o.getComponent<Button>();
}

SkinState stateOf(bool interactable, bool pressed, bool hovered) {
  if (!interactable) return SkinState::Disabled;
  if (pressed) return SkinState::Pressed;
  return hovered ? SkinState::Hovered : SkinState::Normal;
}

// The colour of an icon on a widget: its label's ink (white on the controls,
// grey on a stand-in), greyed with the widget.
Color iconInk(const GameObject& o, bool interactable) {
  Color ink{1, 1, 1, 1};
  for (const GameObject* c : o.children())
    if (const auto* t = c->getComponent<Text>()) {
      ink = t->color;
      break;
    }
  if (!interactable) ink = Color{ink.r * 0.6f + 0.2f, ink.g * 0.6f + 0.2f, ink.b * 0.6f + 0.2f, ink.a * 0.7f};
  return ink;
}

}  // namespace

Color tintForState(Color base, bool interactable, bool pressed) {
  return skinTint(base, stateOf(interactable, pressed, false));
}

void paintWidgets(ImDrawList& l, const Engine& engine, const PointerRouter& router, const PaintContext& ctx) {
  const ScreenMap m{ctx.scaler.scaleFor(ctx.screenSize), ctx.screenSize.y, ctx.screenSize.x};
  const GameObject* over = ctx.overPass ? ctx.over.get() : nullptr;
  bool overDue = false;  // `over` is painted; the pass follows its last child
  const auto under = [](const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
      if (o == root) return true;
    return false;
  };
  // The dialog entering now, whose vertices move and fade once its last child is drawn.
  PanelTransitions* transitions = ctx.transitions;
  if (transitions) transitions->beginFrame(ctx.time);
  const GameObject* entering = nullptr;
  int enteringFrom = 0;
  float enteringShare = 1.0f;
  const auto finishEntrance = [&]() {
    const float slide = (1.0f - enteringShare) * 28.0f * m.scale;
    PanelTransitions::apply(l, enteringFrom, slide, enteringShare);
    entering = nullptr;
  };
  for (GameObject* o : engine.objects(false)) {
    if (overDue && !under(o, over)) {
      ctx.overPass(l);
      overDue = false;
    }
    if (entering && !under(o, entering)) finishEntrance();
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    if (o == over) overDue = true;
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt || !rt->enabled()) continue;
    if (transitions && !entering && isDialog(*o)) {
      const float share = PanelTransitions::eased(transitions->progress(o->ref()));
      if (share < 1.0f) {
        entering = o;
        enteringFrom = l.VtxBuffer.Size;
        enteringShare = share;
      }
    }
    const CanvasRect r = rt->rect();
    const auto* button = o->getComponent<Button>();
    const auto* toggle = o->getComponent<Toggle>();
    const bool interactable = (!button || button->interactable) && (!toggle || toggle->interactable);
    const bool pressed = router.isPressed(*o);
    const bool control = isControl(*o);
    const SkinState state = stateOf(interactable, pressed, control && router.isHovered(*o));
    const WidgetIcon* marked = control || o->getComponent<Image>() ? iconForWidget(o->name()) : nullptr;
    const auto* img = o->getComponent<Image>();
    const bool covered = o == over && ctx.overCoversWidget;
    if (img && img->enabled() && !covered)
      paintImage(l, m, r, *img, tintForState(img->color, interactable, pressed), state, control);
    else if (button && button->enabled())
      skinButton(l, m, r.min, r.max(), Color{0.85f, 0.85f, 0.85f, 1}, state);
    if (marked && marked->place != IconPlace::InCheckBox) {
      const bool round = img && img->fillMethod == FillMethod::Radial360 && roundGauge(r);
      icon(l, m, layoutIcon(r, marked->place, round).icon, marked->sprite, iconInk(*o, interactable));
    }

    if (toggle && toggle->enabled()) {
      const CanvasRect box = Toggle::boxIn(r);
      if (marked && marked->place == IconPlace::InCheckBox) {
        // The switch's own icon, lit while on.
        const Color lit = toggle->isOn() ? Color{0.9f, 0.18f, 0.12f, 1} : Color{0.22f, 0.24f, 0.28f, 0.92f};
        skinButton(l, m, box.min, box.max(), lit, state);
        const CanvasRect inner{box.min + box.size * 0.16f, box.size * 0.68f};
        icon(l, m, inner, marked->sprite, toggle->isOn() ? Color{1, 0.95f, 0.7f, 1} : Color{0.62f, 0.64f, 0.68f, 1});
      } else {
        skinButton(l, m, box.min, box.max(), Color{0.95f, 0.95f, 0.95f, 1}, state);
        if (toggle->isOn()) {
          const Vec2 lo = box.min + box.size * 0.2f, hi = box.max() - box.size * 0.2f;
          l.AddRectFilled(m(Vec2{lo.x, hi.y}), m(Vec2{hi.x, lo.y}), toImColor(Color{0.1f, 0.55f, 0.15f, 1}),
                          skinRounding((hi.x - lo.x) * m.scale, (hi.y - lo.y) * m.scale) * 0.6f);
        }
      }
    }
    if (const auto* bar = o->getComponent<Scrollbar>(); bar && bar->enabled()) {
      const Vec2 lo = r.min, hi = r.max();
      skinPanel(l, m, lo, hi, Color{0.2f, 0.2f, 0.2f, 0.7f});
      const bool horizontal = r.size.x >= r.size.y;
      const float handle = 0.2f;
      if (horizontal) {
        const float x = lo.x + (r.size.x * (1 - handle)) * bar->value();
        skinButton(l, m, {x, lo.y}, {x + r.size.x * handle, hi.y}, Color{0.9f, 0.9f, 0.9f, 1}, state);
      } else {
        const float y = lo.y + (r.size.y * (1 - handle)) * bar->value();
        skinButton(l, m, {lo.x, y}, {hi.x, y + r.size.y * handle}, Color{0.9f, 0.9f, 0.9f, 1}, state);
      }
    }
    if (const auto* field = o->getComponent<InputField>(); field && field->enabled()) {
      if (ctx.typing && ctx.typing->field() == o) {
        paintTypedField(l, ctx.font, m.scale, m.height, r, ctx.typing->edit(), ImGui::GetTime());
      } else {
        const auto* back = o->getComponent<Image>();
        if (!back) skinPanel(l, m, r.min, r.max(), Color{1, 1, 1, 0.9f});
        // Dark ink on the plain white field, light ink on a dark picture.
        const bool darkBack = back && back->color.r * 0.3f + back->color.g * 0.59f + back->color.b * 0.11f < 0.5f;
        Text shown;
        shown.text = field->text;
        shown.color = darkBack ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.1f, 0.1f, 0.1f, 1};
        shown.fontSize = r.size.y * 0.6f;
        paintText(l, m, ctx, r, shown, true);
      }
    }
    if (const auto* text = o->getComponent<Text>(); text && text->enabled() && !hiddenPlaceholder(*o, *text, ctx)) {
      // A label beside its widget's icon takes the room the icon leaves; a
      // symbol the icon stands for is not drawn.
      CanvasRect room = r;
      const GameObject* holder = o->parent();
      const WidgetIcon* beside = holder ? iconForWidget(holder->name()) : nullptr;
      if (beside && beside->place == IconPlace::InsteadOfLabel) continue;
      if (beside && beside->place == IconPlace::BesideLabel) {
        const auto* hr = holder->getComponent<RectTransform>();
        const auto* himg = holder->getComponent<Image>();
        const CanvasRect whole = hr ? hr->rect() : r;
        const bool round = himg && himg->fillMethod == FillMethod::Radial360 && roundGauge(whole);
        room = layoutIcon(whole, beside->place, round).label;
      }
      paintText(l, m, ctx, room, *text, onPanel(*o));
    }
  }
  if (overDue) ctx.overPass(l);
  if (entering) finishEntrance();
}

}  // namespace fc::frontend
