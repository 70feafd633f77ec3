#pragma once
// Looking around in the water phase without the on-screen pad: a mouse drag
// that starts off the widgets, or the gamepad's right stick, turns the nozzle
// camera the way the look joystick does. The joystick keeps the camera's pitch
// and yaw in its fields "xRotation" (-90 up .. 0 level) and "yRotation" and
// writes them to its camera "Kamera"; this does the same through the class
// registry, so the joystick's next turn goes on from where the mouse left it.
#include "platform/math.h"

namespace fc {
class Engine;
class Behaviour;
class Input;
}  // namespace fc

namespace fc::frontend {

inline constexpr float kLookDegreesPerPixel = 0.25f;
inline constexpr float kStickDegreesPerSecond = 120.0f;

// The active look joystick, found by its class name; null outside the water phase.
Behaviour* findLookJoystick(const Engine& engine);
// Turns by `yawDegrees` (right positive) and `pitchUpDegrees`; false without a joystick.
bool turnLook(Engine& engine, float yawDegrees, float pitchUpDegrees);
// The frame's mouse drag: while the left button ("Fire1") holds a press that
// landed on no widget (`pressTaken` false), the mouse's movement this frame
// ("Mouse X" / "Mouse Y", a tenth of the pixels) turns the look by
// kLookDegreesPerPixel a pixel, times `lookSensitivity`. False when it did not turn.
bool dragLook(Engine& engine, const Input& input, bool pressTaken, float lookSensitivity);

}  // namespace fc::frontend
