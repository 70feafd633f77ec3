#pragma once
// The player's own keys and gamepad buttons for the named buttons of
// key_map.h. Every named button the key map lists gets a row with two key
// slots and one pad button slot; the defaults are the key map's own tables,
// so a new binding there is a new row here without anything else to change.
// The pad's sticks and triggers drive their controls whatever the slot
// holds: a pad button put on "Brake" brakes beside the left trigger.
//
// A key or pad button drives one named button at most: a change that would
// take one from another row is refused and names that row, rather than
// silently moving it. The window's own keys (F11, F12, Enter with Alt) stay
// the window's, and "Pause" always keeps a key, so the menu that undoes a
// change can always be reached.
//
// Stored in the settings file as `key.Throttle.1=W`, `key.Throttle.2=Up` and
// `pad.Water=a` (a key's own name may be "," or "="), for the rows that differ
// from the defaults.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/key_map.h"

namespace fc::frontend {

struct ControlRow {
  std::string_view button;         // the named button, e.g. "Throttle"
  std::array<std::string, 2> keys;  // SDL key names; "" for an empty slot
  std::string pad;                 // SDL pad button name; "" for none
  friend bool operator==(const ControlRow&, const ControlRow&) = default;
};

struct ControlBindings {
  std::vector<ControlRow> rows;  // in the key map's order
  friend bool operator==(const ControlBindings&, const ControlBindings&) = default;

  const ControlRow* row(std::string_view button) const;
  // The row that holds the key (or pad button), or null.
  const ControlRow* rowWithKey(std::string_view key) const;
  const ControlRow* rowWithPad(std::string_view padButton) const;
  // Key name and named button for every bound key, in row order: what the
  // window's key feed reads.
  std::vector<KeyBinding> keyMap() const;
  // Pad button and named button for every bound pad button.
  std::vector<PadBinding> padMap() const;
};

// The key map's and pad table's own bindings.
const ControlBindings& defaultControls();

enum class BindResult {
  Bound,      // done (also when the slot already held it)
  Conflict,   // the key or pad button drives another row; nothing changed
  Reserved,   // a key of the window's own; nothing changed
  NeedsKey,   // the change would leave "Pause" without a key; nothing changed
  NoSuchSlot  // no such row or slot
};

struct BindOutcome {
  BindResult result = BindResult::Bound;
  std::string_view otherButton;  // for Conflict: the row that has it
};

// Puts `key` into slot 0 or 1 of the row for `button`; an empty key clears
// the slot. A key already in the row's other slot moves to this one.
BindOutcome bindKey(ControlBindings& c, std::string_view button, int slot, std::string_view key);
// Puts `padButton` into the row's pad slot; empty clears it.
BindOutcome bindPad(ControlBindings& c, std::string_view button, std::string_view padButton);

// The message the pause menu shows for an outcome, e.g. "E already drives
// Siren"; empty for Bound.
std::string bindMessage(const BindOutcome& outcome, std::string_view shownKey);

// A named button as the player reads it: "SteerLeft" is "Steer left".
std::string buttonLabel(std::string_view button);

// Reads one `key.NAME.N=…` or `pad.NAME=…` setting into `c`; false when the
// line is not one (an unknown name, or a malformed value). Keys another row
// already has are dropped from that row, so a file never leaves a key on two.
bool parseControlSetting(ControlBindings& c, std::string_view key, std::string_view value);
// After reading a file: a "Pause" left without a key gets its own keys back.
void settleControls(ControlBindings& c);
// The settings lines for every row that differs from the defaults.
std::string formatControlSettings(const ControlBindings& c);

}  // namespace fc::frontend
