#pragma once
// The desktop's default keys and the named buttons and axes they drive in
// Input. The game binds these names to its widgets; the window only reports
// which keys are down.
//
//   Key            Button          Also
//   W, Up          "Throttle"      "Vertical" +1
//   S, Down        "Brake"         "Vertical" -1
//   A, Left        "SteerLeft"     "Horizontal" -1
//   D, Right       "SteerRight"    "Horizontal" +1
//   Space          "Water"
//   I / K          "NozzleUp" / "NozzleDown"
//   J / L          "NozzleLeft" / "NozzleRight"
//   H              "Horn"
//   E              "Siren"
//   R              "Rescue"
//   Escape         "Pause"
//   Shift (either) "Run"           (on foot in the garage)
//
// Gamepad (SDL game controller names, defaultPadMap()): left stick and the
// triggers add to "Horizontal" / "Vertical" (right trigger forward, left
// trigger back); the right stick gives "Look X" / "Look Y"; A "Water",
// B "Horn", X "Siren", Y "Rescue", Start "Pause", the d-pad the four nozzle
// buttons, a press of the left stick "Run".
//
// The same tables name the controls to the player: installControlNames()
// hands the game the key or pad button behind each named button ("Space"
// for "Water"), so the hints on screen show what to press.
// Mouse: left button "Fire1", right button "Fire2"; "Mouse X" / "Mouse Y" are
// the frame's movement in pixels times 0.1 (y up); "Mouse ScrollWheel" is 0.1
// per wheel notch.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace fc::frontend {

struct KeyBinding {
  std::string_view key;     // SDL key name, e.g. "W", "Up", "Space", "Escape"
  std::string_view button;  // named button in Input
};

const std::vector<KeyBinding>& defaultKeyMap();

struct PadBinding {
  std::string_view padButton;  // SDL game controller button name, e.g. "a", "dpup"
  std::string_view button;     // named button in Input
  std::string_view shown;      // what the player reads, e.g. "A", "D-pad up"
};
const std::vector<PadBinding>& defaultPadMap();

// The pad's driving, looking and nozzle controls are sticks, triggers and a
// group of buttons; their names for the player, by the named button or
// control they stand for ("Throttle", "Brake", "SteerLeft", "SteerRight",
// "Look", "Nozzle").
const std::vector<std::pair<std::string_view, std::string_view>>& padControlNames();

// What the player reads for a key ("Esc" for "Escape"; most keys as named).
std::string_view shownKeyName(std::string_view sdlKeyName);

// What the player reads for a pad button ("A", "D-pad up", "LB"); the SDL
// name for one this list does not know.
std::string shownPadName(std::string_view padButton);

// Writes the name of every bound key and pad control into `input`: the keys
// of one button joined ("W/Up" for "Throttle"), the four nozzle keys as
// "Nozzle" ("I, K, J, L") and the mouse as "Look". `keys` and `pads` are the
// bindings in force (the player's own, or these defaults); a button every
// key was taken from reads "no key".
void installControlNames(Input& input, const std::vector<KeyBinding>& keys = defaultKeyMap(),
                         const std::vector<PadBinding>& pads = defaultPadMap());
// Every named button the key map, gamepad and mouse may set.
const std::vector<std::string_view>& knownButtons();

// Axis value from two opposing keys and an analogue contribution, kept within -1..1.
float combineAxis(bool negativeKey, bool positiveKey, float analogue);

}  // namespace fc::frontend
