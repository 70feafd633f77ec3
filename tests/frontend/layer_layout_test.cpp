// The window's layers are laid out again only when what they show changed:
// whatever changes, the kept layout must be the one laid out afresh, also
// when the change is in the settings or the message the state points at.
#include "frontend/layer_layout.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace fc::frontend {
namespace {

// Flattens the fields under test into text, so two layouts compare with one EXPECT_EQ and a
// mismatch prints as readable lines. fmt writes floats with enough digits to tell unequal values
// apart, so even a tiny shift of a rectangle shows.
std::string describe(const std::vector<Layer>& layers) {
  std::string out;
  const auto rect = [](const LayerRect& r) { return fmt::format("({},{})-({},{})", r.min.x, r.min.y, r.max.x, r.max.y); };
  for (const Layer& l : layers) {
    out += fmt::format("layer {} {} covers {}\n", static_cast<int>(l.kind), rect(l.rect), l.coversWindow);
    for (const LayerButton& b : l.buttons)
      out += fmt::format("  button {} {} '{}' {} {} {}\n", static_cast<int>(b.action), rect(b.rect), b.label, b.checked,
                         b.checkBox, b.slot);
    for (const LayerText& t : l.texts) out += fmt::format("  text {} '{}' {} {}\n", rect(t.rect), t.text, t.size, t.left);
  }
  return out;
}

struct Step {
  const char* what;
  // The settings and the message are passed beside the state so that a step can edit them in
  // place, leaving the state itself untouched.
  std::function<void(LayerState&, PlayerSettings&, std::string&, Vec2&)> change;
};

// The steps build on each other: each one changes what the earlier ones left, so the controls page
// comes while the pause menu is still open. Moving or removing a step changes what the later ones
// test.
TEST(LayerLayouts, EveryChangeIsLaidOutAsAfresh) {
  PlayerSettings settings;
  std::string message;
  Vec2 window{1280.0f, 720.0f};
  LayerState state;
  state.settings = &settings;
  const Step steps[] = {
      {"nothing on screen", [](LayerState&, PlayerSettings&, std::string&, Vec2&) {}},
      {"the consent form", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.consentShowing = true; }},
      {"nothing changed", [](LayerState&, PlayerSettings&, std::string&, Vec2&) {}},
      {"the form answered, the banner shown",
       [](LayerState& s, PlayerSettings&, std::string&, Vec2&) {
         s.consentShowing = false;
         s.ad.bannerVisible = true;
       }},
      {"the banner moved down",
       [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.ad.bannerPosition = AdPosition::Bottom; }},
      {"the pause menu", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.pauseMenuOpen = true; }},
      {"the volume turned down in place",
       [](LayerState&, PlayerSettings& p, std::string&, Vec2&) { p.masterVolume = 0.4f; }},
      {"muted in place", [](LayerState&, PlayerSettings& p, std::string&, Vec2&) { p.muted = true; }},
      {"the window made smaller", [](LayerState&, PlayerSettings&, std::string&, Vec2& w) { w = {800.0f, 600.0f}; }},
      {"the controls page", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.controlsPage = true; }},
      {"a slot waiting", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.capturingSlot = 4; }},
      {"a message", [](LayerState&, PlayerSettings&, std::string& m, Vec2&) { m = "Press a key for Horn"; }},
      {"the message rewritten in the same storage",
       [](LayerState&, PlayerSettings&, std::string& m, Vec2&) { m[0] = 'p'; }},
      {"no settings to show", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.settings = nullptr; }},
      {"a rewarded ad over it all",
       [](LayerState& s, PlayerSettings&, std::string&, Vec2&) {
         s.ad.fullScreen = FullScreenKind::Rewarded;
         // The next step lowers this to 3.2, which is another whole second whether the countdown
         // is rounded up or down.
         s.ad.watchSecondsLeft = 4.5;
       }},
      {"its countdown running", [](LayerState& s, PlayerSettings&, std::string&, Vec2&) { s.ad.watchSecondsLeft = 3.2; }},
  };
  // One object serves all steps, so it always has an earlier layout that could wrongly be kept;
  // layoutLayers works without it and gives the reference.
  LayerLayout layout;
  for (const Step& step : steps) {
    step.change(state, settings, message, window);
    // Steps edit only `message`, so the state is given it again each time. The rewriting step
    // changes one letter, leaving length and storage as they were.
    state.controlsMessage = message;
    // The tighter side decides: 1280x720 gives min(1.33, 1) = 1, and 800x600 gives 0.83, so the
    // smaller window changes both size and scale.
    const float scale = std::min(window.x / 960.0f, window.y / 720.0f);
    EXPECT_EQ(describe(layout.update(state, window, scale)), describe(layoutLayers(state, window, scale))) << step.what;
  }
}

}  // namespace
}  // namespace fc::frontend
