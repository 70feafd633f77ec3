/*
 * Checks the window's own layers (ads, banner, consent form, pause menu) as plain data: what lies
 * where and which action a press gets, with no graphics involved. Most tests fill a LayerState,
 * turn it into a list of layers with layoutLayers, then read their rectangles and texts or send a
 * point through hitLayers. The settings tests instead pass a PlayerSettings through
 * applySettingAction and compare the result. Small builders at the top of each group make the
 * states, and the parameterised suites name their cases so that a failure can be traced.
 */
#include "frontend/screen_layers.h"

#include "frontend/control_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace fc::frontend {
namespace {

// The origin is at the bottom left with y growing upward, so points near y = 720 lie at the top
// edge. At scale 1, sizes in layout units equal window units.
constexpr Vec2 kWindow{1280.0f, 720.0f};

// Only the ad is set; every other part of the state keeps its default, so the ad alone decides the
// result.
LayerState withAd(FullScreenKind kind) {
  LayerState s;
  s.ad.fullScreen = kind;
  return s;
}

// One press: `what` is printed when the case fails, `point` is in window coordinates, and `want`
// is the action expected from the layers laid out for `state`.
struct HitCase {
  const char* what;
  LayerState state;
  Vec2 point;
  LayerAction want;
};

class LayerHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(LayerHits, TopmostLayerDecides) {
  const auto& c = GetParam();
  EXPECT_EQ(hitLayers(layoutLayers(c.state, kWindow, 1.0f), c.point), c.want) << c.what;
}

// Both layers are open at once, so the cases show that the form wins where it lies and that the
// menu still answers beside it.
LayerState consentAndPause() {
  LayerState s;
  s.consentShowing = true;
  s.pauseMenuOpen = true;
  return s;
}
LayerState bannerTop() {
  LayerState s;
  s.ad.bannerVisible = true;
  return s;
}
LayerState pauseOnly() {
  LayerState s;
  s.pauseMenuOpen = true;
  return s;
}

// The points rest on the layout at 1280 x 720 and scale 1, so moving a button means moving its
// point too. The banner, for example, spans x 480 to 800 and y 670 to 720: (640, 700) hits it and
// (640, 660) falls just below. A full-screen ad takes presses over the whole window, while the
// consent form takes them only inside its own rectangle. The two answers are pressed 145 to either
// side of the centre, at x 495 and 785.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerHits,
    ::testing::Values(
        HitCase{"nothing on screen lets the press through", {}, {640, 360}, LayerAction::None},
        HitCase{"a full-screen ad swallows presses anywhere", withAd(FullScreenKind::Interstitial), {10, 10},
                LayerAction::Swallow},
        HitCase{"its close button sits at the top right", withAd(FullScreenKind::Rewarded), {1228, 668},
                LayerAction::AdClose},
        HitCase{"the consent form's left answer consents", consentAndPause(), {495, 250}, LayerAction::ConsentAccept},
        HitCase{"the right answer refuses", consentAndPause(), {785, 250}, LayerAction::ConsentRefuse},
        HitCase{"between the answers the form takes the press", consentAndPause(), {640, 250}, LayerAction::Swallow},
        HitCase{"the close button sits apart at the top right", consentAndPause(), {895, 506},
                LayerAction::ConsentClose},
        HitCase{"beside the form the pause menu answers", consentAndPause(), {100, 60}, LayerAction::Resume},
        HitCase{"the banner is 320 x 50 at the top centre", bannerTop(), {640, 700}, LayerAction::Swallow},
        HitCase{"below the banner the game gets the press", bannerTop(), {640, 660}, LayerAction::None},
        HitCase{"the pause menu's quit button", pauseOnly(), {300, 60}, LayerAction::Quit},
        HitCase{"right of the pause menu is the game's", pauseOnly(), {900, 360}, LayerAction::None}));

