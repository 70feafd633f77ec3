/*
 * Switches three referenced objects on or off so that the one for the layout reported by the
 * engine's DrivingControls service is active, with touch buttons standing in when there is no such
 * service. start() applies the layout unconditionally; update() asks again on each call but
 * touches the objects only when the value has changed.
 */
#include "scenes/steering_layout_view.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/vehicle.h"

namespace fc {

const ClassInfo& SteeringLayoutView::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<SteeringLayoutView>("SteeringLayoutView")
                                    .field("buttons", &SteeringLayoutView::buttons)
                                    .field("wheel", &SteeringLayoutView::wheel)
                                    .field("tilt", &SteeringLayoutView::tilt)
                                    .build();
  return info;
}

namespace {

int currentLayout(const Engine& engine) {
  const DrivingControls* controls = engine.service<DrivingControls>();
  return static_cast<int>(controls ? controls->layout() : DrivingControlLayout::TouchButtons);
}

}  // namespace

void SteeringLayoutView::start() { show(currentLayout(engine())); }

void SteeringLayoutView::update() {
  const int layout = currentLayout(engine());
  if (layout != shown_) show(layout);
}

void SteeringLayoutView::show(int layout) {
  // Recorded even when a reference below is empty, so a skipped object is not tried again until
  // the layout next changes.
  shown_ = layout;
  if (GameObject* o = buttons.get()) o->setActive(layout == static_cast<int>(DrivingControlLayout::TouchButtons));
  if (GameObject* o = wheel.get()) o->setActive(layout == static_cast<int>(DrivingControlLayout::SteeringWheel));
  if (GameObject* o = tilt.get()) o->setActive(layout == static_cast<int>(DrivingControlLayout::Tilt));
}

}  // namespace fc
