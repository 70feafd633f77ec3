#pragma once
// Runs a parsed script against an engine: the headless `firecrew run`, tests,
// and later the window's `play --script`, which draws between the frames.
//
// Failed expectations are reported on `out` as `SCRIPT:LINE: expected …, got …`
// and the run goes on; the last line is `N passed, M failed`. A command whose
// names do not resolve stops the run with `SCRIPT:LINE: message` on `err`.
#include <functional>
#include <ostream>
#include <string_view>

#include "app/script/expectation_check.h"
#include "app/script/pointer_driver.h"
#include "app/script/script.h"
#include "app/script/target_resolver.h"
#include "app/script/trigger_probes.h"
#include "platform/engine.h"

namespace fc::script {

struct RunResult {
  int passed = 0;
  int failed = 0;
  bool error = false;  // malformed script or a name that did not resolve
  bool quit = false;   // the script ran the application-quit hooks itself

  // 0 all expectations held, 1 one failed, 2 the script could not be run.
  int exitCode() const { return error ? 2 : failed > 0 ? 1 : 0; }
};

class ScriptRunner {
 public:
  ScriptRunner(Engine& engine, const Script& script, std::ostream& out, std::ostream& err);

  // Called after every frame the script runs (a window draws and paces there).
  void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

  RunResult run();
  // The counts so far, for a run a frame hook left by throwing.
  const RunResult& resultSoFar() const { return result_; }

 private:
  void execute(const Command& c);
  void exec(int line, const SetInt& a);
  void exec(int line, const SetText& a);
  void exec(int line, const LoadScene& a);
  void exec(int line, const Frames& a);
  void exec(int line, const Seconds& a);
  void exec(int line, const Call& a);
  void exec(int line, const Pointer& a);
  void exec(int line, const SetToggle& a);
  void exec(int line, const Drag& a);
  void exec(int line, const SetAxis& a);
  void exec(int line, const Ad& a);
  void exec(int line, const Consent& a);
  void exec(int line, const Trigger& a);
  void exec(int line, const Repeat& a);
  void exec(int line, const Expect& a);
  void exec(int line, const Dump& a);
  void exec(int line, const Scroll& a);
  void exec(int line, const TypeText& a);
  void exec(int line, const Hover& a);
  void exec(int line, const Device& a);
  void exec(int line, const Wheel& a);
  void exec(int line, const Hold& a);
  void exec(int line, const InputButton& a);
  void exec(int line, const Quit& a);
  void exec(int line, const Locale& a);
  void exec(int line, const AdsModeSwitch& a);
  void exec(int line, const ConsentModeSwitch& a);

  void frame();
  void failStep(int line, const std::string& expected, const std::string& got);

  Engine& engine_;
  const Script& script_;
  std::ostream& out_;
  std::ostream& err_;
  TargetResolver resolver_;
  ExpectationCheck checks_;
  PointerDriver pointers_;
  TriggerProbes probes_;
  std::function<void()> frameHook_;
  RunResult result_;
};

// Parses `text` and runs it; messages name the script `name`.
RunResult runScript(Engine& engine, std::string_view text, const std::string& name, std::ostream& out,
                    std::ostream& err);

}  // namespace fc::script
