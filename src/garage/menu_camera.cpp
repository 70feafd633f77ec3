/*
 * Turns touch, mouse and wheel input into a smoothed orbit around a target transform. The update
 * step decides whether a drag is under way, and lateUpdate uses that flag to move the target
 * angles before it eases and places the camera. SetX, SetY and SetValues write the same target
 * fields as a drag, so their changes glide in instead of jumping. Clearing canOrbit stops dragging
 * but leaves easing and zoom running.
 */
#include "garage/menu_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace fc {

const ClassInfo& MenuCamera::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<MenuCamera>("MenuCamera")
          .op("MouseOverRectTransform", &MenuCamera::MouseOverRectTransform)
          .op("SetX", &MenuCamera::SetX)
          .op("SetY", &MenuCamera::SetY)
          .op("Kilit", &MenuCamera::Kilit)
          .field("target", &MenuCamera::target)
          .field("zoomMultiplier", &MenuCamera::zoomMultiplier)
          .field("xSpeed", &MenuCamera::xSpeed)
          .field("ySpeed", &MenuCamera::ySpeed)
          .field("yMinLimit", &MenuCamera::yMinLimit)
          .field("yMaxLimit", &MenuCamera::yMaxLimit)
          .field("distanceMin", &MenuCamera::distanceMin)
          .field("distanceMax", &MenuCamera::distanceMax)
          .field("newDistance", &MenuCamera::newDistance)
          .field("orbit", &MenuCamera::orbit)
          .field("allowTouchOrbit", &MenuCamera::allowTouchOrbit)
          .field("touch", &MenuCamera::touch)
          .field("canOrbit", &MenuCamera::canOrbit)
          .field("CamKilit", &MenuCamera::CamKilit)
          .field("distance", &MenuCamera::distance)
          .field("x", &MenuCamera::x)
          .field("y", &MenuCamera::y)
          .field("velX", &MenuCamera::velX)
          .field("velY", &MenuCamera::velY)
          .field("Yoffset", &MenuCamera::Yoffset)
          .build();
  return info;
}

void MenuCamera::start() {
  canOrbit = true;
  // Starting with both distances equal avoids an unwanted zoom glide; a newDistance still at 0
  // would pull the camera in to distanceMin.
  newDistance = distance;
  // The camera glides from its scene angles to the showroom's opening view.
  velX = 145.0f;
  velY = 10.0f;
  allowTouchOrbit = true;
}

void MenuCamera::update() {
  Input& in = engine().input();
  if (allowTouchOrbit)
    orbit = in.touchCount() == 1;
  else
    orbit = in.button("Fire2");
}

void MenuCamera::lateUpdate() {
  if (!target) return;
  Input& in = engine().input();

  // 1. Drag.
  if (canOrbit && orbit) {
    if (allowTouchOrbit) {
      const Touch* t0 = in.touch(0);
      // A finger drag needs CamKilit to be true; the mouse branch does not consult it. With xSpeed
      // at 120, a horizontal delta of 10 adds 10 * 120 * 0.02 = 24 degrees to the target yaw.
      if (CamKilit && t0 && t0->phase == TouchPhase::Moved) {
        touch = *t0;
        velX += touch.deltaPosition.x * xSpeed * 0.02f;
        velY -= touch.deltaPosition.y * ySpeed * 0.02f;
      }
    } else {
      velX += in.axis("Mouse X") * xSpeed * 0.02f;
      velY -= in.axis("Mouse Y") * ySpeed * 0.02f;
    }
  }

  // 2. Easing by the frame's time step.
  const float t = std::clamp(engine().time().deltaTime, 0.0f, 1.0f);
  // Each frame closes the fraction t of the gap: at 0.02 seconds, a yaw gap of 145 shrinks by 2.9.
  // The cap of 1 on t makes a very long frame land on the target instead of overshooting it.
  y += (velY - y) * t;
  x += (velX - x) * t;

  // 3. Pitch limits; clamping the target too keeps a drag past a limit from building up.
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  velY = ClampAngle(velY, yMinLimit, yMaxLimit);

  // 4. Rotation.
  const Quat rotation = eulerDegrees(y, x, 0.0f);

  // 5. Zoom target: clamped first, so a wheel step past a limit lasts one frame.
  if (newDistance < distanceMin) newDistance = distanceMin;
  if (newDistance > distanceMax) newDistance = distanceMax;
  // With distanceMax 15 and zoomMultiplier 8, a wheel value of -0.1 at the limit gives 15.8 now,
  // and the next frame's clamp returns it to 15.
  newDistance -= in.axis("Mouse ScrollWheel") * zoomMultiplier;

  // 6. Distance easing.
  distance += (newDistance - distance) * t;

  // 7. Position on the sphere around the pivot.
  const Vec3 tp = target->position();
  const Vec3 pivot{tp.x, tp.y + Yoffset, tp.z};
  // The offset runs backwards along the view direction, so the rotated camera faces the pivot.
  const Vec3 position = pivot + rotation * Vec3{0.0f, 0.0f, -distance};

  // 8. Rotation first, then position.
  transform().setRotation(rotation);
  transform().setPosition(position);
}

void MenuCamera::MouseOverRectTransform(bool isOver) { canOrbit = isOver; }

// With limits -20 and 80, 370 wraps to 10 and passes, while 90 comes back as 80.
float MenuCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

void MenuCamera::SetValues(float xVal, float yVal) {
  velX = xVal;
  velY = yVal;
}

void MenuCamera::SetX(float i) { velX = i; }
void MenuCamera::SetY(float i) { velY = i; }
void MenuCamera::Kilit(bool i) { CamKilit = i; }

}  // namespace fc
