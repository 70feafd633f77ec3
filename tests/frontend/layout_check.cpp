/*
 * Examines the interface as it stands in the engine and returns one sentence for each layout
 * fault, sorted, or an empty list when there is none. layoutFaults first gathers the visible
 * widgets as Elements, cutting those in scroll views to the part in view, then drops the ones a
 * later panel covers. What remains is checked alone against the screen, its own text and the
 * reserved areas, and then in pairs. The order of engine.objects is taken as the drawing order
 * throughout, so a later element lies on top.
 */
#include "frontend/layout_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include <glm/common.hpp>
#include <set>

#include "frontend/text_fit.h"
#include "platform/engine.h"
#include "scenes/scene_kit.h"
#include "scenes/scroll_view.h"

namespace fc::testing {

namespace {

// Rectangles are compared with half a canvas unit to spare, so that widgets
// that only touch are not reported.
constexpr float kSlack = 0.5f;

// A negative amount grows the rectangle, which within uses to allow slack outwards.
CanvasRect shrunk(const CanvasRect& r, float by) { return CanvasRect{r.min + Vec2{by}, r.size - Vec2{2.0f * by}}; }

// Both sides give up half a unit, so an overlap has to exceed one unit: 0 to 100 against 99.5 to
// 200 is not reported, against 98 to 200 it is.
bool overlap(const CanvasRect& a, const CanvasRect& b) { return shrunk(a, kSlack).overlaps(shrunk(b, kSlack)); }
bool within(const CanvasRect& inner, const CanvasRect& outer) { return inner.inside(shrunk(outer, -kSlack)); }

// The part of `a` inside `b` (empty when they do not meet).
CanvasRect clipped(const CanvasRect& a, const CanvasRect& b) {
  const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
  // Without the lower limit, rectangles that do not meet would get a negative size: 0 to 10 and 20
  // to 30 give 20 to 10, which becomes size 0.
  return CanvasRect{lo, glm::max(hi - lo, Vec2{0.0f})};
}

bool isAncestor(const GameObject& ancestor, const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}
bool related(const GameObject& a, const GameObject& b) { return isAncestor(a, b) || isAncestor(b, a); }
// Unlike isAncestor, this counts the object itself.
bool under(const GameObject& o, std::string_view name) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p->name() == name) return true;
  return false;
}

std::string path(const GameObject& o) {
  std::string out = o.name();
  // Stops before the topmost ancestor, so C in A/B/C is reported as "B/C".
  for (const GameObject* p = o.parent(); p && p->parent(); p = p->parent()) out = p->name() + "/" + out;
  return out;
}

std::string describe(const CanvasRect& r) {
  return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.min.x, r.min.y, r.size.x, r.size.y);
}

// Something a player presses or drags.
bool isControl(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    const Component* p = c.get();
    if (dynamic_cast<const Button*>(p) || dynamic_cast<const Toggle*>(p) || dynamic_cast<const Scrollbar*>(p) ||
        dynamic_cast<const InputField*>(p))
      return true;
    if (const auto* pb = dynamic_cast<const PointerBindings*>(p))
      if (!pb->onPointerDown.empty() || !pb->onPointerUp.empty()) return true;
    if (const auto* b = dynamic_cast<const Behaviour*>(p)) {
      // These are matched by class name, so renaming one of the classes means changing this line
      // too.
      const std::string& name = b->classInfo().name;
      if (name == "Joystick" || name == "SteeringWheel" || name == "TouchField") return true;
    }
  }
  return false;
}

struct Element {
  const GameObject* object = nullptr;
  CanvasRect rect;   // the widget's rectangle
  CanvasRect seen;   // what has to stay in view: a text's drawn lines, else the rectangle
  const Text* text = nullptr;
  // Filled in only when text is set.
  frontend::TextFit fit;
  bool control = false;
  bool opaque = false;    // hides what lies beneath it
  bool scrolled = false;  // inside a scroll view's content
};

}  // namespace

