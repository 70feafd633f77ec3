#pragma once
// Walking the fire station hall on foot, away from the showroom: the "Walk"
// button leaves the showroom (its camera stops, the garage's widgets hide, the
// other fire engines roll out into the hall's bays beside the one on the
// turntable) and stands the walker at the hall's front; the back button or
// Esc brings the showroom back exactly as it was — the same vehicle on the
// turntable, its fitted parts, the camera where it stood.
//
// While walking, the on-screen stick, look area and run button show when the
// player last used a finger; otherwise a line names the keys, and the mouse
// is asked to be captured for looking.
#include <vector>

#include "garage/menu_camera.h"
#include "input/character_control.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace fc {

class WalkMode : public Behaviour {
  FC_BEHAVIOUR(WalkMode)

 public:
  Ref<CharacterControl> Character;  // its object is active only while walking
  ObjectRef WalkCanvas;             // the walk's own widgets: back button, hints, touch controls
  ObjectRef TouchControls;          // stick, look area and run button
  ObjectRef KeysHint;               // what to press on a keyboard or gamepad
  ObjectRef GarageCanvas;           // the showroom's widgets
  Ref<MenuCamera> ShowroomCamera;
  std::vector<ObjectRef> Araclar;   // the fire engines, by vehicle index
  // Where the engines that are not on the turntable stand in the hall while
  // walking, in the order of their vehicle index.
  std::vector<Vec3> Bays;
  Vec3 StartPosition{0.0f};
  float StartYaw = 0.0f;
  bool Walking = false;

  void update() override;
  void onDisable() override;

  void StartWalk();
  void EndWalk();

 private:
  struct Parked {
    bool active = false;
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  void showControls();
  std::vector<Parked> parked_;
};

}  // namespace fc