TEST(Layers, BannerScalesWithTheCanvas) {
  const auto layers = layoutLayers(bannerTop(), Vec2{2560, 1440}, 2.0f);
  ASSERT_EQ(layers.size(), 1u);
  // 320 x 50 doubled. The extra parentheses keep the comma inside the braces from splitting the
  // macro's arguments.
  EXPECT_EQ(layers[0].rect.size(), (Vec2{640, 100}));
  // The top edge is flush with the window's, so the banner must grow downward when the scale
  // rises.
  EXPECT_EQ(layers[0].rect.max.y, 1440.0f);
}

TEST(Layers, TheConsentAnswersHaveEqualWeight) {
  LayerState s;
  s.consentShowing = true;
  const auto layers = layoutLayers(s, kWindow, 1.0f);
  ASSERT_EQ(layers.size(), 1u);
  // These point into the vector held by `layers`, which must stay alive and unchanged while they
  // are used.
  const LayerButton* accept = nullptr;
  const LayerButton* refuse = nullptr;
  const LayerButton* close = nullptr;
  for (const LayerButton& b : layers[0].buttons) {
    if (b.action == LayerAction::ConsentAccept) accept = &b;
    if (b.action == LayerAction::ConsentRefuse) refuse = &b;
    if (b.action == LayerAction::ConsentClose) close = &b;
  }
  // Stops here if a button is missing, since the lines below dereference all three pointers.
  ASSERT_TRUE(accept && refuse && close);
  EXPECT_EQ(accept->label, "Consent");
  EXPECT_EQ(refuse->label, "Do not consent");
  EXPECT_EQ(close->label, "Close");
  // Side by side, the same size, on one line.
  EXPECT_EQ(accept->rect.size(), refuse->rect.size());
  EXPECT_EQ(accept->rect.min.y, refuse->rect.min.y);
  // Strictly less, so a gap remains between the answers; a press there is swallowed by the form
  // and chooses neither.
  EXPECT_LT(accept->rect.max.x, refuse->rect.min.x);
  // Both inside the form, which stays inside the window.
  for (const LayerButton* b : {accept, refuse, close}) {
    // For an upright rectangle, having both opposite corners inside is enough to have the whole of
    // it inside.
    EXPECT_TRUE(layers[0].rect.contains(b->rect.min) && layers[0].rect.contains(b->rect.max)) << b->label;
  }
  EXPECT_TRUE((LayerRect{Vec2{0.0f}, kWindow}.contains(layers[0].rect.min)));
  EXPECT_TRUE((LayerRect{Vec2{0.0f}, kWindow}.contains(layers[0].rect.max)));
}

