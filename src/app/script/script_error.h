#pragma once
// A script that cannot be run as written: a malformed line, an unknown name or
// a target that does not resolve. Reported as `SCRIPT:LINE: message`.
#include <stdexcept>
#include <string>

namespace fc::script {

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace fc::script
