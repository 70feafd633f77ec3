#pragma once
// Runs script text against the test scenes and keeps what the runner printed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/script/script_runner.h"
#include "app/test_scene.h"
#include "support/test_context.h"

namespace fc::testing {

// The opening of most test scripts: the first scene, one frame run.
inline constexpr const char* kStart = "scene 0\nframes 1\n";

class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture() { registerTestScenes(ctx.engine()); }

  // Exit code of the run; output in out(), errors in err().
  int run(std::string_view text) {
    out_.str({});
    err_.str({});
    return script::runScript(ctx.engine(), text, "t.fcs", out_, err_).exitCode();
  }
  std::string out() const { return out_.str(); }
  std::string err() const { return err_.str(); }

  TestContext ctx;

 private:
  std::ostringstream out_, err_;
};

}  // namespace fc::testing
