/*
 * Everything here advances the game through frame(), which puts the hands' and the pilot's work
 * around one engine frame. run() loops over play(), which gets from the garage's card to a
 * mission, lends the pilot to frame() through pilot_ and watches it for an end. Waiting is counted
 * in frames of game time, so limits don't depend on the machine's speed. A stop arrives as an
 * exception from the frame hook and unwinds to run().
 */
#include "app/autoplay/autopilot.h"

#include <fmt/format.h>

#include <cctype>
#include <functional>
#include <sstream>

#include "app/autoplay/player_hands.h"
#include "app/stop_signals.h"
#include "garage/garage_manager.h"
#include "platform/widgets.h"
#include "progress/keys.h"

namespace fc::autoplay {
namespace {

constexpr int kGarageScene = 0;
constexpr int kMissionScene = 1;

// Mission 3 pays 3 * 250 + 250 = 1000; the tutorial pays 250.
int payoutOf(int mission) {
  // The tutorial's finish pays as mission 0 does.
  return (mission == kTutorial ? 0 : mission) * 250 + 250;
}

std::string missionName(int mission) {
  return mission == kTutorial ? std::string("tutorial") : fmt::format("mission {}", mission);
}

std::string cardName(int mission) {
  return mission == kTutorial ? std::string("Tutorial Button") : fmt::format("Mission {} Button", mission);
}

// At most three digits reach stoi, so it cannot overflow; 25 is accepted as the tutorial, 26 is
// refused.
std::optional<int> parseIndex(const std::string& s) {
  if (s == "tutorial" || s == "t") return kTutorial;
  if (s.empty() || s.size() > 3) return std::nullopt;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const int v = std::stoi(s);
  return v <= kTutorial ? std::optional<int>(v) : std::nullopt;
}

// The whole number in a label such as "10,000" or "Price: 10.000".
std::optional<int> numberIn(const std::string& text) {
  // Separators are dropped whatever the number format, so a label must hold one number: "5 of 10"
  // would read as 510. Nine digits still fit an int.
  std::string digits;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  return std::stoi(digits);
}

// Owns the hands that each pilot borrows by reference, so the style has to outlive its pilots.
class InsidePlay final : public PlayStyle {
 public:
  InsidePlay(Engine& engine, const MissionPilotSettings& settings) : engine_(engine), settings_(settings), hands_(engine) {}
  Hands& hands() override { return hands_; }
  std::unique_ptr<MissionPlay> missionPilot(int mission, int expectedPayout) override {
    return std::make_unique<MissionPilot>(engine_, hands_, mission, expectedPayout, settings_);
  }

