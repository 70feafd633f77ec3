/*
 * Turns mouse movement into camera rotation by rewriting the look joystick's own state. dragLook
 * scales the axes to degrees and passes them to turnLook, which looks the joystick up afresh,
 * updates its stored angles and then poses the camera. No state is kept here between calls.
 */
#include "frontend/mouse_look.h"

#include <algorithm>

#include "frontend/widget_roles.h"
#include "platform/class_info.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace fc::frontend {

namespace {

float readFloat(const Behaviour& b, const char* name) {
  if (const FieldInfo* f = b.classInfo().findField(name)) {
    const FieldView v = f->view(b);
    if (auto x = valueAs<float>(v.value)) return *x;
  }
  return 0.0f;
}

}  // namespace

Behaviour* findLookJoystick(const Engine& engine) {
  for (Behaviour* b : engine.behaviours())
    if (b->isActiveAndEnabled() && b->classInfo().name == kLookJoystickClass) return b;
  return nullptr;
}

bool turnLook(Engine& engine, float yawDegrees, float pitchUpDegrees) {
  Behaviour* stick = findLookJoystick(engine);
  if (!stick) return false;
  const ClassInfo& info = stick->classInfo();
  const FieldInfo* pitchField = info.findField("xRotation");
  const FieldInfo* yawField = info.findField("yRotation");
  const FieldInfo* cameraField = info.findField("Kamera");
  // All three fields are checked before any write, so a missing one leaves the joystick untouched.
  if (!pitchField || !yawField || !cameraField) return false;
  // Looking up lowers the pitch: -80 turned up by 20 gives -100, held at -90.
  const float pitch = std::clamp(readFloat(*stick, "xRotation") - pitchUpDegrees, -90.0f, 0.0f);
  const float yaw = readFloat(*stick, "yRotation") + yawDegrees;
  pitchField->assign(*stick, Value{pitch});
  yawField->assign(*stick, Value{yaw});
  if (GameObject* camera = cameraField->view(*stick).object.get())
    camera->transform().setLocalEulerDegrees(Vec3{pitch, yaw, 0.0f});
  return true;
}

bool dragLook(Engine& engine, const Input& input, bool pressTaken, float lookSensitivity) {
  if (!input.button("Fire1") || pressTaken) return false;
  const float dx = input.axis("Mouse X"), dy = input.axis("Mouse Y");
  if (dx == 0.0f && dy == 0.0f) return false;
  const float degreesPerPixel = kLookDegreesPerPixel * lookSensitivity;
  // Ten undoes the axes' tenth: 8 pixels arrive as 0.8 and turn 2 degrees at sensitivity 1.
  return turnLook(engine, dx * 10.0f * degreesPerPixel, dy * 10.0f * degreesPerPixel);
}

}  // namespace fc::frontend
