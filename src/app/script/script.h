#pragma once
// A parsed script: one command per line, checked for form before anything runs.
// Names in it are resolved against the engine only when each command runs.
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
struct HoldButton {
  std::string name;
  bool down = false;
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

struct Repeat {
  int count = 0;
  std::shared_ptr<const Command> command;
};

enum class Subject {
  Key, TextKey, Active, ActiveSelf, Text, Fill, Colour, Interactable, Field,
  Position, TimeScale, Scene, Count, LogContains, LogCount, Errors,
};

struct Expect {
  Subject subject = Subject::Key;
  std::string name;     // the key, the class (count) or the log text
  ObjectName object;    // object and widget subjects
  TargetPath field;     // field subjects: the path up to and including the field
  bool length = false;  // `field.length`
  Comparison op = Comparison::Equal;
  std::vector<Value> expected;       // one value, or the components of a vector
  std::optional<double> tolerance;   // `~TOLERANCE`
  std::string toleranceText;         // as written, with its ~
  std::string subjectText;           // as written, for messages
  std::string expectedText;
};

struct Dump {};

using Action = std::variant<SetInt, SetText, LoadScene, Frames, Seconds, Call, Pointer, SetToggle, Drag, SetAxis,
                            HoldButton, Ad, Consent, Trigger, Repeat, Expect, Dump>;

struct Command {
  int line = 0;
  Action action;
};

struct Script {
  std::string name;  // the file name used in messages
  std::vector<Command> commands;
};

}  // namespace fc::script
