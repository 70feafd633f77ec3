#pragma once
// Which on-screen widget a key (or gamepad button) stands for. A bound key
// does what a finger on that widget would do: its press is a pointer down on
// the widget, its release a pointer up (and so a click when the widget is a
// button or a toggle). The widgets are found by their object names in the
// scene; this table is the one place those names are written down on the
// desktop side.
//
//   role (Input button)  widget object name   what it does in the mission scene
//   "Water"              "Water"              hold to spray (water phase)
//   "NozzleUp"           "Nozzle Up"          hold to raise the nozzle camera
//   "NozzleDown"         "Nozzle Down"        hold to lower it
//   "NozzleLeft"         "Nozzle Left"        hold to move it left
//   "NozzleRight"        "Nozzle Right"       hold to move it right
//   "Horn"               "Horn"               hold to sound the horn
//   "Siren"              "sirenToggle"        press to switch the siren and beacons
//   "Rescue"             "KurtarmaBtn"        press to rescue the cat (platform missions)
//   "Pause"              "Menu"               press to pause (opens the pause menu too)
//
// Driving itself (throttle, brake, steering) does not go through widgets: the
// keys and the gamepad set the "Vertical" and "Horizontal" axes, which the
// driving model reads (and which drain fuel like the gas pedal does).
#include <span>
#include <string_view>

namespace fc::frontend {

struct WidgetRole {
  std::string_view button;  // the named button in Input (see key_map.h)
  std::string_view widget;  // the widget's object name
};

std::span<const WidgetRole> widgetRoles();
// The widget name for an Input button; empty when the button has no widget.
std::string_view widgetForButton(std::string_view button);

// The game's own pause menu panel and its resume button, which Escape closes.
inline constexpr std::string_view kGamePauseMenu = "Pause Menu";
inline constexpr std::string_view kGamePauseResume = "Resume";
// On foot in the garage, Escape presses the way back to the showroom.
inline constexpr std::string_view kWalkBackButton = "Walk Back Button";
// The panels the camera and the overlay follow.
inline constexpr std::string_view kWaterPanel = "SuPanel";
inline constexpr std::string_view kFinishPanel = "FinishPanel";
inline constexpr std::string_view kMapPanel = "MapCanvasAk";
// The parking countdown ("Parking… hold still"), shown while both of the
// bay's sensors see the engine.
inline constexpr std::string_view kParkingPanel = "ParkSayacpanel";
// The look joystick's class, whose camera a mouse drag turns.
inline constexpr std::string_view kLookJoystickClass = "Joystick";

}  // namespace fc::frontend
