/*
 * Runs a parsed script against an engine: each command is dispatched by its type to an exec
 * overload, which looks up its target and then drives the engine, an SDK or a component. Commands
 * that take game time go through frame(), which keeps the ads screen, the held pointers and the
 * resolver in step with the engine. Outcomes gather in result_, where an unmet expectation is
 * counted and the script goes on, while a ScriptError ends the run. runScript joins parsing and
 * running, so a script that fails to parse never touches the engine.
 */
#include "app/script/script_runner.h"

#include <fmt/format.h>

#include <cmath>

#include "app/script/dump.h"
#include "app/script/script_error.h"
#include "app/script/script_parser.h"
#include "platform/ads_sdk.h"
#include "platform/consent_sdk.h"
#include "platform/physics.h"
#include "platform/widgets.h"
#include "sdk/ads/ads_mode.h"
#include "sdk/ads/local_ads_sdk.h"
#include "sdk/ads/local_consent_sdk.h"

namespace fc::script {
namespace {

// The wording completes the message "X takes ..., got ..." that exec(Call) builds when fits()
// refuses an argument.
const char* kindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Bool: return "true or false";
    case ArgKind::Int: return "a whole number";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text in double quotes";
    case ArgKind::Text: return "the name of an object with a text, in double quotes";
  }
  return "?";
}

// A whole number is accepted where a Float is wanted, so 3 passes for Float, but 2.5 does not pass
// for Int. For String and Text only the quotes count, not the type held in the value.
bool fits(ArgKind k, const Value& v, bool quoted) {
  switch (k) {
    case ArgKind::None: return std::holds_alternative<std::monostate>(v);
    case ArgKind::Bool: return std::holds_alternative<bool>(v);
    case ArgKind::Int: return std::holds_alternative<int>(v);
    case ArgKind::Float: return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
    case ArgKind::String:
    case ArgKind::Text: return quoted;
  }
  return false;
}

// Returns the first collider marked as a trigger, passing over solid ones on the same object, or
// null if there is none.
Collider* triggerOf(const GameObject& g) {
  for (const auto& c : g.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->isTrigger) return col;
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, const Script& script, std::ostream& out, std::ostream& err)
    : engine_(engine),
      script_(script),
      out_(out),
      err_(err),
      resolver_(engine),
      checks_(engine, resolver_),
      pointers_(engine),
      probes_(engine) {}

// Starts from a fresh result, so counts do not carry over from an earlier call. Only ScriptError
// is handled here; any other exception passes to the caller.
RunResult ScriptRunner::run() {
  result_ = RunResult{};
  try {
    for (const Command& c : script_.commands) execute(c);
  } catch (const ScriptError& e) {
    // What was printed before the error comes first.
    out_.flush();
    err_ << fmt::format("{}:{}: {}\n", script_.name, e.line(), e.what());
    // The counts gathered before the error stay in the result, but the summary line is not
    // printed.
    result_.error = true;
    return result_;
  }
  out_ << fmt::format("{} passed, {} failed\n", result_.passed, result_.failed);
  out_.flush();
  return result_;
}

// Every command passes through here, including those inside a Repeat. The visit picks the exec
// overload from the type held in the action, so a new command type needs its own overload to
// compile.
void ScriptRunner::execute(const Command& c) {
  resolver_.noteClasses();
  std::visit([&](const auto& a) { exec(c.line, a); }, c.action);
}

// One step of script time, shared by Frames, Seconds, Drag, Wheel and Hold. The engine goes first
// so that the later steps see the state it left, and the hook runs last, after the ads and
// pointers have caught up.
void ScriptRunner::frame() {
  engine_.frame();
  // The house-ad screen counts real time, as a player watching it would.
  if (auto* ads = engine_.service<AdsSdk>()) ads->tick(engine_.settings().frameTime);
  pointers_.liftOrphans();
  resolver_.noteClasses();
  if (frameHook_) frameHook_();
}

// Records a failure without throwing, so the commands after it still run.
void ScriptRunner::failStep(int line, const std::string& expected, const std::string& got) {
  ++result_.failed;
  out_ << fmt::format("{}:{}: expected {}, got {}\n", script_.name, line, expected, got);
}

