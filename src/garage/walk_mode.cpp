/*
 * Switches between the showroom view and walking around the hall, and undoes the switch
 * afterwards. StartWalk records each vehicle's state in parked_ before changing it, and EndWalk
 * restores from that record, so the two must run as a pair; the Walking flag makes a repeated call
 * to either do nothing. While walking, update keeps the on-screen controls and the pointer capture
 * matched to the last used input device.
 */
#include "garage/walk_mode.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

const ClassInfo& WalkMode::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<WalkMode>("WalkMode")
                                    .op("StartWalk", &WalkMode::StartWalk)
                                    .op("EndWalk", &WalkMode::EndWalk)
                                    .field("Character", &WalkMode::Character)
                                    .field("WalkCanvas", &WalkMode::WalkCanvas)
                                    .field("TouchControls", &WalkMode::TouchControls)
                                    .field("KeysHint", &WalkMode::KeysHint)
                                    .field("GarageCanvas", &WalkMode::GarageCanvas)
                                    .field("ShowroomCamera", &WalkMode::ShowroomCamera)
                                    .field("Araclar", &WalkMode::Araclar)
                                    .field("StartPosition", &WalkMode::StartPosition)
                                    .field("StartYaw", &WalkMode::StartYaw)
                                    .field("Walking", &WalkMode::Walking)
                                    .build();
  return info;
}

namespace {
void show(const ObjectRef& o, bool active) {
  if (GameObject* g = o.get()) g->setActive(active);
}
}  // namespace

void WalkMode::StartWalk() {
  if (Walking || !Character) return;
  Walking = true;
  // Every engine into the hall: the one on show stays on the turntable, the
  // others take the bays in vehicle order.
  parked_.assign(Araclar.size(), Parked{});
  size_t bay = 0;
  for (size_t v = 0; v < Araclar.size(); ++v) {
    GameObject* vehicle = Araclar[v].get();
    if (!vehicle) continue;
    Transform& t = vehicle->transform();
    // The active flag must be saved before setActive(true) below, or EndWalk would leave every
    // vehicle shown.
    parked_[v] = Parked{vehicle->activeSelf(), t.localPosition(), t.localRotation()};
    // Only hidden vehicles use up a bay: with four vehicles and number 2 on show, 0, 1 and 3 take
    // bays 0, 1 and 2. Once the bays run out, a vehicle appears where it already stands.
    if (!vehicle->activeSelf() && bay < Bays.size()) t.setLocalPosition(Bays[bay++]);
    vehicle->setActive(true);
  }
  if (ShowroomCamera) ShowroomCamera->setEnabled(false);
  show(GarageCanvas, false);
  show(WalkCanvas, true);
  Character->gameObject().setActive(true);
  Character->placeAt(StartPosition, StartYaw);
  showControls();
}

void WalkMode::EndWalk() {
  if (!Walking) return;
  // Cleared before the capture is released, so update no longer asks for the pointer.
  Walking = false;
  engine().input().wantPointerCapture(false);
  if (Character) Character->gameObject().setActive(false);
  show(WalkCanvas, false);
  // Bounded by both sizes, in case Araclar changed length during the walk.
  for (size_t v = 0; v < Araclar.size() && v < parked_.size(); ++v) {
    GameObject* vehicle = Araclar[v].get();
    if (!vehicle) continue;
    vehicle->transform().setLocalPosition(parked_[v].position);
    vehicle->transform().setLocalRotation(parked_[v].rotation);
    vehicle->setActive(parked_[v].active);
  }
  parked_.clear();
  show(GarageCanvas, true);
  if (ShowroomCamera) ShowroomCamera->setEnabled(true);
}

void WalkMode::update() {
  if (Walking) showControls();
}

// Releases only the pointer. Walking stays set, so update takes up the controls again if the
// component is re-enabled.
void WalkMode::onDisable() {
  if (Walking) engine().input().wantPointerCapture(false);
}

// Runs every frame of a walk, so changing from touch to another device midway swaps the touch
// controls for the key hints.
void WalkMode::showControls() {
  Input& in = engine().input();
  const bool touch = in.lastDevice() == InputDevice::Touch;
  show(TouchControls, touch);
  show(KeysHint, !touch);
  // A finger looks on the look area; the mouse, keyboard and gamepad look with the captured mouse.
  in.wantPointerCapture(!touch);
}

}  // namespace fc
