// SDL's key and text events as the window reads them, without a window: the
// events are made by hand and handed over as SDL would deliver them.
#include "frontend/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frontend/pointer_router.h"
#include "support/test_context.h"

namespace fc::frontend {
namespace {

// The key code of a US layout, as SDL would report it with a keyboard.
SDL_Keycode usKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_W: return SDLK_w;
    case SDL_SCANCODE_A: return SDLK_a;
    case SDL_SCANCODE_S: return SDLK_s;
    case SDL_SCANCODE_D: return SDLK_d;
    case SDL_SCANCODE_BACKSPACE: return SDLK_BACKSPACE;
    case SDL_SCANCODE_RETURN: return SDLK_RETURN;
    case SDL_SCANCODE_ESCAPE: return SDLK_ESCAPE;
    default: return SDL_SCANCODE_TO_KEYCODE(sc);
  }
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, bool repeat = false) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = usKey(sc);
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event textEvent(const char* utf8) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event compositionEvent(const char* utf8, int start) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTEDITING;
  std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
  e.edit.start = start;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void down(SDL_Scancode sc, bool repeat = false) { send(keyEvent(SDL_KEYDOWN, sc, repeat)); }
  void up(SDL_Scancode sc) { send(keyEvent(SDL_KEYUP, sc)); }
  void send(const SDL_Event& e) { input.handle(e, Vec2{1280, 720}, requests); }
  // The window's frame: feed, then the engine's frame.
  void frame() {
    input.feed(ctx.engine(), router);
    seenSteer.push_back(in().axis("Horizontal"));
    seenThrottle.push_back(in().button("Throttle"));
    ctx.frames(1);
  }
  Input& in() { return ctx.engine().input(); }

  testing::TestContext ctx;
  PointerRouter router;
  SdlInput input;
  WindowRequests requests;
  std::vector<float> seenSteer;
  std::vector<bool> seenThrottle;
};

TEST_F(SdlInputTest, AKeyTappedBetweenTwoFramesHoldsItsButtonAndAxisForOneFrame) {
  frame();
  down(SDL_SCANCODE_A);
  up(SDL_SCANCODE_A);  // some 12 ms later, before the next frame
  frame();
  frame();
  EXPECT_EQ(seenSteer, (std::vector<float>{0.0f, -1.0f, 0.0f}));
}

TEST_F(SdlInputTest, AButtonIsHeldWhileAnyOfItsKeysIs) {
  down(SDL_SCANCODE_W);
  frame();
  down(SDL_SCANCODE_UP);
  up(SDL_SCANCODE_W);
  frame();
  down(SDL_SCANCODE_UP, true);  // key repeat
  up(SDL_SCANCODE_UP);
  frame();
  up(SDL_SCANCODE_UP);  // a second release changes nothing
  down(SDL_SCANCODE_S);
  frame();
  EXPECT_EQ(seenThrottle, (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(in().axis("Vertical"), -1.0f);
}

TEST_F(SdlInputTest, FocusLossLetsGoOfEveryKey) {
  down(SDL_SCANCODE_D);
  down(SDL_SCANCODE_W);
  frame();
  input.releaseAll();
  frame();
  EXPECT_EQ(seenThrottle, (std::vector<bool>{true, false}));
  EXPECT_EQ(seenSteer.back(), 0.0f);
}

TEST_F(SdlInputTest, WhileTypingKeysEditTextAndDriveNothing) {
  down(SDL_SCANCODE_W);  // held when the field takes focus
  frame();
  input.startTextInput(TextInputArea{10, 20, 200, 40});
  ASSERT_TRUE(input.textInputActive());
  send(textEvent("W"));
  down(SDL_SCANCODE_D);
  down(SDL_SCANCODE_ESCAPE);
  down(SDL_SCANCODE_BACKSPACE);
  down(SDL_SCANCODE_BACKSPACE, true);  // a held Backspace repeats
  down(SDL_SCANCODE_RETURN, true);     // a repeated Enter does not submit again
  down(SDL_SCANCODE_RETURN);
  send(compositionEvent("かな", 1));
  send(textEvent("ş"));
  down(SDL_SCANCODE_F12);  // the window's own keys still work
  frame();
  EXPECT_EQ(seenThrottle.back(), false);
  EXPECT_EQ(seenSteer.back(), 0.0f);
  EXPECT_FALSE(in().button("Pause"));
  EXPECT_TRUE(requests.screenshot);

  using K = TextEditEvent::Kind;
  const std::vector<TextEditEvent>& got = input.textEvents();
  ASSERT_EQ(got.size(), 7u);
  EXPECT_TRUE(got[0].kind == K::Insert && got[0].text == "W");
  EXPECT_TRUE(got[1].kind == K::Key && got[1].key == EditKey::Cancel);
  EXPECT_TRUE(got[2].kind == K::Key && got[2].key == EditKey::Backspace);
  EXPECT_TRUE(got[3].kind == K::Key && got[3].key == EditKey::Backspace);
  EXPECT_TRUE(got[4].kind == K::Key && got[4].key == EditKey::Submit);
  EXPECT_TRUE(got[5].kind == K::Compose && got[5].text == "かな" && got[5].composeCaret == 1);
  EXPECT_TRUE(got[6].kind == K::Insert && got[6].text == "ş");

  // Typing over: the keys released while typing hold nothing, new presses drive again.
  input.stopTextInput();
  EXPECT_TRUE(input.textEvents().empty());
  up(SDL_SCANCODE_W);
  up(SDL_SCANCODE_D);
  frame();
  EXPECT_EQ(seenThrottle.back(), false);
  down(SDL_SCANCODE_D);
  send(textEvent("d"));  // text events without a field go nowhere
  frame();
  EXPECT_EQ(seenSteer.back(), 1.0f);
  EXPECT_TRUE(input.textEvents().empty());
}

}  // namespace
}  // namespace fc::frontend
