#pragma once
// The names hints give the player's controls. The mission's on-screen
// controls carry the captions below (one table: the widgets are labelled
// from it); with the keyboard or a gamepad in use the hints name the key or
// button the window binds instead (Input::controlName).
#include <span>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace fc::controls {

struct ScreenControl {
  std::string_view button;   // the named button or control, as in Input
  std::string_view caption;  // on the on-screen control; for a hint when the screen is used
};

// "Throttle" GAS, "Brake" BRAKE, "SteerLeft" <, "SteerRight" >, "Horn" HORN,
// "Water" WATER, "NozzleUp" UP, "NozzleDown" DOWN, "NozzleLeft" <,
// "NozzleRight" >, "Rescue" RESCUE; "Look" is the look pad, named by where
// it is, and "Nozzle" the four nozzle buttons together.
std::span<const ScreenControl> screenControls();
// The caption of the on-screen control for `button` (empty when none).
std::string_view caption(std::string_view button);

// Whether the hints name keys or pad buttons rather than on-screen controls.
bool usesScreen(InputDevice device);
// What to press for `button` on the device used last: a key or pad button
// when the window names one, otherwise the on-screen caption.
std::string nameFor(const Input& input, std::string_view button);

// "Drive with GAS and BRAKE, steer with < and >" and the like.
std::string drivingHint(const Input& input);
// How to move the nozzle (or the rescue basket on it).
std::string nozzleHint(const Input& input);
// The tutorial's explanation of a whole mission.
std::string tutorialHint(const Input& input);

}  // namespace fc::controls
