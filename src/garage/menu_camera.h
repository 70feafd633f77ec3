#pragma once
// The showroom camera: circles the shown vehicle. A one-finger drag (or the
// mouse with "Fire2" held) moves a target yaw and pitch; every frame the
// camera eases its yaw, pitch and distance toward their targets and sits on a
// sphere around a pivot above the target, looking at it.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/transform.h"

namespace fc {

class MenuCamera : public Behaviour {
  FC_BEHAVIOUR(MenuCamera)

 public:
  Ref<Transform> target;
  float zoomMultiplier = 8.0f;
  float xSpeed = 120.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;
  float yMaxLimit = 80.0f;
  float distanceMin = 0.5f;
  float distanceMax = 15.0f;

 private:
  float newDistance = 0.0f;
  bool orbit = false;

 public:
  bool allowTouchOrbit = false;

 private:
  Touch touch{};

 public:
  bool canOrbit = false;
  bool CamKilit = true;
  float distance = 8.0f;
  float x = 0.0f;
  float y = 0.0f;
  // Targets toward which x and y ease (not velocities).
  float velX = 0.0f;
  float velY = 0.0f;
  float Yoffset = 0.0f;

  void start() override;
  // Samples the orbit gesture; the camera step reads it in the late hook.
  void update() override;
  void lateUpdate() override;

  void MouseOverRectTransform(bool isOver);
  // Wraps once by 360 in each direction, then limits to min..max.
  static float ClampAngle(float angle, float min, float max);
  void SetValues(float xVal, float yVal);
  void SetX(float i);
  void SetY(float i);
  void Kilit(bool i);

  float targetDistance() const { return newDistance; }
  bool orbiting() const { return orbit; }
};

}  // namespace fc
