// Checks the screenshots of the play walkthrough (scripts/play_walkthrough.fcs)
// where widgets must be: colours sampled inside each widget's rectangle, and
// for texts a share of pixels in the text's colour, never the whole picture,
// so the 3D scene behind the widgets does not matter. On the approach to the
// bay the scene itself is checked: a share of a box's pixels in the bay's
// colour where its marking and light column stand.
//
//   play_screenshot_check SHOT FILE.png
//   play_screenshot_check --look CHECK FILE.png
//   play_screenshot_check --measure CHECK FILE.png
//
// SHOT names the moment: consent, garage, briefing, driving, approach,
// approach_blue, water_ready, water, finish, rewarded. CHECK names one of the
// look's region checks (looks() below: the sky, the façades, the bay, the
// flames, the HUD icons), each judged by the tested verdicts of
// picture_regions.h; --measure prints what it measured and passes.
// Coordinates are picture pixels of the 1280 x 720 window, y down.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "picture_regions.h"

namespace {

struct Rgb {
  float r, g, b;
};

struct Picture {
  int w = 0, h = 0;
  unsigned char* data = nullptr;
  Rgb at(int x, int y) const {
    const unsigned char* p = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
  }
};

bool near(Rgb a, Rgb b, float tolerance) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// One sampled point: its colour is (or is not) `want`.
struct Sample {
  const char* what;
  int x, y;
  Rgb want;
  bool equal = true;
  float tolerance = 0.08f;
};

// A text: at least `share` of the box's pixels are in the text's colour.
struct TextBox {
  const char* what;
  int x0, y0, x1, y1;
  Rgb ink;
  float share;
};

// Something in the 3D scene: at least `share` of the box's pixels in its
// colour. The box is generous, so that a small change in how the vehicle
// drives does not move the thing out of it.
struct SceneBox {
  const char* what;
  int x0, y0, x1, y1;
  Rgb colour;
  float share;
  float tolerance = 0.15f;
};

struct Shot {
  std::string_view name;
  std::vector<Sample> samples;
  std::vector<TextBox> texts;
  std::vector<SceneBox> scene = {};
};

// The widgets' own colours (the scenes' palettes and the front end's layers).
constexpr Rgb kGoGreen{0.15f, 0.6f, 0.25f};
constexpr Rgb kGarageBlue{0.16f, 0.36f, 0.78f};
constexpr Rgb kGold{1.0f, 0.8f, 0.2f};
constexpr Rgb kFuelGreen{0.13f, 0.85f, 0.35f};
constexpr Rgb kWaterBlue{0.2f, 0.5f, 0.9f};
constexpr Rgb kArrow{1.0f, 0.78f, 0.1f};
constexpr Rgb kInstruction{1.0f, 0.85f, 0.3f};
constexpr Rgb kBanner{0.98f, 0.85f, 0.2f};
constexpr Rgb kAdBackground{0.08f, 0.1f, 0.22f};
constexpr Rgb kCloseGrey{0.35f, 0.37f, 0.42f};
constexpr Rgb kAnswerBlue{0.16f, 0.36f, 0.78f};
constexpr Rgb kFormWhite{0.96f, 0.96f, 0.96f};
constexpr Rgb kWhite{1.0f, 1.0f, 1.0f};
constexpr Rgb kPanelDark{0.06f, 0.07f, 0.1f};
// The parking bay's colour with one sensor covered.
constexpr Rgb kMarkingBlue{0.0f, 0.0f, 1.0f};
constexpr Rgb kMissionButton{0.18f, 0.28f, 0.48f};
constexpr Rgb kFlame{1.0f, 0.55f, 0.1f};

const std::vector<Shot>& shots() {
  static const std::vector<Shot> table = {
      {"consent",
       {{"consent form background", 335, 215, kFormWhite},
        {"Consent button", 372, 492, kAnswerBlue},
        {"Do not consent button", 662, 492, kAnswerBlue},
        {"Close button", 846, 200, kCloseGrey}},
       {{"form title", 525, 203, 755, 237, Rgb{0.1f, 0.1f, 0.12f}, 0.08f}}},
      {"garage",
       {{"Play button", 1040, 620, Rgb{0.13f, 0.6f, 0.25f}, true, 0.12f},
        {"Modify button", 40, 620, kGarageBlue, true, 0.15f},
        {"no consent form", 335, 215, kFormWhite, false}},
       {{"wallet text", 1130, 16, 1214, 44, kGold, 0.10f}}},
      {"briefing",
       {{"briefing panel", 410, 210, kPanelDark, true, 0.1f},
        {"Go button", 440, 356, kGoGreen, true, 0.1f},
        {"gas pedal beside it", 1150, 520, Rgb{0.15f, 0.6f, 0.25f}, true, 0.15f}},
       {{"mission title", 560, 212, 720, 240, kWhite, 0.08f}, {"task", 520, 250, 760, 280, kGold, 0.05f}}},
      {"driving",
       {{"fuel gauge's ring", 24, 66, kFuelGreen, true, 0.15f},
        {"the left steering button's arrow", 86, 634, kWhite, true, 0.1f},
        {"the pause button's bars", 1221, 52, kWhite, true, 0.1f},
        {"gas pedal", 1150, 520, Rgb{0.15f, 0.6f, 0.25f}, true, 0.15f},
        {"guidance arrow in its disc", 523, 104, kArrow, true, 0.1f},
        {"the vehicle at the map's centre", 1153, 184, kWhite, true, 0.1f}},
       {{"speed text", 580, 650, 700, 680, kWhite, 0.05f},
        {"distance to the bay", 575, 70, 700, 100, kWhite, 0.05f},
        {"turn instruction", 575, 112, 770, 136, kInstruction, 0.05f}}},
      // Driving up the avenue towards mission 0's bay, some 35 m short of it:
      // the bay's pointer and light column stand ahead on the left in the
      // empty bay's white, and the marking lies on the forecourt below them.
      {"approach",
       {},
       {},
       {{"the bay's white pointer and column", 700, 100, 900, 340, kWhite, 0.03f},
        {"the bay's white outline and arrows", 680, 280, 920, 340, kWhite, 0.03f}}},
      // One sensor covered: pointer, column and marking all turn blue.
      {"approach_blue",
       {},
       {},
       // The chase camera's view widens with speed, which draws the bay a
      // little smaller: the boxes hold it with or without the widening.
      {{"the bay's blue pointer", 220, 60, 500, 260, kMarkingBlue, 0.05f},
        {"the bay's blue marking", 220, 300, 520, 380, kMarkingBlue, 0.04f},
        {"no white pointer left", 120, 40, 480, 260, kWhite, -1.0f}}},
      // The water phase before the first throw: the panel is up.
      {"water_ready",
       {{"water button", 1110, 550, kWaterBlue, true, 0.12f}, {"fuel gauge's ring", 24, 66, kFuelGreen, true, 0.15f}},
       {{"fire counter", 500, 72, 580, 98, kWhite, 0.08f}}},
      {"water",
       {{"water button", 1110, 550, kWaterBlue, true, 0.12f},
        {"fuel gauge's ring", 24, 66, kFuelGreen, true, 0.15f},
        {"no gas pedal", 1240, 690, Rgb{0.15f, 0.6f, 0.25f}, false},
        {"flame beside the fire counter", 474, 90, kFlame, true, 0.12f},
        // The map keeps off the view of the fires and the bay, the arrow too.
        {"no map", 1153, 184, kWhite, false, 0.1f},
        {"no guidance arrow", 523, 104, kArrow, false, 0.1f}},
       {{"water button's drop", 1160, 590, 1200, 620, kWhite, 0.5f},
        {"water button label", 1130, 645, 1230, 695, kWhite, 0.08f},
        {"fire counter", 500, 72, 580, 98, kWhite, 0.08f}},
       // The fire on the wall ahead burns in orange flames above its glowing
       // bed (the bed itself, lit yellow, lies below the box).
       {{"flames above the fire", 560, 300, 700, 405, kFlame, 0.008f, 0.2f}}},
      {"finish",
       {{"finish panel", 350, 170, kPanelDark, true, 0.1f},
        {"restart button", 380, 490, kMissionButton, true, 0.1f},
        {"garage button", 570, 490, kMissionButton, true, 0.1f},
        {"next mission button", 760, 490, kGoGreen, true, 0.1f},
        {"banner", 485, 5, kBanner}},
       {{"title", 480, 185, 800, 220, kWhite, 0.08f},
        {"payout text", 740, 255, 826, 292, Rgb{0.3f, 1.0f, 0.4f}, 0.08f}}},
      {"rewarded",
       {{"full-screen ad", 100, 600, kAdBackground}, {"close button", 1205, 28, kCloseGrey}},
       {{"countdown", 520, 372, 760, 402, kWhite, 0.08f}}},
  };
  return table;
}

// The look's checks: each reads one region of one shot and gives a
// verdict. The regions are generous, as the scene boxes above are, and keep
// off the widgets in front of the scene.
enum class LookKind { SkyGradient, Colours, Share, Warm, Ink };
struct LookCheck {
  std::string_view name;
  std::string_view what;
  fc::testing::Region region;
  LookKind kind;
  fc::testing::Rgb colour{};  // Share, Ink: the colour looked for
  float least = 0.0f;         // Share, Warm, Ink: the share; Colours: how many; SkyGradient: the change
};

// The shot each check reads is named by the test that runs it (CMake).
const std::vector<LookCheck>& looks() {
  using fc::testing::Region;
  using fc::testing::Rgb;
  static const std::vector<LookCheck> table = {
      // Driving away from the station: above the guidance panel, between
      // the blocks on either side of the street, only sky. A sky with a
      // gradient changes colour from the top towards the horizon, smoothly.
      // The strip is 56 rows, some 5 degrees of sky, over which the sky's
      // colour changes by a few hundredths, where a flat sky changes by none.
      {"sky-gradient", "the sky over the street ahead, driving", Region{500, 0, 780, 56}, LookKind::SkyGradient,
       Rgb{}, 0.02f},
      // The block on the left of the street, below the fuel gauge: a façade
      // with windows, doors and ledges shows many colours where a plain
      // block shows its one shaded face.
      {"facade-windows", "the façade on the left of the street, driving", Region{130, 130, 420, 190},
       LookKind::Colours, Rgb{}, 24.0f},
      // The empty bay's white pointer and column ahead on the avenue.
      {"bay-from-approach", "the bay's white column and marking from the avenue", Region{700, 100, 900, 340},
       LookKind::Share, Rgb{1.0f, 1.0f, 1.0f}, 0.03f},
      // Before the first throw: flames rise from the fire's glowing bed
      // (the yellow block at the foot of the window, y 450 to 475) up the
      // window, warm and bright where additive flames pile up.
      {"flames-above-fire", "flames above the fire's bed, water phase", Region{580, 330, 700, 445},
       LookKind::Warm, Rgb{}, 0.04f},
      // The driving controls show icons: a steering arrow, a pedal, a fuel
      // pump spread their light ink over much of the button both ways, where
      // a one-word label is a thin band across it. Each rect is the
      // control's, 12 px in.
      {"hud-icon-steer-left", "the steer-left control's icon", Region{28, 576, 144, 692}, LookKind::Ink,
       Rgb{1.0f, 1.0f, 1.0f}, 0.03f},
      {"hud-icon-steer-right", "the steer-right control's icon", Region{198, 576, 314, 692}, LookKind::Ink,
       Rgb{1.0f, 1.0f, 1.0f}, 0.03f},
      {"hud-icon-gas", "the gas pedal's icon", Region{1156, 526, 1252, 692}, LookKind::Ink, Rgb{1.0f, 1.0f, 1.0f},
       0.03f},
      {"hud-icon-brake", "the brake pedal's icon", Region{1026, 606, 1122, 692}, LookKind::Ink,
       Rgb{1.0f, 1.0f, 1.0f}, 0.03f},
      {"hud-icon-fuel", "the fuel gauge's icon", Region{28, 28, 104, 104}, LookKind::Ink, Rgb{1.0f, 1.0f, 1.0f},
       0.03f},
  };
  return table;
}

fc::testing::Verdict judge(const LookCheck& c, const fc::testing::PictureView& p) {
  using namespace fc::testing;
  switch (c.kind) {
    case LookKind::SkyGradient: return skyGradient(measure(p, c.region), c.least);
    case LookKind::Colours: return enoughColours(measure(p, c.region), static_cast<int>(c.least));
    case LookKind::Share: return showsShare(shareNear(p, c.region, c.colour, 0.15f), c.least, "its colour");
    case LookKind::Warm: return showsShare(shareWarm(p, c.region), c.least, "warm colours");
    case LookKind::Ink: return looksLikeIcon(inkOf(p, c.region, c.colour, 0.2f), c.least);
  }
  return {};
}

int lookCheck(std::string_view name, const char* file, bool measureOnly) {
  const LookCheck* check = nullptr;
  for (const LookCheck& c : looks())
    if (c.name == name) check = &c;
  if (!check) {
    std::fprintf(stderr, "unknown look check %.*s\n", static_cast<int>(name.size()), name.data());
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file, &w, &h, &channels, 4);
  if (!data) {
    std::fprintf(stderr, "cannot read %s\n", file);
    return 1;
  }
  const fc::testing::Verdict v = judge(*check, fc::testing::PictureView{w, h, data});
  stbi_image_free(data);
  const bool ok = measureOnly || v.ok;
  std::fprintf(ok ? stdout : stderr, "%s %.*s (%.*s): %s\n", v.ok ? "PASS" : "FAIL", static_cast<int>(name.size()),
               name.data(), static_cast<int>(check->what.size()), check->what.data(), v.why.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (argv[1] == std::string_view("--look") || argv[1] == std::string_view("--measure")))
    return lookCheck(argv[2], argv[3], argv[1] == std::string_view("--measure"));
  if (argc < 3) {
    std::fprintf(stderr, "usage: play_screenshot_check SHOT FILE.png | --look CHECK FILE.png\n");
    return 2;
  }
  const Shot* shot = nullptr;
  for (const Shot& s : shots())
    if (s.name == argv[1]) shot = &s;
  if (!shot) {
    std::fprintf(stderr, "unknown shot %s\n", argv[1]);
    return 2;
  }
  Picture p;
  int channels = 0;
  p.data = stbi_load(argv[2], &p.w, &p.h, &channels, 4);
  if (!p.data) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  if (p.w != 1280 || p.h != 720) {
    std::fprintf(stderr, "expected 1280x720, got %dx%d\n", p.w, p.h);
    stbi_image_free(p.data);
    return 1;
  }
  int failures = 0;
  for (const Sample& s : shot->samples) {
    const Rgb got = p.at(s.x, s.y);
    if (near(got, s.want, s.tolerance) != s.equal) {
      ++failures;
      std::fprintf(stderr, "FAIL %s at %d,%d (got %.2f %.2f %.2f)\n", s.what, s.x, s.y, got.r, got.g, got.b);
    }
  }
  for (const TextBox& t : shot->texts) {
    int inked = 0, total = 0;
    for (int y = t.y0; y < t.y1; ++y)
      for (int x = t.x0; x < t.x1; ++x, ++total)
        if (near(p.at(x, y), t.ink, 0.15f)) ++inked;
    const float share = static_cast<float>(inked) / static_cast<float>(std::max(1, total));
    if (share < t.share) {
      ++failures;
      std::fprintf(stderr, "FAIL %s: %.3f of the box in its colour, expected at least %.3f\n", t.what, share, t.share);
    }
  }
  for (const SceneBox& b : shot->scene) {
    int matching = 0, total = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x, ++total)
        if (near(p.at(x, y), b.colour, b.tolerance)) ++matching;
    const float share = static_cast<float>(matching) / static_cast<float>(std::max(1, total));
    // A negative share asks for (almost) none of the colour.
    const bool ok = b.share >= 0.0f ? share >= b.share : share <= 0.002f;
    if (!ok) {
      ++failures;
      std::fprintf(stderr, "FAIL %s: %.3f of the box in its colour, expected %s %.3f\n", b.what, share,
                   b.share >= 0.0f ? "at least" : "at most", b.share >= 0.0f ? b.share : 0.002f);
    }
  }
  stbi_image_free(p.data);
  if (failures == 0) std::printf("%s: all regions as expected\n", argv[1]);
  return failures == 0 ? 0 : 1;
}
