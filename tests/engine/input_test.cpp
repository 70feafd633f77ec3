// Key events between frames: a tap shorter than a frame still holds its
// button for one frame, and the edges a frame sees follow the events in order.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_context.h"

namespace fc {
namespace {

// What a frame sees of one button.
struct Seen {
  bool held, down, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
}

struct EventCase {
  const char* what;
  std::vector<std::string> frames;  // per frame, the events before it: 'p' press, 'r' release
  std::vector<Seen> seen;           // what each frame sees
};

class ButtonEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ButtonEvents, FramesSeeEveryPress) {
  const EventCase& c = GetParam();
  Input in;
  std::vector<Seen> got;
  for (const std::string& events : c.frames) {
    for (char e : events) {
      if (e == 'p') in.pressButton("Siren");
      else in.releaseButton("Siren");
    }
    got.push_back({in.button("Siren"), in.buttonDown("Siren"), in.buttonUp("Siren")});
    in.endFrame();
  }
  EXPECT_EQ(got, c.seen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonEvents,
    ::testing::Values(
        EventCase{"a tap between two frames is held for one frame",
                  {"pr", "", ""},
                  {{true, true, false}, {false, false, true}, {false, false, false}}},
        EventCase{"a press held over frames goes down once",
                  {"p", "", "r", ""},
                  {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        EventCase{"two taps in one frame are one press",
                  {"prpr", ""},
                  {{true, true, false}, {false, false, true}}},
        EventCase{"pressed again before the frame saw the release it stays held",
                  {"prp", "", "r"},
                  {{true, true, false}, {true, false, false}, {false, false, true}}},
        EventCase{"let go and pressed again while held: both edges in one frame",
                  {"p", "rp", ""},
                  {{true, true, false}, {true, true, true}, {true, false, false}}},
        EventCase{"a release with nothing held changes nothing",
                  {"r", ""},
                  {{false, false, false}, {false, false, false}}},
        EventCase{"a repeated press while held changes nothing",
                  {"p", "p", ""},
                  {{true, true, false}, {true, false, false}, {true, false, false}}}));

TEST(InputStates, SetButtonIsTheStateAtOnce) {
  Input in;
  in.setButton("Fire2", true);
  EXPECT_TRUE(in.button("Fire2"));
  EXPECT_TRUE(in.buttonDown("Fire2"));
  in.setButton("Fire2", false);  // a polled state does not wait for the frame
  EXPECT_FALSE(in.button("Fire2"));
  EXPECT_TRUE(in.buttonUp("Fire2"));
  EXPECT_FALSE(in.button("never set"));
}

TEST(InputStates, TheEngineFrameSeesATapAndTheNextOneItsRelease) {
  testing::TestContext ctx;
  Input& in = ctx.engine().input();
  in.pressButton("Horn");
  in.releaseButton("Horn");
  EXPECT_TRUE(in.button("Horn"));  // as the frame about to run reads it
  ctx.frames(1);
  EXPECT_FALSE(in.button("Horn"));
  EXPECT_TRUE(in.buttonUp("Horn"));
  ctx.frames(1);
  EXPECT_FALSE(in.buttonUp("Horn"));
}

}  // namespace
}  // namespace fc
