/*
 * Lays out the overlays that sit over the game picture as plain rectangles, texts and buttons, and
 * turns a click on them into an action. layoutLayers builds the list from a LayerState, lowest
 * layer first, and hitLayerButton walks it backwards so that the layer on top gets the click.
 * Actions on the player's settings then go through applySettingAction, and answers to an ad or the
 * consent form through answerServiceLayer. The layout keeps nothing between calls, so a click has
 * to be tested against layers built for the same window size and scale as those on screen.
 * Positions have their origin at the bottom left, with y growing upwards.
 */
#include "frontend/screen_layers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "frontend/key_map.h"
#include "platform/consent_sdk.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {

// applySettingAction snaps volume and interface scale to tenths with a literal 10, so those two
// steps have to stay whole tenths unless that literal changes with them.
constexpr float kVolumeStep = 0.1f;
constexpr float kSensitivityStep = 0.25f;
constexpr float kRenderScaleStep = 0.25f;
constexpr float kUiScaleStep = 0.1f;

LayerRect box(Vec2 min, Vec2 size) { return LayerRect{min, min + size}; }

// The defaults are static because a reference is returned: a local would be gone by the time the
// caller read it.
const PlayerSettings& settingsOf(const LayerState& state) {
  static const PlayerSettings defaults;
  return state.settings ? *state.settings : defaults;
}

// Centred across the window and flush with its top or bottom edge. A 320 wide banner at scale 2 in
// a 1280 wide window is 640 wide and starts at x = 320.
Layer banner(const AdScreen& ad, Vec2 win, float scale) {
  Layer l;
  l.kind = LayerKind::Banner;
  const Vec2 size = Vec2{static_cast<float>(ad.bannerSize.width), static_cast<float>(ad.bannerSize.height)} * scale;
  const float x = (win.x - size.x) * 0.5f;
  const float y = ad.bannerPosition == AdPosition::Top ? win.y - size.y : 0.0f;
  l.rect = box({x, y}, size);
  if (!ad.bannerNonPersonalised) {
    l.texts.push_back({l.rect, "Advertisement - firecrew house ad", 18.0f * scale});
    return l;
  }
  // The lower 40% of the banner goes to the label and the rest to the ad's text: 50 high at scale
  // 1 splits into 20 and 30, so the two never overlap.
  const float label = size.y * 0.4f;
  l.texts.push_back({box({x, y + label}, {size.x, size.y - label}), "Advertisement - firecrew house ad", 18.0f * scale});
  l.texts.push_back({box({x, y}, {size.x, label}), kNonPersonalisedLabel, 14.0f * scale});
  return l;
}

// coversWindow makes hitLayerButton swallow every click that misses the X, so nothing under the ad
// can be pressed. The X is there during a rewarded ad's countdown too.
Layer fullScreenAd(const AdScreen& ad, Vec2 win, float scale) {
  Layer l;
  l.kind = LayerKind::FullScreenAd;
  l.rect = box({0, 0}, win);
  l.coversWindow = true;
  const float closeSide = 64.0f * scale;
  const float margin = 20.0f * scale;
  l.buttons.push_back({LayerAction::AdClose, box({win.x - closeSide - margin, win.y - closeSide - margin},
                                                 {closeSide, closeSide}),
                       "X"});
  const bool rewarded = ad.fullScreen == FullScreenKind::Rewarded;
  l.texts.push_back({box({0, win.y * 0.55f}, {win.x, 80 * scale}), rewarded ? "Rewarded ad" : "Advertisement",
                     56.0f * scale});
  std::string line;
  // The countdown is rounded up, so 2.1 seconds left reads 3 and 0 shows only when no time is
  // left; the max keeps an overrun from showing a negative number.
  if (!rewarded) line = "Close the ad to go on";
  else if (ad.rewardEarned) line = "Reward earned - close the ad to collect it";
  else line = fmt::format("Reward in {} s", static_cast<int>(std::ceil(std::max(0.0, ad.watchSecondsLeft))));
  l.texts.push_back({box({0, win.y * 0.42f}, {win.x, 60 * scale}), line, 34.0f * scale});
  if (ad.fullScreenNonPersonalised)
    l.texts.push_back({box({0, win.y * 0.3f}, {win.x, 50 * scale}),
                       std::string(kNonPersonalisedLabel) + ": chosen without your data", 26.0f * scale});
  return l;
}