void ScriptRunner::exec(int, const SetInt& a) { engine_.store().setInt(a.key, a.value); }
void ScriptRunner::exec(int, const SetText& a) { engine_.store().setString(a.key, a.text); }

void ScriptRunner::exec(int line, const LoadScene& a) {
  if (!engine_.hasScene(a.buildIndex)) throw ScriptError(line, fmt::format("no scene with build index {}", a.buildIndex));
  engine_.loadSceneNow(a.buildIndex);
  // The load happens outside frame(), so the pointer pass made there is repeated here before the
  // next command.
  pointers_.liftOrphans();
}

void ScriptRunner::exec(int, const SetAxis& a) { engine_.input().setAxis(a.name, a.value); }

void ScriptRunner::exec(int, const Frames& a) {
  for (int i = 0; i < a.count; ++i) frame();
}

// The deadline is fixed once, from the time at the start. With frames of 1/60 s, `seconds 0.5`
// takes 30 frames; without the slack, a rounded sum just under 0.5 would cost a 31st. Zero seconds
// puts the deadline just behind the present, so no frame runs.
void ScriptRunner::exec(int, const Seconds& a) {
  // Frames until at least S seconds of real time have passed; the slack keeps
  // `seconds 1` at exactly 60 frames of 1/60 s.
  const double until = engine_.time().unscaledTime + a.seconds - 1e-9;
  while (engine_.time().unscaledTime < until) frame();
}

// Everything is checked before the operation is invoked, so a wrong target, name or argument stops
// the run without the call having any effect.
void ScriptRunner::exec(int line, const Call& a) {
  const Resolved r = resolver_.resolve(a.target, line);
  Behaviour* target = r.behaviour;
  if (r.field) {
    // A path into a field calls the operation on the object the field refers
    // to: the first behaviour there that has it.
    if (r.field->kind != FieldView::Kind::Object || !r.field->object)
      throw ScriptError(line, fmt::format("{} refers to no object to call {} on", a.target.text(), a.operation));
    // Cleared so that null after the loop means no behaviour on the referred object has the
    // operation.
    target = nullptr;
    for (const auto& c : r.field->object->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->classInfo().findOperation(a.operation)) {
        target = b;
        break;
      }
    if (!target)
      throw ScriptError(line, fmt::format("no behaviour on \"{}\" has an operation {}", r.field->object->name(),
                                          a.operation));
  }
  const OperationInfo* op = target->classInfo().findOperation(a.operation);
  if (!op) throw ScriptError(line, fmt::format("class {} has no operation {}", target->classInfo().name, a.operation));
  if (!fits(op->arg, a.argument, a.argumentQuoted))
    throw ScriptError(line, fmt::format("{}.{} takes {}, got {}", target->classInfo().name, a.operation,
                                        kindName(op->arg), describeValue(a.argument)));
  // Works on a copy because a Text argument is replaced by a reference. The command keeps the
  // object's name, which is looked up again on each round of a Repeat. Reading that name relies on
  // a quoted argument being held as a string.
  Value arg = a.argument;
  if (op->arg == ArgKind::Text) {
    GameObject& g = resolver_.object(ObjectName{std::nullopt, std::get<std::string>(a.argument)}, line);
    auto* text = g.getComponent<Text>();
    if (!text) throw ScriptError(line, fmt::format("\"{}\" has no text to pass to {}", g.name(), a.operation));
    arg = refOf(*text);
  }
  op->invoke(*target, arg);
}

// Press and release report a problem as text, empty when all went well, and it becomes a
// ScriptError here. A click reports nothing back.
void ScriptRunner::exec(int line, const Pointer& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  std::string error;
  switch (a.action) {
    case PointerAction::Press: error = pointers_.press(widget); break;
    case PointerAction::Release: error = pointers_.release(widget); break;
    case PointerAction::Click: engine_.click(widget); break;
  }
  if (!error.empty()) throw ScriptError(line, error);
}

