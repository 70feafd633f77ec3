#include "frontend/screen_layers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/consent_sdk.h"
#include "platform/engine.h"

namespace fc::frontend {

namespace {

constexpr float kVolumeStep = 0.1f;
constexpr float kSensitivityStep = 0.25f;

LayerRect box(Vec2 min, Vec2 size) { return LayerRect{min, min + size}; }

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
  const float label = size.y * 0.4f;
  l.texts.push_back({box({x, y + label}, {size.x, size.y - label}), "Advertisement - firecrew house ad", 18.0f * scale});
  l.texts.push_back({box({x, y}, {size.x, label}), kNonPersonalisedLabel, 14.0f * scale});
  return l;
}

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
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  l.texts.push_back({box(at(0, 290), Vec2{640, 60} * scale), "Your privacy", 36.0f * scale});
  l.texts.push_back({box(at(30, 120), Vec2{580, 160} * scale),
                     "We show ads to keep the game free. May our ad partner use your data to show ads that suit you? "
                     "Without your consent you still see ads, chosen without your data.",
                     23.0f * scale});
  l.buttons.push_back({LayerAction::ConsentAccept, box(at(40, 36), Vec2{270, 68} * scale), "Consent"});
  l.buttons.push_back({LayerAction::ConsentRefuse, box(at(330, 36), Vec2{270, 68} * scale), "Do not consent"});
  l.buttons.push_back({LayerAction::ConsentClose, box(at(520, 306), Vec2{100, 40} * scale), "Close"});
  return l;
}

Layer pauseMenu(const PlayerSettings& s, Vec2 win, float scale) {
  Layer l;
  l.kind = LayerKind::PauseMenu;
  const Vec2 size = Vec2{360, 640} * scale;
  // At the left edge, beside the game's own pause menu in the middle.
  l.rect = box({16 * scale, std::max(0.0f, (win.y - size.y) * 0.5f)}, size);
  const Vec2 o = l.rect.min;
  auto at = [&](float x, float y) { return o + Vec2{x, y} * scale; };
  const Vec2 small = Vec2{44, 44} * scale;
  l.texts.push_back({box(at(0, 590), Vec2{360, 44} * scale), "Settings", 32.0f * scale});

  auto stepper = [&](float y, const std::string& text, LayerAction down, LayerAction up) {
    l.texts.push_back({box(at(16, y), Vec2{190, 44} * scale), text, 22.0f * scale, true});
    l.buttons.push_back({down, box(at(220, y), small), "-"});
    l.buttons.push_back({up, box(at(290, y), small), "+"});
  };
  stepper(535, fmt::format("Volume {}%", static_cast<int>(std::lround(s.masterVolume * 100))), LayerAction::VolumeDown,
          LayerAction::VolumeUp);
  l.buttons.push_back({LayerAction::ToggleMute, box(at(16, 480), Vec2{328, 44} * scale), "Mute", s.muted, true});
  l.buttons.push_back({LayerAction::TogglePauseOnFocusLoss, box(at(16, 428), Vec2{328, 44} * scale),
                       "Pause in background", s.pauseOnFocusLoss, true});
  stepper(374, fmt::format("Steering {:.2f}", s.steeringSensitivity), LayerAction::SteeringDown,
          LayerAction::SteeringUp);
  stepper(322, fmt::format("Mouse look {:.2f}", s.lookSensitivity), LayerAction::LookDown, LayerAction::LookUp);

  l.buttons.push_back({LayerAction::ToggleMapNorthUp, box(at(16, 270), Vec2{328, 44} * scale), "Map with north up",
                       s.mapNorthUp, true});

  float y = 246;
  for (const std::string& line : keyHelpLines()) {
    l.texts.push_back({box(at(16, y), Vec2{328, 20} * scale), line, 17.0f * scale, true});
    y -= 19;
  }
  l.buttons.push_back({LayerAction::Resume, box(at(16, 12), Vec2{156, 56} * scale), "Resume"});
  l.buttons.push_back({LayerAction::Quit, box(at(188, 12), Vec2{156, 56} * scale), "Quit"});
  return l;
}

}  // namespace

std::vector<Layer> layoutLayers(const LayerState& state, Vec2 win, float scale) {
  std::vector<Layer> layers;
  if (state.ad.bannerVisible) layers.push_back(banner(state.ad, win, scale));
  if (state.pauseMenuOpen) layers.push_back(pauseMenu(state.settings, win, scale));
  if (state.consentShowing) layers.push_back(consentForm(win, scale));
  if (state.ad.fullScreen != FullScreenKind::None) layers.push_back(fullScreenAd(state.ad, win, scale));
  return layers;
}

LayerAction hitLayers(const std::vector<Layer>& layers, Vec2 point) {
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    for (const LayerButton& b : it->buttons)
      if (b.rect.contains(point)) return b.action;
    if (it->coversWindow || it->rect.contains(point)) return LayerAction::Swallow;
  }
  return LayerAction::None;
}

PlayerSettings applySettingAction(PlayerSettings s, LayerAction a) {
  auto stepSensitivity = [](float v, float d) {
    return std::clamp(std::round((v + d) / kSensitivityStep) * kSensitivityStep, kMinSensitivity, kMaxSensitivity);
  };
  switch (a) {
    case LayerAction::VolumeDown:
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
    default: break;
  }
  return s;
}

const std::vector<std::string>& keyHelpLines() {
  static const std::vector<std::string> lines = {
      "Keys",
      "W / Up      throttle      S / Down  brake",
      "A, D / Left, Right       steer",
      "Space       water         R  rescue",
      "I J K L     move the nozzle",
      "Mouse drag  look (water phase)",
      "H  horn     E  siren      Esc  pause",
      "F11  fullscreen           F12  screenshot",
      "Gamepad: sticks, triggers, A water,",
      "B horn, X siren, Y rescue, Start pause",
  };
  return lines;
}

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