// The two answers side by side, alike in size and colour; "Close" answers
// nothing and sits apart at the top right.
Layer consentForm(Vec2 win, float scale) {
  Layer l;
  l.kind = LayerKind::Consent;
  const Vec2 size = Vec2{640, 360} * scale;
  l.rect = box((win - size) * 0.5f, size);
  const Vec2 o = l.rect.min;
  // Takes a place in the form's own 640 by 360 units to window pixels: at scale 2, (40, 36) lands
  // 80 right of and 72 above the form's lower left corner.
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  l.texts.push_back({box(at(0, 290), Vec2{640, 60} * scale), "Your privacy", 36.0f * scale});
  l.texts.push_back({box(at(30, 120), Vec2{580, 160} * scale),
                     "We show ads to keep the game free. May our ad partner use your data to show ads that suit you? "
                     "Without your consent you still see ads, chosen without your data.",
                     23.0f * scale});
  // The two answers span 40 to 310 and 330 to 600 of the form's 640 units, which leaves the same
  // margin of 40 on both sides.
  l.buttons.push_back({LayerAction::ConsentAccept, box(at(40, 36), Vec2{270, 68} * scale), "Consent"});
  l.buttons.push_back({LayerAction::ConsentRefuse, box(at(330, 36), Vec2{270, 68} * scale), "Do not consent"});
  l.buttons.push_back({LayerAction::ConsentClose, box(at(520, 302), Vec2{100, 48} * scale), "Close"});
  return l;
}

// Rows are placed by hand, 48 units apart from 540 down to 156, with the three closing buttons
// below them. Another row means moving its neighbours or making the panel taller.
Layer pauseMenu(const PlayerSettings& s, Vec2 win, float scale) {
  Layer l;
  l.kind = LayerKind::PauseMenu;
  // In a window shorter than the panel the max below holds its bottom edge at 0: at 500 high and
  // scale 1, centring would give -70. The heading is then cut off, while Resume and Quit stay
  // within reach.
  const Vec2 size = Vec2{360, 640} * scale;
  // At the left edge, beside the game's own pause menu in the middle.
  l.rect = box({16 * scale, std::max(0.0f, (win.y - size.y) * 0.5f)}, size);
  const Vec2 o = l.rect.min;
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  const Vec2 small = Vec2{44, 44} * scale;
  l.texts.push_back({box(at(0, 590), Vec2{360, 44} * scale), "Settings", 32.0f * scale});

  // Only the two small squares are buttons; a click on the text beside them falls to the panel and
  // is swallowed.
  auto stepper = [&](float y, const std::string& text, LayerAction down, LayerAction up) {
    l.texts.push_back({box(at(16, y), Vec2{200, 44} * scale), text, 22.0f * scale, true});
    l.buttons.push_back({down, box(at(236, y), small), "-"});
    l.buttons.push_back({up, box(at(300, y), small), "+"});
  };
  // The whole row is the button, so a click on the label toggles it as well.
  auto checkBox = [&](float y, LayerAction action, const char* label, bool checked) {
    l.buttons.push_back({action, box(at(16, y), Vec2{328, 42} * scale), label, checked, true});
  };
  // Rounded rather than cut off: tenths are not exact in binary, and a product a hair under 70
  // would otherwise read 69.
  stepper(540, fmt::format("Volume {}%", static_cast<int>(std::lround(s.masterVolume * 100))), LayerAction::VolumeDown,
          LayerAction::VolumeUp);
  checkBox(492, LayerAction::ToggleMute, "Mute", s.muted);
  checkBox(444, LayerAction::TogglePauseOnFocusLoss, "Pause in background", s.pauseOnFocusLoss);
  stepper(396, fmt::format("Steering {:.2f}", s.steeringSensitivity), LayerAction::SteeringDown,
          LayerAction::SteeringUp);
  stepper(348, fmt::format("Mouse look {:.2f}", s.lookSensitivity), LayerAction::LookDown, LayerAction::LookUp);
  checkBox(300, LayerAction::ToggleMapNorthUp, "Map with north up", s.mapNorthUp);
  checkBox(252, LayerAction::ToggleVsync, "Vsync", s.vsync);
  stepper(204, renderScaleText(s.renderScale), LayerAction::RenderScaleDown, LayerAction::RenderScaleUp);
  stepper(156, uiScaleText(s.uiScale), LayerAction::UiScaleDown, LayerAction::UiScaleUp);
  l.buttons.push_back({LayerAction::OpenControls, box(at(16, 92), Vec2{328, 48} * scale), "Keys and buttons..."});
  l.buttons.push_back({LayerAction::Resume, box(at(16, 12), Vec2{156, 64} * scale), "Resume"});
  l.buttons.push_back({LayerAction::Quit, box(at(188, 12), Vec2{156, 64} * scale), "Quit"});
  return l;
}

