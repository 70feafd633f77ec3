// The key feed is the one way keys reach Input: the window's SDL events and
// a player that presses keys by name must give the game the same buttons
// and axes, frame by frame, for the same presses.
#include "frontend/key_feed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/control_bindings.h"
#include "frontend/pointer_router.h"
#include "frontend/sdl_input.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// One key going down or up between two frames, by the key map's name.
struct KeyStroke {
  const char* key;
  bool down;
};
using FrameOfKeys = std::vector<KeyStroke>;

SDL_Event sdlKey(const char* name, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_GetScancodeFromName(name);
  e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
  return e;
}

// What the game reads of the controls in a frame.
struct Reading {
  float horizontal, vertical;
  bool throttle, brake, water, siren, sirenDown;
  friend bool operator==(const Reading&, const Reading&) = default;
};
void PrintTo(const Reading& r, std::ostream* os) {
  *os << "h " << r.horizontal << " v " << r.vertical << " throttle " << r.throttle << " brake " << r.brake << " water "
      << r.water << " siren " << r.siren << "/" << r.sirenDown;
}

Reading read(const Input& in) {
  return {in.axis("Horizontal"), in.axis("Vertical"), in.button("Throttle"), in.button("Brake"),
          in.button("Water"),    in.button("Siren"),  in.buttonDown("Siren")};
}

std::vector<Reading> throughTheWindow(const std::vector<FrameOfKeys>& frames) {
  testing::TestContext ctx;
  PointerRouter router;
  SdlInput input;
  WindowRequests requests;
  std::vector<Reading> out;
  for (const FrameOfKeys& f : frames) {
    for (const KeyStroke& k : f) input.handle(sdlKey(k.key, k.down), Vec2{1280, 720}, requests);
    input.feed(ctx.engine(), router);
    out.push_back(read(ctx.engine().input()));
    ctx.frames(1);
  }
  return out;
}

std::vector<Reading> throughTheFeed(const std::vector<FrameOfKeys>& frames) {
  testing::TestContext ctx;
  KeyFeed feed;
  std::vector<Reading> out;
  for (const FrameOfKeys& f : frames) {
    for (const KeyStroke& k : f) feed.key(k.key, k.down);
    feed.apply(ctx.engine().input());
    out.push_back(read(ctx.engine().input()));
    ctx.frames(1);
  }
  return out;
}

TEST(KeyFeed, KeysByNameReachTheGameAsTheWindowsKeysDo) {
  const std::vector<FrameOfKeys> frames = {
      {{"W", true}},
      {{"Up", true}, {"W", false}},            // the throttle held by its other key
      {{"A", true}, {"D", true}},               // both ways: no steering
      {{"A", false}},                           // right alone
      {{"Up", false}, {"S", true}},             // off the throttle onto the brake
      {{"E", true}, {"E", false}},              // the siren tapped between two frames
      {},
      {{"Space", true}, {"D", false}},
      {{"Space", false}, {"Space", true}},      // let go and pressed again between frames
      {{"S", false}, {"Space", false}, {"Q", true}},  // a key the map does not list
      {{"W", false}},                           // a key let go that was not held
  };
  const std::vector<Reading> window = throughTheWindow(frames);
  const std::vector<Reading> feed = throughTheFeed(frames);
  ASSERT_EQ(window.size(), feed.size());
  for (size_t i = 0; i < window.size(); ++i) EXPECT_EQ(feed[i], window[i]) << "frame " << i;
  // And what that is, for a few of them.
  EXPECT_EQ(feed[1].vertical, 1.0f);
  EXPECT_EQ(feed[2].horizontal, 0.0f);
  EXPECT_EQ(feed[3].horizontal, 1.0f);
  EXPECT_EQ(feed[4].vertical, -1.0f);
  EXPECT_TRUE(feed[5].siren && feed[5].sirenDown);
  EXPECT_FALSE(feed[6].siren);
}

TEST(KeyFeed, AButtonHeldByTheMouseOutlivesTheKeysLetGo) {
  testing::TestContext ctx;
  KeyFeed feed;
  Input& in = ctx.engine().input();
  feed.key("W", true);
  feed.hold("Fire1", true);
  feed.mouseMoved(Vec2{30, -10});
  feed.apply(in);
  EXPECT_TRUE(feed.keyDown("W"));
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3.0f);  // a tenth of the pixels
  EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
  ctx.frames(1);
  feed.releaseKeys();
  feed.apply(in);
  EXPECT_FALSE(feed.keyDown("W"));
  EXPECT_FALSE(in.button("Throttle"));
  EXPECT_TRUE(in.button("Fire1"));
  EXPECT_EQ(in.axis("Mouse X"), 0.0f);  // no movement since
}

// The player's own keys reach the game through the window as the defaults
// did; the keys they replaced do nothing any more, and a key held while the
// bindings change lets go rather than sticking.
TEST(KeyFeed, RemappedKeysDriveTheirControlsAndTheOldOnesNothing) {
  testing::TestContext ctx;
  PointerRouter router;
  SdlInput input;
  WindowRequests requests;
  Input& in = ctx.engine().input();
  input.handle(sdlKey("W", true), Vec2{1280, 720}, requests);
  input.feed(ctx.engine(), router);
  ASSERT_TRUE(in.button("Throttle"));
  ctx.frames(1);

  ControlBindings mine = defaultControls();
  ASSERT_EQ(bindKey(mine, "Siren", 0, "Q").result, BindResult::Bound);
  ASSERT_EQ(bindKey(mine, "Throttle", 0, "E").result, BindResult::Bound);
  input.setControls(mine);
  input.feed(ctx.engine(), router);
  EXPECT_FALSE(in.button("Throttle")) << "the held W lets go with the change";
  ctx.frames(1);

  for (const char* key : {"W", "E", "Q"}) input.handle(sdlKey(key, true), Vec2{1280, 720}, requests);
  input.feed(ctx.engine(), router);
  EXPECT_TRUE(in.button("Throttle"));
  EXPECT_EQ(in.axis("Vertical"), 1.0f);
  EXPECT_TRUE(in.buttonDown("Siren"));
  ctx.frames(1);
  input.handle(sdlKey("E", false), Vec2{1280, 720}, requests);
  input.feed(ctx.engine(), router);
  EXPECT_FALSE(in.button("Throttle")) << "W, still down, no longer drives";
}

}  // namespace
}  // namespace fc::frontend
