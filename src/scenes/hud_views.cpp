/*
 * Keeps the in-mission interface in step with the game by having each view's refresh() read the
 * current state and change only what differs. The mission number held in the engine's store
 * selects the brief that decides which icons, counts and buttons the objective counter and the
 * rescue guide show. The views that write text or place widgets remember what they last showed, so
 * a repeated call with nothing new returns early. Visibility is set before layout, because the
 * layout loops skip inactive objects.
 */
#include "scenes/hud_views.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "mission/game_manager.h"
#include "mission/mission_table.h"
#include "platform/engine.h"
#include "platform/vehicle.h"
#include "progress/keys.h"
#include "scenes/control_names.h"
#include "scenes/mission_brief.h"

namespace fc {

namespace {

// An empty reference is ignored, so optional parts may stay unset. setActive() runs only on a real
// change, which makes this cheap to call on every refresh.
void show(const ObjectRef& o, bool on) {
  if (GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

int selectedMission(Engine& engine) { return engine.store().getInt(keys::kSeciliGorev); }

}  // namespace

// ---- dashboard ---------------------------------------------------------------------

const ClassInfo& DashboardView::staticClassInfo() {
  // The function-local static is built once, on the first call, and later calls return the same
  // object.
  static const ClassInfo info = ClassBuilder<DashboardView>("DashboardView").field("face", &DashboardView::face).build();
  return info;
}

// Without a display the face is hidden, just as when the display is disabled.
void DashboardView::refresh() { show(face, display && display->enabled()); }

// ---- objective counter -----------------------------------------------------------

const ClassInfo& ObjectiveCounter::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<ObjectiveCounter>("ObjectiveCounter")
                                    .field("label", &ObjectiveCounter::label)
                                    .field("flameIcon", &ObjectiveCounter::flameIcon)
                                    .field("catIcon", &ObjectiveCounter::catIcon)
                                    .field("hitBar", &ObjectiveCounter::hitBar)
                                    .field("widthWithBar", &ObjectiveCounter::widthWithBar)
                                    .build();
  return info;
}

void ObjectiveCounter::refresh() {
  const int m = selectedMission(engine());
  const int done = engine().store().getInt(keys::kSonenAtes);
  // Both values must match: the count alters the text, the mission alters text, icons and layout.
  if (m == shownMission_ && done == shownDone_) return;
  shownMission_ = m;
  shownDone_ = done;
  const auto brief = mission_scene::briefOf(m);
  // A mission without a brief leaves the label and icons as they were.
  if (!brief) return;
  if (label) label->text = mission_scene::counterText(*brief, done);
  show(flameIcon, brief->fires > 0);
  show(catIcon, brief->cats > 0);
  show(hitBar, brief->fires > 0);
  // Icon visibility depends on the mission alone, so a new count updates the text above but needs
  // no new layout.
  if (shownMission_ == laidOutFor_) return;
  laidOutFor_ = shownMission_;
  // The icons shown side by side from the left, the label after them.
  const float icon = 32.0f, gap = 8.0f;
  // x is the next free left edge. With only the cat icon and a label 60 wide, the icon goes to 8,
  // the label to 42, x ends at 102 and the row becomes 110 wide. With both icons the label starts
  // at 74.
  float x = gap;
  for (const ObjectRef& o : {flameIcon, catIcon})
    if (GameObject* g = o.get(); g && g->activeSelf())
      if (auto* r = g->getComponent<RectTransform>()) {
        r->anchoredPosition.x = x;
        x += icon;
      }
  if (label)
    if (auto* r = label->gameObject().getComponent<RectTransform>()) {
      r->anchoredPosition.x = x + 2.0f;
      x += 2.0f + r->size.x;
    }
  // Missions with fires also show the hit bar, so they take the preset width instead of the
  // measured one.
  if (auto* r = gameObject().getComponent<RectTransform>()) r->size.x = brief->fires > 0 ? widthWithBar : x + gap;
}

// ---- finish buttons ----------------------------------------------------------------

const ClassInfo& FinishButtons::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<FinishButtons>("FinishButtons")
                                    .field("restart", &FinishButtons::restart)
                                    .field("garage", &FinishButtons::garage)
                                    .field("next", &FinishButtons::next)
                                    .field("gap", &FinishButtons::gap)
                                    .build();
  return info;
}

// The next button's own active state drives everything here: restart appears only together with
// it, and the row is then centred again.
void FinishButtons::refresh() {
  const bool withNext = next && next->activeSelf();
  show(restart, withNext);
  const int count = withNext ? 3 : 1;
  if (count == laidOut_) return;
  laidOut_ = count;
  const auto* row = gameObject().getComponent<RectTransform>();
  if (!row) return;
  // Starting at minus one gap cancels the extra gap added after the last button. Three buttons 100
  // wide with a gap of 20 give 340; in a row 400 wide they start at 30, 150 and 270.
  float total = -gap;
  for (const ObjectRef& b : {restart, garage, next})
    if (b && b->activeSelf())
      if (const auto* r = b->getComponent<RectTransform>()) total += r->size.x + gap;
  float x = (row->rectSize().x - total) * 0.5f;
  for (const ObjectRef& b : {restart, garage, next})
    if (b && b->activeSelf())
      if (auto* r = b->getComponent<RectTransform>()) {
        r->anchoredPosition.x = x;
        x += r->size.x + gap;
      }
}

// ---- control hints ---------------------------------------------------------------

const ClassInfo& ControlHintText::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<ControlHintText>("ControlHintText").build();
  return info;
}

