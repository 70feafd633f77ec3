/*
 * Turns the autopilot's decisions into clicks, held fingers, drags and gamepad axes. The list of
 * held widgets, with each finger's offset, lets press, release and moveTo be repeated every frame
 * without sending the same input twice. beforeFrame forgets vanished widgets, then deals with ads
 * and the consent form.
 */
#include "app/autoplay/player_hands.h"

#include <algorithm>

#include "platform/ads_sdk.h"
#include "platform/consent_sdk.h"

namespace fc::autoplay {

PlayerHands::Held* PlayerHands::find(const GameObject& widget) {
  for (Held& h : held_)
    if (h.widget == widget.ref()) return &h;
  return nullptr;
}

bool PlayerHands::click(GameObject& widget) {
  if (!widget.activeInHierarchy()) return false;
  engine_.click(widget);
  return true;
}

void PlayerHands::press(GameObject& widget) {
  if (find(widget) || !widget.activeInHierarchy()) return;
  // A non-empty result leaves the widget unrecorded, so a later call tries the press again.
  if (!pointers_.press(widget).empty()) return;
  held_.push_back({widget.ref(), Vec2{0.0f}});
}

void PlayerHands::release(GameObject& widget) {
  if (!find(widget)) return;
  pointers_.release(widget);
  std::erase_if(held_, [&](const Held& h) { return h.widget == widget.ref(); });
}

bool PlayerHands::holding(const GameObject& widget) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.widget == widget.ref(); });
}

void PlayerHands::moveTo(GameObject& widget, Vec2 offset) {
  Held* h = find(widget);
  if (!h) return;
  // The driver is given a step, while offset counts from the touch-down point: going from (10, 0)
  // to (30, 0) drags by (20, 0).
  const Vec2 delta = offset - h->offset;
  if (delta == Vec2{0.0f}) return;
  pointers_.drag(widget, delta);
  h->offset = offset;
}

void PlayerHands::releaseAll() {
  // Loops over a copy because release() erases from held_, which would invalidate the iteration.
  std::vector<Held> held = held_;
  for (Held& h : held)
    if (GameObject* w = h.widget.get()) release(*w);
  held_.clear();
  setDriving(0.0f, 0.0f);
}

void PlayerHands::setDriving(float vertical, float horizontal) {
  engine_.input().setAxis("Vertical", vertical);
  engine_.input().setAxis("Horizontal", horizontal);
}

void PlayerHands::beforeFrame() {
  std::erase_if(held_, [](const Held& h) { return !h.widget; });
  pointers_.liftOrphans();
  if (AdsSdk* ads = engine_.service<AdsSdk>())
    if (ads->screen().fullScreen != FullScreenKind::None) ads->finishShowing();
  if (ConsentSdk* consent = engine_.service<ConsentSdk>())
    if (consent->formShowing()) consent->pressConsent();
}

}  // namespace fc::autoplay
