/*
 * Keeps the table of which keys and pad button drive each named button, and changes it by two
 * routes. Changes made by the player go through bindKey and bindPad, which refuse a key that
 * another row holds. Settings lines go through parseControlSetting, which takes the key away from
 * the other row instead, so the last line wins. That can strip "Pause" of its keys, so
 * settleControls has to run once all lines are read. Both routes rely on a key sitting in one row
 * at most, and keyMap and padMap flatten the rows into lists.
 */
#include "frontend/control_bindings.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace fc::frontend {

namespace {

constexpr std::string_view kPauseButton = "Pause";

bool reservedKey(std::string_view key) {
  // F11 and F12 are the window's own (fullscreen, screenshot); Return is taken
  // only with Alt, which a binding cannot express, so it stays free.
  return key == "F11" || key == "F12";
}

// The pointer leads into c.rows, so adding a row makes it invalid.
ControlRow* findRow(ControlBindings& c, std::string_view button) {
  for (ControlRow& r : c.rows)
    if (r.button == button) return &r;
  return nullptr;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

const ControlRow* ControlBindings::row(std::string_view button) const {
  for (const ControlRow& r : rows)
    if (r.button == button) return &r;
  return nullptr;
}

const ControlRow* ControlBindings::rowWithKey(std::string_view key) const {
  // Empty slots hold "", so without this check an empty key would match the first row with a free
  // slot.
  if (key.empty()) return nullptr;
  for (const ControlRow& r : rows)
    if (r.keys[0] == key || r.keys[1] == key) return &r;
  return nullptr;
}

const ControlRow* ControlBindings::rowWithPad(std::string_view padButton) const {
  if (padButton.empty()) return nullptr;
  for (const ControlRow& r : rows)
    if (r.pad == padButton) return &r;
  return nullptr;
}

std::vector<KeyBinding> ControlBindings::keyMap() const {
  std::vector<KeyBinding> out;
  for (const ControlRow& r : rows)
    for (const std::string& k : r.keys)
      if (!k.empty()) out.push_back({k, r.button});
  return out;
}

std::vector<PadBinding> ControlBindings::padMap() const {
  std::vector<PadBinding> out;
  for (const ControlRow& r : rows)
    if (!r.pad.empty()) out.push_back({r.pad, r.button, {}});
  return out;
}

const ControlBindings& defaultControls() {
  static const ControlBindings defaults = [] {
    ControlBindings c;
    for (const KeyBinding& k : defaultKeyMap()) {
      ControlRow* r = findRow(c, k.button);
      if (!r) {
        c.rows.push_back({k.button, {}, {}});
        r = &c.rows.back();
      }
      // The first two keys listed for a button fill its slots in order, and a further one is left
      // out.
      if (r->keys[0].empty()) r->keys[0] = k.key;
      else if (r->keys[1].empty()) r->keys[1] = k.key;
    }
    for (const PadBinding& p : defaultPadMap()) {
      ControlRow* r = findRow(c, p.button);
      if (!r) {
        c.rows.push_back({p.button, {}, {}});
        r = &c.rows.back();
      }
      r->pad = p.padButton;
    }
    return c;
  }();
  return defaults;
}

BindOutcome bindKey(ControlBindings& c, std::string_view button, int slot, std::string_view key) {
  ControlRow* r = findRow(c, button);
  if (!r || slot < 0 || slot > 1) return {BindResult::NoSuchSlot, {}};
  std::string& target = r->keys[static_cast<size_t>(slot)];
  std::string& other = r->keys[static_cast<size_t>(1 - slot)];
  if (key.empty()) {
    // Clearing is refused only when it would take the last key; with a key in the other slot,
    // "Pause" may lose this one.
    if (button == kPauseButton && other.empty()) return {BindResult::NeedsKey, {}};
    target.clear();
    return {};
  }
  if (reservedKey(key)) return {BindResult::Reserved, {}};
  // Finding the key in this same row is no conflict. With W and Up on "Throttle", putting Up into
  // slot 0 empties slot 1 and leaves Up alone.
  if (const ControlRow* owner = c.rowWithKey(key); owner && owner != r) return {BindResult::Conflict, owner->button};
  if (other == key) other.clear();
  target = key;
  if (button == kPauseButton && target.empty() && other.empty()) return {BindResult::NeedsKey, {}};
  return {};
}

BindOutcome bindPad(ControlBindings& c, std::string_view button, std::string_view padButton) {
  ControlRow* r = findRow(c, button);
  if (!r) return {BindResult::NoSuchSlot, {}};
  // An empty padButton finds no owner, so clearing a slot falls through to the assignment.
  if (const ControlRow* owner = c.rowWithPad(padButton); owner && owner != r)
    return {BindResult::Conflict, owner->button};
  r->pad = padButton;
  return {};
}

std::string bindMessage(const BindOutcome& o, std::string_view shownKey) {
  switch (o.result) {
    case BindResult::Bound: return {};
    case BindResult::Conflict:
      return fmt::format("{} already does {}: change that first", shownKey, buttonLabel(o.otherButton));
    case BindResult::Reserved: return fmt::format("{} is the window's own key", shownKey);
    case BindResult::NeedsKey: return "Pause needs a key, or the menu could not be opened";
    case BindResult::NoSuchSlot: return "That cannot be changed";
  }
  return {};
}

std::string buttonLabel(std::string_view button) {
  std::string out;
  for (size_t i = 0; i < button.size(); ++i) {
    const char ch = button[i];
    // The cast is needed because isupper is undefined for negative char values. The first letter
    // keeps its case.
    if (i > 0 && std::isupper(static_cast<unsigned char>(ch))) {
      out.push_back(' ');
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

bool parseControlSetting(ControlBindings& c, std::string_view key, std::string_view value) {
  value = trimmed(value);
  if (key.starts_with("pad.")) {
    ControlRow* r = findRow(c, key.substr(4));
    if (!r) return false;
    if (!value.empty())
      for (ControlRow& o : c.rows)
        if (&o != r && o.pad == value) o.pad.clear();
    r->pad = value;
    return true;
  }
  // Seven characters are the least that hold "key.", a one-letter name and ".1" or ".2"; anything
  // shorter would make the size - 6 below wrap round or leave no name.
  if (!key.starts_with("key.") || key.size() < 7) return false;
  const std::string_view slotText = key.substr(key.size() - 2);
  if (slotText != ".1" && slotText != ".2") return false;
  // For "key.Throttle.1", 14 characters long, this takes 8 from position 4: "Throttle". All checks
  // come before the first write, so a rejected line changes nothing.
  ControlRow* r = findRow(c, key.substr(4, key.size() - 6));
  if (!r || reservedKey(value)) return false;
  const size_t slot = slotText == ".1" ? 0 : 1;
  // The file's word is the player's latest: a key it gives this row leaves any other.
  if (!value.empty())
    for (ControlRow& o : c.rows)
      for (size_t i = 0; i < o.keys.size(); ++i)
        if (o.keys[i] == value && !(&o == r && i == slot)) o.keys[i].clear();
  r->keys[slot] = value;
  return true;
}

void settleControls(ControlBindings& c) {
  ControlRow* pause = findRow(c, kPauseButton);
  const ControlRow* defaults = defaultControls().row(kPauseButton);
  // One key in either slot is enough to leave the player's choice alone.
  if (!pause || !defaults || !pause->keys[0].empty() || !pause->keys[1].empty()) return;
  // The default keys may have been given to other rows, so they are taken back there first;
  // otherwise one key would drive two buttons.
  for (const std::string& key : defaults->keys) {
    if (key.empty()) continue;
    for (ControlRow& o : c.rows)
      for (std::string& k : o.keys)
        if (k == key) k.clear();
  }
  pause->keys = defaults->keys;
}

std::string formatControlSettings(const ControlBindings& c) {
  std::string out;
  for (const ControlRow& r : c.rows) {
    const ControlRow* d = defaultControls().row(r.button);
    if (d && d->keys == r.keys && d->pad == r.pad) continue;
    // Empty slots are written as well. If the player removed Up from "Throttle", the line
    // "key.Throttle.2=" records it, and reading the file over the defaults clears the slot again.
    out += fmt::format("key.{}.1={}\nkey.{}.2={}\n", r.button, r.keys[0], r.button, r.keys[1]);
    out += fmt::format("pad.{}={}\n", r.button, r.pad);
  }
  return out;
}

}  // namespace fc::frontend