void ControlHintText::refresh() {
  const Input& input = engine().input();
  // written_ forces the first write even if shownFor_ already equals the current device.
  if (written_ && input.lastDevice() == shownFor_) return;
  Text* text = gameObject().getComponent<Text>();
  // Leaving before written_ is set means the next call tries again.
  if (!text) return;
  written_ = true;
  shownFor_ = input.lastDevice();
  text->text = hint == Hint::Tutorial ? controls::tutorialHint(input) : controls::drivingHint(input);
}

// ---- rescue guide ----------------------------------------------------------------

const ClassInfo& RescueGuide::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<RescueGuide>("RescueGuide")
                                    .field("gameManager", &RescueGuide::gameManager)
                                    .field("waterButton", &RescueGuide::waterButton)
                                    .field("rescueHint", &RescueGuide::rescueHint)
                                    .field("basketHint", &RescueGuide::basketHint)
                                    .field("basket", &RescueGuide::basket)
                                    .build();
  return info;
}

// Caches the tagged direct children of the mission's root; deeper descendants are not searched.
// The mission is recorded first, so a number out of range yields an empty list and is not looked
// up again until the selection changes.
void RescueGuide::findCats(int mission) {
  catsOf_ = mission;
  cats_.clear();
  if (!gameManager || mission < 0 || static_cast<size_t>(mission) >= gameManager->Gorevler.size()) return;
  if (GameObject* root = gameManager->Gorevler[static_cast<size_t>(mission)].get())
    for (GameObject* c : root->children())
      if (c->tag() == "cat") cats_.push_back(c->ref());
}

// Returns null once no listed cat is active. Without a basket every distance is 0, and the strict
// comparison then keeps the first active cat.
const GameObject* RescueGuide::nearestCat() const {
  const GameObject* b = basket.get();
  const GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const ObjectRef& c : cats_) {
    const GameObject* cat = c.get();
    if (!cat || !cat->activeInHierarchy()) continue;
    const float d = b ? glm::length(cat->transform().position() - b->transform().position()) : 0.0f;
    if (d < bestDistance) {
      bestDistance = d;
      best = cat;
    }
  }
  return best;
}

void RescueGuide::refresh() {
  const int m = selectedMission(engine());
  if (m != catsOf_) findCats(m);
  const auto brief = mission_scene::briefOf(m);
  // A mission without a brief keeps the water button.
  show(waterButton, !brief || brief->fires > 0);

  const bool platform = missions::isPlatformMission(m);
  // From here on a null cat means either that this is no platform mission or that no active cat is
  // left; the state choice below tells the two apart.
  const GameObject* cat = platform ? nearestCat() : nullptr;
  const bool rescueShown = gameManager && gameManager->KurtarmaBtn && gameManager->KurtarmaBtn->activeInHierarchy();
  // The hint gives way as soon as the rescue button itself is visible.
  show(rescueHint, cat && !rescueShown);
  if (!basketHint) return;

  // Which way the basket has to go, in whole metres on the rig's own axes.
  const Input& input = engine().input();
  Guidance now;
  now.device = input.lastDevice();
  now.state = !cat ? (platform ? Guidance::AllSafe : Guidance::None) : rescueShown ? Guidance::InBasket : Guidance::Move;
  if (now.state == Guidance::Move) {
    const GameObject* b = basket.get();
    const GameObject* rig = gameManager ? gameManager->FpsKameraKonum.get() : nullptr;
    const Vec3 gap = b ? cat->transform().position() - b->transform().position() : Vec3{0.0f};
    now.up = static_cast<int>(std::lround(gap.y));
    // Projecting the gap on the rig's right axis gives the sideways part, positive to the right. A
    // gap of (3.2, -1.6, 0) with right at (1, 0, 0) gives side 3 and up -2, shown as "down 2 m,
    // right 3 m".
    now.side = rig ? static_cast<int>(std::lround(glm::dot(gap, rig->transform().right()))) : 0;
  }
  // Rounding to whole metres keeps small basket movements from rebuilding the text, while a change
  // of input device still does, since the control names depend on it.
  if (now == shown_) return;
  shown_ = now;
  switch (now.state) {
    case Guidance::Unset:
    case Guidance::None: basketHint->text.clear(); break;
    case Guidance::AllSafe: basketHint->text = "Every cat is safe"; break;
    case Guidance::InBasket:
      basketHint->text = "The basket reached the cat: press " + controls::nameFor(input, "Rescue");
      break;
    case Guidance::Move: {
      std::string way;
      if (now.up != 0) way += fmt::format("{} {} m", now.up > 0 ? "up" : "down", std::abs(now.up));
      if (now.side != 0)
        way += fmt::format("{}{} {} m", way.empty() ? "" : ", ", now.side > 0 ? "right" : "left", std::abs(now.side));
      // Both parts rounded to 0, so the basket is within about half a metre on these two axes;
      // distance along the rig's third axis is not reported.
      if (way.empty()) way = "almost there";
      basketHint->text = "Basket to the cat: " + way + "\n" + controls::nozzleHint(input);
      break;
    }
  }
}

}  // namespace fc