// Matches any part of a text, so the label may stand within a longer line.
bool hasText(const Layer& l, const std::string& part) {
  for (const LayerText& t : l.texts)
    if (t.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(Layers, AHouseAdChosenWithoutThePlayersDataSaysSo) {
  // The run with false matters as much: it shows that the label is absent when the ad was not
  // chosen that way.
  for (bool nonPersonalised : {false, true}) {
    LayerState s = withAd(FullScreenKind::Interstitial);
    s.ad.bannerVisible = true;
    s.ad.bannerNonPersonalised = nonPersonalised;
    s.ad.fullScreenNonPersonalised = nonPersonalised;
    const auto layers = layoutLayers(s, kWindow, 1.0f);
    ASSERT_EQ(layers.size(), 2u);
    // The banner comes first in the list and the full-screen ad after it; the indices below depend
    // on this order.
    ASSERT_EQ(layers[0].kind, LayerKind::Banner);
    EXPECT_EQ(hasText(layers[0], kNonPersonalisedLabel), nonPersonalised);
    EXPECT_EQ(hasText(layers[1], kNonPersonalisedLabel), nonPersonalised);
    // The banner's texts stay inside its strip.
    for (const LayerText& t : layers[0].texts)
      EXPECT_TRUE(layers[0].rect.contains(t.rect.min) && layers[0].rect.contains(t.rect.max)) << t.text;
  }
}

// `text` is the whole line expected, not a part of it.
struct CountdownCase {
  double secondsLeft;
  bool earned;
  const char* text;
};
class RewardedCountdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(RewardedCountdown, ShowsWholeSecondsLeftRoundedUp) {
  LayerState s = withAd(FullScreenKind::Rewarded);
  s.ad.watchSecondsLeft = GetParam().secondsLeft;
  s.ad.rewardEarned = GetParam().earned;
  const auto layers = layoutLayers(s, kWindow, 1.0f);
  // The ad must be the last layer in the list, as the next line reads its texts.
  ASSERT_EQ(layers.back().kind, LayerKind::FullScreenAd);
  // The countdown is the second text of the ad. at() throws when there are fewer texts, which
  // fails the test instead of reading past the end.
  EXPECT_EQ(layers.back().texts.at(1).text, GetParam().text);
}

// 4.01 tells rounding up from rounding to the nearest: up gives 5, the nearest would give 4.
// Likewise 0.2 still shows 1 rather than 0. Once the reward is earned, a different sentence
// replaces the count.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedCountdown,
                         ::testing::Values(CountdownCase{5.0, false, "Reward in 5 s"},
                                           CountdownCase{4.01, false, "Reward in 5 s"},
                                           CountdownCase{0.2, false, "Reward in 1 s"},
                                           CountdownCase{0.0, true, "Reward earned - close the ad to collect it"}));

// The action is applied once to `before` and must give `after`; equal values mean that the action
// changes nothing.
struct SettingCase {
  PlayerSettings before;
  LayerAction action;
  PlayerSettings after;
};
class SettingActions : public ::testing::TestWithParam<SettingCase> {};

TEST_P(SettingActions, StepAndStayInRange) {
  EXPECT_EQ(applySettingAction(GetParam().before, GetParam().action), GetParam().after);
}

// The values are positional: volume, mute, pause on focus loss, steering, look, then the map's
// north-up flag, which keeps its default when left out. A new field placed among them would shift
// every case. Volume steps by 0.1 and stops at 0 and 1, so 0.05 goes down to 0 rather than to
// -0.05. Steering stops at 0.25 and 2, and look steps by 0.25. Resume is no setting and leaves
// them all alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingActions,
    ::testing::Values(SettingCase{{1.0f, false, true, 1, 1}, LayerAction::VolumeUp, {1.0f, false, true, 1, 1}},
                      SettingCase{{1.0f, false, true, 1, 1}, LayerAction::VolumeDown, {0.9f, false, true, 1, 1}},
                      SettingCase{{0.05f, false, true, 1, 1}, LayerAction::VolumeDown, {0.0f, false, true, 1, 1}},
                      SettingCase{{0.5f, false, true, 1, 1}, LayerAction::ToggleMute, {0.5f, true, true, 1, 1}},
                      SettingCase{{0.5f, false, true, 1, 1}, LayerAction::TogglePauseOnFocusLoss,
                                  {0.5f, false, false, 1, 1}},
                      SettingCase{{1, false, true, 2.0f, 1}, LayerAction::SteeringUp, {1, false, true, 2.0f, 1}},
                      SettingCase{{1, false, true, 0.25f, 1}, LayerAction::SteeringDown, {1, false, true, 0.25f, 1}},
                      SettingCase{{1, false, true, 1, 1.0f}, LayerAction::LookUp, {1, false, true, 1, 1.25f}},
                      SettingCase{{1, false, true, 1, 1}, LayerAction::Resume, {1, false, true, 1, 1}},
                      SettingCase{{1, false, true, 1, 1}, LayerAction::ToggleMapNorthUp, {1, false, true, 1, 1, true}},
                      SettingCase{{1, false, true, 1, 1, true}, LayerAction::ToggleMapNorthUp,
                                  {1, false, true, 1, 1, false}}));