// One row per named button: its label, two key slots and a pad button slot
// (a stick or trigger shown as text where the pad drives it with an axis).
Layer controlsPage(const LayerState& state, Vec2 win, float scale) {
  const ControlBindings& c = settingsOf(state).controls;
  Layer l;
  l.kind = LayerKind::PauseMenu;
  // The rows share the room between the heading and the message under them.
  constexpr float kRowsTop = 566.0f, kRowsBottom = 108.0f;
  // The rows share 458 units. Up to 13 rows keep the full step of 34; 20 rows get 22.9 each and
  // are 20.9 high. The max avoids a division by zero when there are no rows.
  const float rowStep = std::min(34.0f, (kRowsTop - kRowsBottom) / static_cast<float>(std::max<size_t>(1, c.rows.size())));
  const float rowHeight = std::min(30.0f, rowStep - 2.0f);
  const float height = 640.0f;
  const Vec2 size = Vec2{620, height} * scale;
  l.rect = box({16 * scale, std::max(0.0f, (win.y - size.y) * 0.5f)}, size);
  const Vec2 o = l.rect.min;
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  l.texts.push_back({box(at(0, 596), Vec2{620, 40} * scale), "Keys and buttons", 30.0f * scale});
  const float columnX[kControlColumns] = {196, 338, 480};
  const float cellWidth = 128;
  l.texts.push_back({box(at(16, 566), Vec2{170, 26} * scale), "Control", 18.0f * scale, true});
  l.texts.push_back({box(at(columnX[0], 566), Vec2{cellWidth, 26} * scale), "Key", 18.0f * scale});
  l.texts.push_back({box(at(columnX[1], 566), Vec2{cellWidth, 26} * scale), "Other key", 18.0f * scale});
  l.texts.push_back({box(at(columnX[2], 566), Vec2{cellWidth, 26} * scale), "Gamepad", 18.0f * scale});
  // y is a row's bottom edge, so the first row starts one step below the headings and the last one
  // ends no lower than kRowsBottom, just above the message.
  float y = 566 - rowStep;
  for (size_t r = 0; r < c.rows.size(); ++r, y -= rowStep) {
    const ControlRow& row = c.rows[r];
    l.texts.push_back({box(at(16, y), Vec2{176, rowHeight} * scale), buttonLabel(row.button), 19.0f * scale, true});
    for (int col = 0; col < kControlColumns; ++col) {
      // The slot number ties a cell to its row and column: it travels in the button, comes back in
      // the LayerHit, and is compared with capturingSlot to mark the cell waiting for a press.
      const int slot = controlSlot(static_cast<int>(r), col);
      const LayerRect cell = box(at(columnX[col], y), Vec2{cellWidth, rowHeight} * scale);
      std::string label;
      if (slot == state.capturingSlot) label = "press...";
      else if (col < 2) label = row.keys[static_cast<size_t>(col)].empty() ? "-" : std::string(shownKeyName(row.keys[static_cast<size_t>(col)]));
      else {
        // A stick or a trigger that drives the control is named first: it
        // keeps driving whatever button the slot is given.
        std::string axis;
        // The scan runs to the end, so the last entry for this button wins. A leading "the " is
        // dropped to save room: "the left stick" becomes "left stick".
        for (const auto& [button, shown] : padControlNames())
          if (button == row.button) axis = shown.starts_with("the ") ? std::string(shown.substr(4)) : std::string(shown);
        const std::string pad = row.pad.empty() ? std::string() : shownPadName(row.pad);
        // With neither an axis nor a pad button the cell shows "-", with one of them just that,
        // and with both "left stick, A".
        label = axis.empty() ? (pad.empty() ? "-" : pad) : pad.empty() ? axis : axis + ", " + pad;
      }
      l.buttons.push_back({LayerAction::RebindSlot, cell, label, slot == state.capturingSlot, false, slot});
    }
  }
  // A message from the state comes before the prompt, even while a slot is waiting for a press.
  const std::string message =
      !state.controlsMessage.empty() ? std::string(state.controlsMessage)
      : state.capturingSlot >= 0     ? "Press a key or pad button; Backspace clears the slot"
                                     : "Click a slot to change it. F11 fullscreen, F12 screenshot";
  l.texts.push_back({box(at(16, 72), Vec2{588, 34} * scale), message, 18.0f * scale});
  l.buttons.push_back({LayerAction::ResetControls, box(at(16, 12), Vec2{280, 56} * scale), "Reset to defaults"});
  l.buttons.push_back({LayerAction::CloseControls, box(at(324, 12), Vec2{280, 56} * scale), "Back"});
  return l;
}

}  // namespace