void ScriptRunner::exec(int line, const SetToggle& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  auto* toggle = widget.getComponent<Toggle>();
  if (!toggle) throw ScriptError(line, fmt::format("{} (\"{}\") is not a toggle", a.widget.text(), widget.name()));
  // As for a player: a hidden or disabled toggle does not change.
  if (widget.activeInHierarchy() && toggle->interactable) toggle->setIsOn(a.on);
}

// The frame runs only after a successful drag, so the next command sees the scene one frame after
// the movement.
void ScriptRunner::exec(int line, const Drag& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  if (std::string error = pointers_.drag(widget, Vec2{a.dx, a.dy}); !error.empty()) throw ScriptError(line, error);
  frame();
}

// A run without an ads SDK is an error and stops the script, but a missing ad is a failed step.
// Success counts as passed, as with an expectation.
void ScriptRunner::exec(int line, const Ad& a) {
  auto* ads = engine_.service<AdsSdk>();
  if (!ads) throw ScriptError(line, "no ads SDK in this run");
  const char* what = a.action == AdAction::Finish ? "ad finish" : "ad close";
  if (ads->screen().fullScreen == FullScreenKind::None) {
    failStep(line, fmt::format("a full-screen ad on show for `{}`", what), "none");
    return;
  }
  if (a.action == AdAction::Finish) ads->finishShowing();
  else ads->closeShowing();
  ++result_.passed;
}

void ScriptRunner::exec(int line, const Consent& a) {
  auto* consent = engine_.service<ConsentSdk>();
  if (!consent) throw ScriptError(line, "no consent SDK in this run");
  const char* what = a.answer == ConsentAnswer::Accept   ? "consent accept"
                     : a.answer == ConsentAnswer::Refuse ? "consent refuse"
                                                         : "consent close";
  if (!consent->formShowing()) {
    failStep(line, fmt::format("the consent form on show for `{}`", what), "none");
    return;
  }
  switch (a.answer) {
    case ConsentAnswer::Accept: consent->pressConsent(); break;
    case ConsentAnswer::Refuse: consent->pressDoNotConsent(); break;
    case ConsentAnswer::Close: consent->pressClose(); break;
  }
  ++result_.passed;
}

void ScriptRunner::exec(int line, const Trigger& a) {
  GameObject& target = resolver_.object(a.target, line);
  Collider* trigger = triggerOf(target);
  if (!trigger) throw ScriptError(line, fmt::format("{} (\"{}\") has no trigger collider", a.target.text(), target.name()));
  Collider* other = nullptr;
  if (a.other) {
    GameObject& g = resolver_.object(*a.other, line);
    other = g.getComponent<Collider>();
    if (!other) throw ScriptError(line, fmt::format("{} (\"{}\") has no collider", a.other->text(), g.name()));
    // The script states the tag it relies on, and a named object must carry it: if the script says
    // "Player" and the object is tagged "Enemy", the run stops before the trigger is raised.
    if (g.tag() != a.tag)
      throw ScriptError(line, fmt::format("{} (\"{}\") is tagged \"{}\", not \"{}\"", a.other->text(), g.name(),
                                          g.tag(), a.tag));
  } else {
    other = &probes_.probe(a.tag);
  }
  engine_.raiseTrigger(*trigger, *other, a.phase);
}

// Each round goes back through execute(), so classes are noted again and errors carry the inner
// command's line. An error in one round ends the remaining ones.
void ScriptRunner::exec(int, const Repeat& a) {
  for (int i = 0; i < a.count; ++i) execute(*a.command);
}

// The failure message is put together from the texts kept in the command; a check with no expected
// text shows its subject without a comparison.
void ScriptRunner::exec(int line, const Expect& a) {
  const CheckOutcome o = checks_.check(a, line);
  if (o.passed) {
    ++result_.passed;
    return;
  }
  std::string expected = a.subjectText;
  if (!a.expectedText.empty()) expected += fmt::format(" {} {}", comparisonText(a.op), a.expectedText);
  if (a.tolerance) expected += ' ' + a.toleranceText;
  failStep(line, expected, o.got);
}