// Sets the three picture settings by name and leaves the rest at their defaults, the same on both
// sides of a comparison.
PlayerSettings picture(bool vsync, float renderScale, float uiScale) {
  PlayerSettings s;
  s.vsync = vsync;
  s.renderScale = renderScale;
  s.uiScale = uiScale;
  return s;
}

// Render scale steps from "Auto" (the quality level's) through 50 % to 200 %
// and back; the interface size only goes down from 100 %.
INSTANTIATE_TEST_SUITE_P(
    Picture, SettingActions,
    ::testing::Values(SettingCase{picture(true, 0, 1), LayerAction::ToggleVsync, picture(false, 0, 1)},
                      SettingCase{picture(true, 0, 1), LayerAction::RenderScaleUp, picture(true, 0.5f, 1)},
                      SettingCase{picture(true, 0.5f, 1), LayerAction::RenderScaleDown, picture(true, 0, 1)},
                      SettingCase{picture(true, 0, 1), LayerAction::RenderScaleDown, picture(true, 0, 1)},
                      SettingCase{picture(true, 1.75f, 1), LayerAction::RenderScaleUp, picture(true, 2.0f, 1)},
                      SettingCase{picture(true, 2.0f, 1), LayerAction::RenderScaleUp, picture(true, 2.0f, 1)},
                      SettingCase{picture(true, 1.0f, 1), LayerAction::RenderScaleDown, picture(true, 0.75f, 1)},
                      SettingCase{picture(true, 0, 1), LayerAction::UiScaleUp, picture(true, 0, 1)},
                      SettingCase{picture(true, 0, 1), LayerAction::UiScaleDown, picture(true, 0, 0.9f)},
                      SettingCase{picture(true, 0, 0.5f), LayerAction::UiScaleDown, picture(true, 0, 0.5f)}));

TEST(Layers, ResetPutsEveryControlBack) {
  PlayerSettings s;
  // The binding must really change first, or the comparison with the defaults would hold without
  // any reset.
  ASSERT_EQ(bindKey(s.controls, "Horn", 0, "G").result, BindResult::Bound);
  s.muted = true;
  const PlayerSettings after = applySettingAction(s, LayerAction::ResetControls);
  EXPECT_EQ(after.controls, defaultControls());
  EXPECT_TRUE(after.muted) << "only the controls go back";
}

// Every part of a pause-menu page lies inside it and none overlaps another,
// at the window sizes the game is played at.
void expectPartsInsideAndApart(const Layer& menu, const std::string& what) {
  // Buttons come first, then texts, so a part number in a failure message below the button count
  // is a button and the rest are texts.
  std::vector<LayerRect> parts;
  for (const LayerButton& b : menu.buttons) parts.push_back(b.rect);
  for (const LayerText& t : menu.texts) parts.push_back(t.rect);
  // Edges count as inside, so a part may touch the menu's border.
  const auto inside = [&](const LayerRect& r) {
    return r.min.x >= menu.rect.min.x && r.min.y >= menu.rect.min.y && r.max.x <= menu.rect.max.x &&
           r.max.y <= menu.rect.max.y;
  };
  const auto overlap = [](const LayerRect& a, const LayerRect& b) {
    // Parts must overlap by more than one unit in both directions to count, which lets neighbours
    // touch and absorbs rounding. Spans 0 to 100 and 99 to 200 pass, as 99 + 1 is not below 100;
    // starting the second at 98 would count.
    return a.min.x + 1 < b.max.x && b.min.x + 1 < a.max.x && a.min.y + 1 < b.max.y && b.min.y + 1 < a.max.y;
  };
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(inside(parts[i])) << what << ": part " << i;
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(overlap(parts[i], parts[j])) << what << ": parts " << i << " and " << j;
  }
}