 private:
  Engine& engine_;
  MissionPilotSettings settings_;
  PlayerHands hands_;
};

}  // namespace

std::unique_ptr<PlayStyle> insidePlay(Engine& engine, const MissionPilotSettings& settings) {
  return std::make_unique<InsidePlay>(engine, settings);
}

// "tutorial,0-2" gives 25, 0, 1, 2. Order and duplicates are kept, so a mission listed twice is
// played twice. One bad item or a reversed range such as "5-3" rejects the whole list.
std::optional<std::vector<int>> parseMissionList(const std::string& list) {
  std::vector<int> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    const size_t dash = item.find('-');
    if (dash == std::string::npos) {
      const auto v = parseIndex(item);
      if (!v) return std::nullopt;
      out.push_back(*v);
      continue;
    }
    const auto from = parseIndex(item.substr(0, dash));
    const auto to = parseIndex(item.substr(dash + 1));
    if (!from || !to || *from > *to) return std::nullopt;
    for (int m = *from; m <= *to; ++m) out.push_back(m);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string resultLine(const MissionResult& r) {
  if (r.finished)
    return fmt::format("{}: finished in {:.1f} s of game time, payout {}", missionName(r.mission), r.gameSeconds,
                       r.payout);
  return fmt::format("{}: failed after {:.1f} s of game time: {}", missionName(r.mission), r.gameSeconds, r.failure);
}

Autopilot::Autopilot(Engine& engine, AutopilotSettings settings, std::ostream& out, std::unique_ptr<PlayStyle> style)
    : engine_(engine), settings_(settings), out_(out), style_(std::move(style)) {
  if (!style_) style_ = insidePlay(engine_, settings_.pilot);
}

// Inputs are set before the engine's frame so that this frame sees them. The pilot is left out
// until the mission scene is active, since it is already set while the garage is still on screen.
// The hook comes last because it may throw to end the run.
void Autopilot::frame() {
  hands().beforeFrame();
  if (pilot_ && engine_.activeSceneIndex() == kMissionScene) pilot_->beforeFrame();
  engine_.frame();
  hands().afterFrame(engine_.settings().frameTime);
  if (frameHook_) frameHook_();
}

// The condition is tested before each frame and once after the last, so one that already holds
// costs no frame.
bool Autopilot::frameUntil(double seconds, const std::function<bool()>& done) {
  const int frames = static_cast<int>(seconds / engine_.settings().frameTime) + 1;
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

GameObject* Autopilot::garageObject(const std::string& name) const {
  if (engine_.activeSceneIndex() != kGarageScene) return nullptr;
  return engine_.findObject(name);
}

bool Autopilot::chooseVehicle(int vehicle) {
  frameUntil(2.0, [&] { return engine_.findObjectOfType<GarageManager>() != nullptr; });
  GarageManager* gm = engine_.findObjectOfType<GarageManager>();
  if (!gm) {
    out_ << "vehicle: the garage did not open\n";
    return false;
  }
  // Browse with the arrows to the vehicle on show.
  for (int guard = 0; guard < 8; ++guard) {
    // The store's selection is read again on each pass to see where the last click led; the guard
    // ends the loop if the arrows make no progress.
    const int shown = engine_.store().getInt(keys::kSeciliArac);
    if (shown == vehicle) break;
    GameObject* arrow = shown < vehicle ? gm->Sonrakibtn.get() : gm->Oncekibtn.get();
    if (!arrow || !hands().click(*arrow)) break;
    frame();
  }
  if (engine_.store().getInt(keys::kSeciliArac) != vehicle) {
    out_ << fmt::format("vehicle {}: the garage's arrows do not reach it\n", vehicle);
    return false;
  }
  GameObject* buy = gm->BuyBtn.get();
  if (!buy || !buy->activeInHierarchy()) return true;  // owned already
  const int wallet = engine_.store().getInt(keys::kPara);
  const std::optional<int> price = gm->AracFiyatText ? numberIn(gm->AracFiyatText->text) : std::nullopt;
  // A price that cannot be read counts as unaffordable and is printed as "?".
  if (!price || wallet < *price) {
    out_ << fmt::format("vehicle {}: costs {}, the wallet holds {}; it cannot be bought\n", vehicle,
                        price ? engine_.numberFormat().n0(*price) : std::string("?"),
                        engine_.numberFormat().n0(wallet));
    return false;
  }
  hands().click(*buy);
  frame();
  // The buy button still showing is the sign that the purchase failed.
  if (buy->activeInHierarchy()) {
    out_ << fmt::format("vehicle {}: the purchase did not go through\n", vehicle);
    return false;
  }
  out_ << fmt::format("vehicle {}: bought for {}\n", vehicle, engine_.numberFormat().n0(*price));
  return true;
}

// Each early return carries a failure text, so run() can report the mission and go on to the next.
// The caller needs no clean-up, but the next call waits for the garage itself.
MissionResult Autopilot::play(int mission) {
  MissionResult result;
  result.mission = mission;
  const double frameTime = engine_.settings().frameTime;

  // The previous mission may still be on its way back, so the garage gets up to 5 s of game time
  // to appear.
  if (!frameUntil(5.0, [&] { return engine_.activeSceneIndex() == kGarageScene && garageObject("Level Panel"); })) {
    result.failure = "the garage is not on screen";
    return result;
  }
  GarageManager* gm = engine_.findObjectOfType<GarageManager>();
  GameObject* levels = garageObject("Level Panel");
  if (gm && gm->PlayBtn && !levels->activeInHierarchy()) hands().click(gm->PlayBtn->gameObject());
  frame();
  GameObject* card = garageObject(cardName(mission));
  // The tutorial's card comes first on the carousel, which shifts the others by one: mission 3 has
  // index 4.
  if (!card || !bringIntoView(*levels, *card, mission == kTutorial ? 0 : mission + 1) || !hands().click(*card)) {
    result.failure = "its card is not on the level carousel";
    return result;
  }

  const std::unique_ptr<MissionPlay> played = style_->missionPilot(mission, payoutOf(mission));
  MissionPlay& pilot = *played;
  pilot_ = &pilot;
  const int limit = static_cast<int>(settings_.missionTimeLimit / frameTime);
  int frames = 0;
  bool loaded = false;
  for (; frames < limit; ++frames) {
    // Stays true once the mission scene has been seen, so the 5 s limit below applies just to a
    // card whose click loads nothing.
    loaded = loaded || engine_.activeSceneIndex() == kMissionScene;
    if (!loaded && frames * frameTime > 5.0) break;
    if (pilot.finished() || !pilot.failure().empty()) break;
    frame();
  }
  // Cleared here so that the frame run for the pause menu below no longer calls the pilot.
  pilot_ = nullptr;
  result.gameSeconds = frames * frameTime;
  if (pilot.finished()) {
    result.finished = true;
    result.payout = pilot.payoutText();
    return result;
  }
  // Keys or buttons the pilot still held would otherwise carry over into the menu clicks and the
  // next mission.
  hands().releaseAll();
  if (!loaded) {
    result.failure = "the mission scene did not load (the mission is locked)";
    return result;
  }
  // Without a failure of its own the pilot ran out of time, and its status tells how far it got.
  result.failure = pilot.failure().empty() ? pilot.status() : pilot.failure();
  // Back to the garage through the pause menu, when the menu button is on screen.
  if (GameObject* menu = engine_.findObject("Menu"); menu && hands().click(*menu)) {
    frame();
    // The click loads the garage at once, menu and all: nothing of it is touched after.
    GameObject* garage = nullptr;
    if (GameObject* pause = engine_.findObject("Pause Menu"))
      for (GameObject* c : pause->children())
        if (c->name() == "Garage") garage = c;
    if (garage) hands().click(*garage);
  }
  return result;
}

bool Autopilot::bringIntoView(GameObject& levels, GameObject& card, int cardIndex) {
  if (hands().canClick(card)) return true;
  // A click on the carousel's scrollbar where the card's share of it lies
  // brings that card to the middle of the screen.
  GameObject* bar = nullptr;
  for (GameObject* c : levels.children())
    if (c->name() == "Scrollbar") bar = c;
  const GameObject* content = card.parent();
  const size_t cards = content ? content->children().size() : 0;
  if (!bar || cards < 2) return false;
  // With 26 cards, index 4 is clicked at 4/25 = 0.16 of the bar's width. The check for two cards
  // above keeps the divisor from being zero.
  hands().clickAt(*bar, Vec2{static_cast<float>(cardIndex) / static_cast<float>(cards - 1), 0.5f});
  return frameUntil(1.0, [&] { return hands().canClick(card); });
}

int Autopilot::run(const std::vector<int>& missions) {
  stopped_ = false;
  int passed = 0, failed = 0;
  try {
    if (engine_.activeSceneIndex() != kGarageScene) engine_.loadSceneNow(kGarageScene);
    frame();
    frame();
    // Without the wanted vehicle no mission is tried, and the summary counts them all as failed.
    if (settings_.vehicle >= 0 && !chooseVehicle(settings_.vehicle)) {
      out_ << fmt::format("0 passed, {} failed\n", missions.size());
      return -1;
    }
    for (int mission : missions) {
      const MissionResult r = play(mission);
      out_ << resultLine(r) << "\n" << std::flush;
      ++(r.finished ? passed : failed);
    }
  } catch (const app::StopRequested&) {
    // The mission under way counts as neither; the summary tells what was done.
    stopped_ = true;
  }
  out_ << fmt::format("{} passed, {} failed\n", passed, failed) << std::flush;
  return failed;
}

}  // namespace fc::autoplay
