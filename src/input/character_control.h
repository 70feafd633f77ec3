#pragma once
// Walking on foot in first person: moves an upright capsule (the walker's
// body, its feet at this object's position) over the floor at a walking pace,
// faster while running, and turns the eye camera `Kamera` — yaw without
// limit, pitch within ±PitchLimit. It reads the axes "Horizontal" and
// "Vertical" (walk), the button "Run", "Mouse X" / "Mouse Y" while the mouse
// is captured, "Look X" / "Look Y" (a gamepad's right stick) and the
// on-screen controls of `Mobile`.
//
// The body is swept through the scene's solid colliders before it moves, so
// walls and vehicles stop it however long the frame, it slides along what it
// meets, steps up onto ledges lower than StepHeight, keeps to the floor and
// falls under gravity where there is none.
#include "input/mobile_control.h"
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace fc {

class CharacterControl : public Behaviour {
  FC_BEHAVIOUR(CharacterControl)

 public:
  Ref<Transform> Kamera;         // the eye camera, a child of this object
  Ref<MobileControl> Mobile;     // the on-screen controls, when there are any
  float WalkSpeed = 1.6f;        // metres per second
  float RunSpeed = 4.0f;
  float EyeHeight = 1.7f;        // the camera above the feet
  float Radius = 0.3f;           // the body's capsule
  float Height = 1.8f;
  float StepHeight = 0.35f;      // ledges up to this high are stepped onto
  float Gravity = 9.81f;
  float MouseDegrees = 1.5f;     // turn per unit of "Mouse X" / "Mouse Y", at look sensitivity 1
  float StickDegreesPerSecond = 120.0f;  // turn rate at full "Look X" / "Look Y"
  float PitchLimit = 80.0f;
  float Yaw = 0.0f;              // degrees; positive turns right
  float Pitch = 0.0f;            // degrees; positive looks down
  float FallSpeed = 0.0f;        // metres per second, negative while falling
  bool Grounded = false;

  void start() override;
  void lateUpdate() override;

  // Stands the walker at `feet`, facing `yaw`, looking level.
  void placeAt(Vec3 feet, float yaw);
  // Turns the view by these amounts (yaw right, pitch down), keeping the pitch within its limits.
  void turn(float yawDegrees, float pitchDegrees);
  // Moves the body by `horizontal` (its y ignored) and then by `fall`
  // vertically, sliding along and stepping onto what it meets.
  void move(Vec3 horizontal, float fall);

 private:
  // Where one move ends, and whether the feet stand on something there.
  struct Stride {
    Vec3 centre;
    bool landed = false;
  };
  Stride tryStride(Vec3 centre, Vec3 horizontal, float fall, bool stepUp);
  void pose();
};

}  // namespace fc
