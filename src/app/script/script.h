#pragma once
// A parsed script: one command per line, checked for form before anything runs.
// Names in it are resolved against the engine only when each command runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/script/comparison.h"
#include "app/script/reference.h"
#include "platform/engine.h"
#include "platform/value.h"

namespace fc::script {

struct Command;

struct SetInt {
  std::string key;
  int value = 0;
};
struct SetText {
  std::string key;
  std::string text;
};
struct LoadScene {
  int buildIndex = 0;
};
struct Frames {
  int count = 0;
};
struct Seconds {
  double seconds = 0.0;
};
struct Call {
  TargetPath target;
  std::string operation;
  Value argument;               // monostate when none is given
  bool argumentQuoted = false;  // a quoted argument; names an object for text-widget operations
};

enum class PointerAction { Press, Release, Click };
struct Pointer {
  PointerAction action = PointerAction::Click;
  ObjectName widget;
};
struct SetToggle {
  ObjectName widget;
  bool on = false;
};
struct Drag {
  ObjectName widget;
  float dx = 0.0f;
  float dy = 0.0f;
};

// A named input axis set to a value that holds until it is set again (the
// mouse axes only for the next frame), and a named button held or let go, as
// a keyboard or gamepad would.
struct SetAxis {
  std::string name;
  float value = 0.0f;
};

enum class AdAction { Finish, Close };
struct Ad {
  AdAction action = AdAction::Finish;
};

// The player's answer on the consent form: its "Consent", "Do not consent"
// or "Close" button.
enum class ConsentAnswer { Accept, Refuse, Close };
struct Consent {
  ConsentAnswer answer = ConsentAnswer::Accept;
};

struct Trigger {
  TriggerPhase phase = TriggerPhase::Enter;
  ObjectName target;
  std::string tag;
  std::optional<ObjectName> other;
};

// A scrollbar set as a player's drag leaves it.
struct Scroll {
  ObjectName widget;
  float value = 0.0f;
};
// The mouse wheel turned by DY for one frame, which the command runs.
struct Wheel {
  float dy = 0.0f;
};
// The device the player used last, which the hints on screen name.
struct Device {
  InputDevice device = InputDevice::Touch;
};
// The mouse pointer comes over a widget or leaves it.
struct Hover {
  ObjectName widget;
  bool over = false;
};
// A text typed into an input field and its editing ended, as a player does.
struct TypeText {
  ObjectName widget;
  std::string text;
};
// A named axis held at VALUE for FRAMES frames, which the command runs.
struct Hold {
  std::string axis;
  float value = 0.0f;
  int frames = 0;
};
// A named button pressed or let go, as a key or a gamepad button is.
struct InputButton {
  std::string name;
  bool down = false;
};
// The application-quit hooks, as closing the window runs them; only
// expectations and dumps may follow.
struct Quit {};
// The number format from here on.
struct Locale {
  std::string name;
};
// How the local ads SDK serves later requests (the names of `--ads`).
struct AdsModeSwitch {
  std::string mode;
};
// How the local consent SDK answers later requests.
enum class ConsentMode { Ok, UpdateError, LoadError, NotRequired };
struct ConsentModeSwitch {
  ConsentMode mode = ConsentMode::Ok;
};

struct Repeat {
  int count = 0;
  std::shared_ptr<const Command> command;
};

enum class Subject {
  Key, TextKey, Active, ActiveSelf, Text, Fill, Colour, Interactable, Field,
  Position, TimeScale, Scene, Count, LogContains, LogCount, Errors,
  Exists, Enabled, Playing, Clip, Volume, Emitting, Rotation, LocalPosition, Scale, Offset, Anchored, Size,
  On, SliderValue, Quality, Banner, AdShown, ConsentShown, ConsentStatusValue, EngineState, Layout, Constraints,
  LogErrorContains, LogErrorCount,
};

// A value written on an `expect` line: whole numbers are kept as 64-bit
// integers so that they compare exactly; bare words (`shown`, `running`) are
// kept as texts.
using Literal = std::variant<bool, int64_t, double, std::string>;

struct Expect {
  Subject subject = Subject::Key;
  std::string name;     // the key, the class (count), the log text or the component kind (enabled)
  ObjectName object;    // object and widget subjects
  TargetPath field;     // field subjects: the path up to and including the field
  bool length = false;  // `field.length`
  bool onObject = false;  // `field OBJECT Kind.field`: `field` holds the kind and one field step
  Comparison op = Comparison::Equal;
  std::vector<Literal> expected;     // one value, or the components of a vector
  std::optional<double> tolerance;   // `~TOLERANCE`
  std::string toleranceText;         // as written, with its ~
  std::string subjectText;           // as written, for messages
  std::string expectedText;
};

struct Dump {};

using Action = std::variant<SetInt, SetText, LoadScene, Frames, Seconds, Call, Pointer, SetToggle, Drag, SetAxis, Ad,
                            Consent, Trigger, Repeat, Expect, Dump, Scroll, TypeText, Hover, Device, Wheel, Hold,
                            InputButton, Quit, Locale, AdsModeSwitch, ConsentModeSwitch>;

struct Command {
  int line = 0;
  Action action;
};

struct Script {
  std::string name;  // the file name used in messages
  std::vector<Command> commands;
};

}  // namespace fc::script
