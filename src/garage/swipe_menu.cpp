/*
 * Maps the scrollbar's value to one of the evenly spaced child cards and eases the cards' scales
 * to match. Everything happens in update, which rebuilds the card centres each frame, so added or
 * removed children are picked up at once. Sayac carries the last selection between frames so that
 * the click plays only on a change.
 */
#include "garage/swipe_menu.h"

#include <string>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/widgets.h"

namespace fc {
namespace {

constexpr float kSelectedScale = 1.2f;
constexpr float kOtherScale = 0.8f;
constexpr float kEase = 0.1f;

// Each call covers a tenth of the remaining gap: from 0.8 toward 1.2 the scale goes to 0.84, then
// 0.876.
void easeScale(GameObject& card, float toward) {
  Vec3 s = card.transform().localScale();
  s.x += (toward - s.x) * kEase;
  s.y += (toward - s.y) * kEase;
  s.z = 0.0f;
  card.transform().setLocalScale(s);
}

}  // namespace

const ClassInfo& swipeMenu::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<swipeMenu>("swipeMenu")
                                    .field("scrollbar", &swipeMenu::scrollbar)
                                    .field("scroll_pos", &swipeMenu::scroll_pos)
                                    .field("pos", &swipeMenu::pos)
                                    .field("Sayac", &swipeMenu::Sayac)
                                    .field("AnaSes", &swipeMenu::AnaSes)
                                    .build();
  return info;
}

void swipeMenu::update() {
  // 1.
  if (GameObject* bar = scrollbar.get())
    if (const Scrollbar* widget = bar->getComponent<Scrollbar>()) scroll_pos = widget->value();

  // 2. With fewer than two cards there is no spacing and no centre: nothing to select.
  const size_t n = gameObject().childCount();
  pos.clear();
  // This also protects the division below: one child would make n - 1 zero, and no children would
  // wrap the unsigned count.
  if (n < 2) return;
  const float d = 1.0f / static_cast<float>(n - 1);
  for (size_t i = 0; i < n; ++i) pos.push_back(d * static_cast<float>(i));

  // 3.
  for (size_t i = 0; i < n; ++i) {
    const float c = pos[i];
    // Five cards give d = 0.25, so card 1 is selected between 0.125 and 0.375. Both ends are
    // excluded: exactly on a boundary no card matches and the scales stay as they are.
    if (!(c - d / 2 < scroll_pos && scroll_pos < c + d / 2)) continue;
    engine().log().debug("Current Selected Level" + std::to_string(i));
    if (static_cast<int>(i) != Sayac) {
      Sayac = static_cast<int>(i);
      if (AnaSes) AnaSes->play();
    }
    easeScale(*gameObject().child(i), kSelectedScale);
    for (size_t j = 0; j < n; ++j)
      if (j != i) easeScale(*gameObject().child(j), kOtherScale);
  }
}

}  // namespace fc