// The order of these pushes decides who gets a click: a full-screen ad comes before the consent
// form, that before the menu, and the banner last. The controls page takes the menu's place, so
// the two are never laid out together.
std::vector<Layer> layoutLayers(const LayerState& state, Vec2 win, float scale) {
  std::vector<Layer> layers;
  if (state.ad.bannerVisible) layers.push_back(banner(state.ad, win, scale));
  if (state.pauseMenuOpen)
    layers.push_back(state.controlsPage ? controlsPage(state, win, scale) : pauseMenu(settingsOf(state), win, scale));
  if (state.consentShowing) layers.push_back(consentForm(win, scale));
  if (state.ad.fullScreen != FullScreenKind::None) layers.push_back(fullScreenAd(state.ad, win, scale));
  return layers;
}

// Within a layer the buttons are tried first, then its rectangle. A click on the consent form
// beside its buttons gives Swallow, so a menu button beneath it is not pressed; a click outside
// every layer gives a default LayerHit.
LayerHit hitLayerButton(const std::vector<Layer>& layers, Vec2 point) {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    for (const LayerButton& b : it->buttons)
      if (b.rect.contains(point)) return {b.action, b.slot};
    if (it->coversWindow || it->rect.contains(point)) return {LayerAction::Swallow, -1};
  }
  return {};
}

// Drops the slot, so a caller that handles RebindSlot needs hitLayerButton instead.
LayerAction hitLayers(const std::vector<Layer>& layers, Vec2 point) { return hitLayerButton(layers, point).action; }

