#pragma once
// Reads what an `expect` line looks at and compares it with the expected value.
#include <string>

#include "app/script/script.h"
#include "app/script/target_resolver.h"
#include "platform/engine.h"

namespace fc::script {

struct CheckOutcome {
  bool passed = false;
  std::string got;  // the observed value as the failure message shows it
};

class ExpectationCheck {
 public:
  ExpectationCheck(Engine& engine, TargetResolver& resolver) : engine_(engine), resolver_(resolver) {}

  // Throws ScriptError when the subject does not resolve or cannot be
  // compared with the expected value (a text field against a number).
  CheckOutcome check(const Expect& e, int line);

 private:
  Engine& engine_;
  TargetResolver& resolver_;
};

}  // namespace fc::script