TEST(Layers, ControlsPageHasASlotForEveryBindingAndFitsTheWindow) {
  for (const Vec2 win : {Vec2{1280, 720}, Vec2{800, 600}}) {
    // The tighter direction decides: 1280 x 720 gives min(1.33, 1) = 1, and 800 x 600 gives 0.83
    // both ways.
    const float scale = std::min(win.x / 960.0f, win.y / 720.0f);
    LayerState s;
    s.pauseMenuOpen = true;
    s.controlsPage = true;
    // Row 4, column 1 waits for a key, so the loop below can check that this slot is marked and
    // the others are not.
    s.capturingSlot = controlSlot(4, 1);
    s.controlsMessage = "E already does Siren: change that first";
    const auto layers = layoutLayers(s, win, scale);
    ASSERT_EQ(layers.size(), 1u);
    const Layer& page = layers[0];
    EXPECT_GE(page.rect.min.y, 0.0f);
    EXPECT_LE(page.rect.max.y, win.y);
    EXPECT_LE(page.rect.max.x, win.x);
    expectPartsInsideAndApart(page, "controls page");
    // Two key slots and a pad slot per row.
    const ControlBindings& c = defaultControls();
    size_t slots = 0;
    for (const LayerButton& b : page.buttons) {
      if (b.action != LayerAction::RebindSlot) continue;
      ++slots;
      // All slots share one action, so the test asks for the button itself and compares its slot
      // number.
      EXPECT_EQ(hitLayerButton(layers, b.rect.center()).slot, b.slot);
      // The cast turns a negative row into a huge number, so this one comparison catches both ends
      // of the range.
      EXPECT_LT(static_cast<size_t>(controlRow(b.slot)), c.rows.size());
      EXPECT_EQ(b.checked, b.slot == s.capturingSlot);
    }
    // Also fails if no slot was laid out, in which case the checks in the loop would never have
    // run.
    EXPECT_EQ(slots, c.rows.size() * kControlColumns);
    const bool hasReset = std::any_of(page.buttons.begin(), page.buttons.end(),
                                      [](const LayerButton& b) { return b.action == LayerAction::ResetControls; });
    EXPECT_TRUE(hasReset);
  }
}

TEST(Layers, SettingsPageFitsAt800By600AndOpensTheControls) {
  LayerState s;
  s.pauseMenuOpen = true;
  const Vec2 win{800, 600};
  const auto layers = layoutLayers(s, win, 600.0f / 720.0f);
  ASSERT_EQ(layers.size(), 1u);
  expectPartsInsideAndApart(layers[0], "settings page");
  EXPECT_LE(layers[0].rect.max.y, win.y);
  for (const LayerButton& b : layers[0].buttons)
    if (b.action == LayerAction::OpenControls) {
      EXPECT_EQ(hitLayers(layers, b.rect.center()), LayerAction::OpenControls);
    }
}

// The pause menu's controls and texts all lie inside it and none overlaps
// another: the map check box was fitted in between the rest.
TEST(Layers, PauseMenuPartsFitAndDoNotOverlap) {
  LayerState s;
  s.pauseMenuOpen = true;
  PlayerSettings settings;
  settings.mapNorthUp = true;
  // The state holds only a pointer, so `settings` must outlive the layout call.
  s.settings = &settings;
  const auto layers = layoutLayers(s, kWindow, 1.0f);
  ASSERT_EQ(layers.size(), 1u);
  const Layer& menu = layers[0];
  expectPartsInsideAndApart(menu, "pause menu");
  const auto box = std::find_if(menu.buttons.begin(), menu.buttons.end(),
                                [](const LayerButton& b) { return b.action == LayerAction::ToggleMapNorthUp; });
  // Must come before the iterator is dereferenced, as find_if returns end() when the check box is
  // missing.
  ASSERT_NE(box, menu.buttons.end());
  EXPECT_TRUE(box->checkBox);
  // Follows mapNorthUp, set to true above.
  EXPECT_TRUE(box->checked);
  EXPECT_EQ(hitLayers(layers, box->rect.center()), LayerAction::ToggleMapNorthUp);
}

}  // namespace
}  // namespace fc::frontend