// Works on a copy and returns it, so nothing changes until the caller stores the result. Actions
// that are not about a setting, such as Resume or RebindSlot, return the settings as they came.
PlayerSettings applySettingAction(PlayerSettings s, LayerAction a) {
  auto stepSensitivity = [](float v, float d) {
    // Snaps to the grid of quarters after the step, so a value off the grid moves onto it: 1.1 up
    // is 1.35, which rounds to 1.25. Clamping comes last so that the limits hold whatever the
    // rounding gives.
    return std::clamp(std::round((v + d) / kSensitivityStep) * kSensitivityStep, kMinSensitivity, kMaxSensitivity);
  };
  switch (a) {
    case LayerAction::VolumeDown:
      // Rounding to tenths keeps the error of 0.1 in binary from building up over many presses.
      s.masterVolume = std::clamp(std::round((s.masterVolume - kVolumeStep) * 10.0f) / 10.0f, 0.0f, 1.0f);
      break;
    case LayerAction::VolumeUp:
      s.masterVolume = std::clamp(std::round((s.masterVolume + kVolumeStep) * 10.0f) / 10.0f, 0.0f, 1.0f);
      break;
    case LayerAction::ToggleMute: s.muted = !s.muted; break;
    case LayerAction::TogglePauseOnFocusLoss: s.pauseOnFocusLoss = !s.pauseOnFocusLoss; break;
    case LayerAction::SteeringDown: s.steeringSensitivity = stepSensitivity(s.steeringSensitivity, -kSensitivityStep); break;
    case LayerAction::SteeringUp: s.steeringSensitivity = stepSensitivity(s.steeringSensitivity, kSensitivityStep); break;
    case LayerAction::LookDown: s.lookSensitivity = stepSensitivity(s.lookSensitivity, -kSensitivityStep); break;
    case LayerAction::LookUp: s.lookSensitivity = stepSensitivity(s.lookSensitivity, kSensitivityStep); break;
    case LayerAction::ToggleMapNorthUp: s.mapNorthUp = !s.mapNorthUp; break;
    case LayerAction::ToggleVsync: s.vsync = !s.vsync; break;
    // The slack of 0.01 lets a scale left slightly above the minimum by rounding still go on to
    // Auto. A scale less than one step above the minimum stops there first.
    case LayerAction::RenderScaleDown:
      // Below the smallest scale is "Auto": the quality level's own.
      s.renderScale = s.renderScale <= kMinRenderScale + 0.01f ? 0.0f : std::max(kMinRenderScale, s.renderScale - kRenderScaleStep);
      break;
    case LayerAction::RenderScaleUp:
      // Auto is stored as 0, so stepping up from it goes straight to the smallest scale instead of
      // adding a step to 0.
      s.renderScale = s.renderScale <= 0.0f ? kMinRenderScale : std::min(kMaxRenderScale, s.renderScale + kRenderScaleStep);
      break;
    case LayerAction::UiScaleDown:
      // The upper limit is 1, so the interface can be made smaller than full size but not larger.
      s.uiScale = std::clamp(std::round((s.uiScale - kUiScaleStep) * 10.0f) / 10.0f, kMinUiScale, 1.0f);
      break;
    case LayerAction::UiScaleUp:
      s.uiScale = std::clamp(std::round((s.uiScale + kUiScaleStep) * 10.0f) / 10.0f, kMinUiScale, 1.0f);
      break;
    // Replaces all the bindings at once and leaves the other settings alone.
    case LayerAction::ResetControls: s.controls = defaultControls(); break;
    default: break;
  }
  return s;
}

// 0 or less reads as Auto, the same test RenderScaleUp uses; 0.75 reads as 75%.
std::string renderScaleText(float renderScale) {
  if (renderScale <= 0.0f) return "Render scale Auto";
  return fmt::format("Render scale {}%", static_cast<int>(std::lround(renderScale * 100)));
}

std::string uiScaleText(float uiScale) { return fmt::format("Interface {}%", static_cast<int>(std::lround(uiScale * 100))); }

// True means the action belongs to an ad or the consent form, even when that service is absent and
// nothing was called. False leaves the action to the caller.
bool answerServiceLayer(Engine& engine, LayerAction action) {
  AdsSdk* ads = engine.service<AdsSdk>();
  ConsentSdk* consent = engine.service<ConsentSdk>();
  switch (action) {
    case LayerAction::AdClose:
      if (ads) ads->closeShowing();
      return true;
    case LayerAction::ConsentAccept:
      if (consent) consent->pressConsent();
      return true;
    case LayerAction::ConsentRefuse:
      if (consent) consent->pressDoNotConsent();
      return true;
    case LayerAction::ConsentClose:
      if (consent) consent->pressClose();
      return true;
    default:
      return false;
  }
}

}  // namespace fc::frontend
