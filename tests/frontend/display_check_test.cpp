// The window refuses to run where nobody can see it.
#include "frontend/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace fc::frontend {
namespace {

struct DisplayCase {
  std::map<std::string, std::string> env;
  // True when the reason for env must come back empty, which stands for a display being there.
  bool shown;
};

class DisplayEnvironment : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayEnvironment, NeedsAnX11OrWaylandDisplay) {
  const auto& env = GetParam().env;
  // An absent variable gives null and one set to nothing gives a pointer to an empty string, as
  // getenv does. The Cases list has both, and both must count as no display.
  const std::string why = missingDisplayReason([&env](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
  EXPECT_EQ(why.empty(), GetParam().shown) << why;
  // Also holds for the empty reason, where find returns npos.
  EXPECT_EQ(why.find('\n'), std::string::npos) << "one line";
}

// SDL_VIDEODRIVER alone is not enough: naming a driver does not supply the display it would
// connect to.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayEnvironment,
                         ::testing::Values(DisplayCase{{{"DISPLAY", ":0"}}, true},
                                           DisplayCase{{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
                                           DisplayCase{{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, false},
                                           DisplayCase{{{"SDL_VIDEODRIVER", "x11"}}, false}, DisplayCase{{}, false}));

TEST(DisplayDriver, OffscreenAndDummyDriversShowNothing) {
  EXPECT_FALSE(invisibleDriverReason("offscreen").empty());
  EXPECT_FALSE(invisibleDriverReason("dummy").empty());
  EXPECT_TRUE(invisibleDriverReason("x11").empty());
  EXPECT_TRUE(invisibleDriverReason("wayland").empty());
  EXPECT_TRUE(invisibleDriverReason("KMSDRM").empty());
}

}  // namespace
}  // namespace fc::frontend