std::vector<std::string> layoutFaults(const Engine& engine, const ImFont& font, const LayoutRules& rules) {
  const CanvasRect screen{Vec2{0.0f}, engine.canvasSize()};
  std::vector<std::string> faults;

  // Scroll views: their content is seen only through the view's rectangle.
  std::vector<std::pair<const GameObject*, CanvasRect>> scrollContents;
  for (const ScrollView* view : engine.findObjectsOfType<ScrollView>())
    if (view->content)
      if (const auto* viewport = view->gameObject().getComponent<RectTransform>())
        scrollContents.emplace_back(&view->content->gameObject(), viewport->rect());

  std::vector<Element> all;
  for (const GameObject* o : engine.objects(false)) {
    if (!o->activeInHierarchy() || o->destroyPending()) continue;
    const auto* rt = o->getComponent<RectTransform>();
    if (!rt || !rt->enabled()) continue;
    Element e;
    e.object = o;
    e.rect = rt->rect();
    e.seen = e.rect;
    e.control = isControl(*o);
    bool visible = e.control;
    if (const auto* img = o->getComponent<Image>(); img && img->enabled() && img->color.a > 0.02f) {
      visible = true;
      // A partly filled image leaves some of its rectangle bare, so it cannot count as hiding what
      // is beneath.
      e.opaque = img->color.a >= 0.5f && (img->fillMethod == FillMethod::None || img->fillAmount() >= 1.0f);
    }
    if (const auto* t = o->getComponent<Text>(); t && t->enabled() && !t->text.empty()) {
      visible = true;
      e.text = t;
      // Measured before any clipping below, so scrolled text is judged by its full rectangle and
      // not by the part in view.
      e.fit = frontend::fitText(font, *t, e.rect.size);
      e.seen = frontend::drawnTextBox(e.fit, t->align, e.rect);
    }
    if (!visible || e.rect.size.x <= 0.0f || e.rect.size.y <= 0.0f) continue;
    for (const auto& [content, viewport] : scrollContents)
      if (o == content || isAncestor(*content, *o)) {
        // The loop goes on after a match, so content in nested scroll views is cut by each view in
        // turn.
        e.scrolled = true;
        // Only the part scrolled into the view is seen.
        e.rect = clipped(e.rect, clipped(viewport, screen));
        // Uses the rectangle just clipped, so it has to come after that step.
        e.seen = clipped(e.seen, e.rect);
        if (e.rect.size.x <= kSlack || e.rect.size.y <= kSlack) visible = false;
      }
    if (visible) all.push_back(e);
  }

  // What a panel drawn later hides completely is not seen.
  std::vector<const Element*> seen;
  for (size_t i = 0; i < all.size(); ++i) {
    const Element& e = all[i];
    bool hidden = false;
    // One panel must cover the element alone; two that cover half each do not hide it. An
    // element's own ancestors are passed over.
    for (size_t j = i + 1; j < all.size() && !hidden; ++j)
      hidden = all[j].opaque && !isAncestor(*all[j].object, *e.object) && within(e.seen, all[j].rect);
    // Points into all, which must not grow from here on.
    if (!hidden) seen.push_back(&e);
  }

  const CanvasRect safeArea = shrunk(screen, scene::kSafeMargin);
  for (size_t i = 0; i < seen.size(); ++i) {
    const Element& e = *seen[i];
    const std::string name = path(*e.object);
    // The two checks exclude each other, so a control off the screen is not also reported for the
    // margin. Scrolled elements are already cut to the screen.
    if (!e.scrolled && !within(e.rect, screen))
      faults.push_back(fmt::format("{} {} is not on the {} screen", name, describe(e.rect), describe(screen)));
    else if (e.control && !e.scrolled && !within(e.rect, safeArea))
      faults.push_back(fmt::format("{} {} is inside the screen's safe margin", name, describe(e.rect)));
    if (e.text && !e.fit.fits)
      faults.push_back(fmt::format("text \"{}\" of {} needs {:.0f}x{:.0f} in {:.0f}x{:.0f} at {:.0f} of size {:.0f}",
                                   e.text->text, name, e.fit.extent.x, e.fit.extent.y, e.rect.size.x, e.rect.size.y,
                                   e.fit.size, e.text->fontSize));
    if (e.object->getComponent<Toggle>()) {
      const CanvasRect box = Toggle::boxIn(e.rect);
      // Captions are children of their toggle, and the pair check below skips relatives, so this
      // overlap has to be looked for here.
      for (const Element* c : seen)
        if (c->text && c->object->parent() == e.object && overlap(c->seen, box))
          faults.push_back(fmt::format("the caption of {} runs over its check box", name));
    }
    // The full-screen backdrops of modal screens lie under the banner by design.
    const bool backdrop = within(screen, e.rect);
    // Compares what is seen, so the empty part of a text's rectangle may reach under a reserved
    // area. An area with an empty onlyUnder applies to all elements.
    for (const ReservedArea& area : rules.reserved)
      if (!backdrop && overlap(e.seen, area.rect) && (area.onlyUnder.empty() || under(*e.object, area.onlyUnder)))
        faults.push_back(fmt::format("{} {} lies under the {} {}", name, describe(e.seen), area.what, describe(area.rect)));

    for (size_t j = i + 1; j < seen.size(); ++j) {
      const Element& later = *seen[j];
      // A label lies on its own button by design.
      if (related(*e.object, *later.object)) continue;
      // True when the later element belongs to a modal screen and the earlier one does not. Two
      // elements of the same modal are still compared.
      const bool overPausedGame = std::any_of(rules.modals.begin(), rules.modals.end(), [&](const std::string& m) {
        return under(*later.object, m) && !under(*e.object, m);
      });
      if (overPausedGame) continue;
      // Controls are compared by their whole rectangles, since that is where they are pressed; the
      // other pairs by what is seen.
      if (e.control && later.control && overlap(e.rect, later.rect))
        faults.push_back(fmt::format("controls {} {} and {} {} overlap", name, describe(e.rect), path(*later.object),
                                     describe(later.rect)));
      else if ((later.opaque || later.text) && overlap(e.seen, later.seen) && (e.text || e.control || e.opaque))
        faults.push_back(fmt::format("{} {} is drawn over part of {} {}", path(*later.object), describe(later.seen), name,
                                     describe(e.seen)));
    }
  }
  std::sort(faults.begin(), faults.end());
  // unique removes only neighbouring repeats, so the sort must come first.
  faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
  return faults;
}

}  // namespace fc::testing