void ScriptRunner::exec(int, const Dump&) { out_ << dumpState(engine_); }

void ScriptRunner::exec(int line, const Scroll& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  auto* bar = widget.getComponent<Scrollbar>();
  if (!bar) throw ScriptError(line, fmt::format("{} (\"{}\") is not a scrollbar", a.widget.text(), widget.name()));
  // As for a player: a hidden or switched-off scrollbar cannot be dragged.
  if (widget.activeInHierarchy() && bar->enabled()) bar->setValue(a.value);
}

void ScriptRunner::exec(int line, const TypeText& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  auto* field = widget.getComponent<InputField>();
  if (!field)
    throw ScriptError(line, fmt::format("{} (\"{}\") is not an input field", a.widget.text(), widget.name()));
  // As for a player: a hidden or switched-off field takes no typing.
  if (widget.activeInHierarchy() && field->enabled()) field->submit(a.text);
}

void ScriptRunner::exec(int line, const Hover& a) {
  GameObject& widget = resolver_.object(a.widget, line);
  if (a.over) engine_.pointerEnter(widget);
  else engine_.pointerExit(widget);
}

void ScriptRunner::exec(int, const Device& a) { engine_.input().setLastDevice(a.device); }

void ScriptRunner::exec(int, const Wheel& a) {
  engine_.input().setAxis("Mouse ScrollWheel", a.dy);
  frame();
}

void ScriptRunner::exec(int, const Hold& a) {
  // Set before every frame: the mouse axes are cleared after each one.
  for (int i = 0; i < a.frames; ++i) {
    engine_.input().setAxis(a.axis, a.value);
    frame();
  }
  // Outside the loop, so an axis that is not cleared by the engine does not stay held. With zero
  // frames the axis is still set to 0.
  engine_.input().setAxis(a.axis, 0.0f);
}

void ScriptRunner::exec(int, const InputButton& a) {
  if (a.down) engine_.input().pressButton(a.name);
  else engine_.input().releaseButton(a.name);
}

// Does not leave the loop in run(): later commands still execute, and the flag tells the caller
// that the script asked to quit.
void ScriptRunner::exec(int, const Quit&) {
  engine_.quit();
  result_.quit = true;
}

void ScriptRunner::exec(int, const Locale& a) { engine_.setNumberFormat(NumberFormat(a.name)); }

void ScriptRunner::exec(int line, const AdsModeSwitch& a) {
  // The cast gives null both for a missing SDK and for one of another type, so one check covers
  // both.
  auto* ads = dynamic_cast<sdk::LocalAdsSdk*>(engine_.service<AdsSdk>());
  if (!ads) throw ScriptError(line, "the ads SDK of this run has no modes to switch");
  ads->setMode(sdk::parseAdsMode(a.mode));
}

void ScriptRunner::exec(int line, const ConsentModeSwitch& a) {
  auto* consent = dynamic_cast<sdk::LocalConsentSdk*>(engine_.service<ConsentSdk>());
  if (!consent) throw ScriptError(line, "the consent SDK of this run has no modes to switch");
  // Both settings are written on every switch, so modes replace each other: going from LoadError
  // to NotRequired sets the failure back to None.
  consent->setFailure(a.mode == ConsentMode::UpdateError ? sdk::ConsentFailure::UpdateError
                      : a.mode == ConsentMode::LoadError ? sdk::ConsentFailure::LoadError
                                                         : sdk::ConsentFailure::None);
  consent->setNotRequired(a.mode == ConsentMode::NotRequired);
}

// The name is passed to the parser as a copy, since the error message needs it when parsing throws
// and script was never filled.
RunResult runScript(Engine& engine, std::string_view text, const std::string& name, std::ostream& out,
                    std::ostream& err) {
  Script script;
  try {
    script = parseScript(text, name);
  } catch (const ScriptError& e) {
    err << fmt::format("{}:{}: {}\n", name, e.line(), e.what());
    RunResult r;
    r.error = true;
    return r;
  }
  ScriptRunner runner(engine, script, out, err);
  return runner.run();
}

}  // namespace fc::script
