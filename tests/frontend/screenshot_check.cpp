// Checks the demo's screenshot where widgets must be: colours sampled inside
// each widget's rectangle (away from the anti-aliased edges), not the whole
// picture, so the moving 3D scene behind them does not matter.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "frontend/demo_scene.h"

namespace {

using fc::Color;
using fc::Vec2;
using namespace fc::frontend::demo;

struct Picture {
  int w = 0, h = 0;
  unsigned char* data = nullptr;
  // Canvas point (y up, reference 1280 x 720 = this picture's size) to RGB.
  Color at(Vec2 canvas) const {
    const int x = static_cast<int>(canvas.x), y = h - 1 - static_cast<int>(canvas.y);
    const unsigned char* p = data + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
  }
};

bool near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

int failures = 0;
void expect(bool ok, const std::string& what, Color got) {
  if (ok) return;
  ++failures;
  std::fprintf(stderr, "FAIL %s (got %.2f %.2f %.2f)\n", what.c_str(), got.r, got.g, got.b);
}
void expectColor(const Picture& p, Vec2 at, Color want, const std::string& what) {
  const Color got = p.at(at);
  expect(near(got, want), what, got);
}
void expectNotColor(const Picture& p, Vec2 at, Color avoid, const std::string& what) {
  const Color got = p.at(at);
  expect(!near(got, avoid), what, got);
}
Vec2 inside(const DemoRect& r, float fx, float fy) { return r.min + r.size * Vec2{fx, fy}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: frontend_screenshot_check FILE.png\n");
    return 2;
  }
  Picture p;
  int channels = 0;
  p.data = stbi_load(argv[1], &p.w, &p.h, &channels, 4);
  if (!p.data) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  if (p.w != 1280 || p.h != 720) {
    std::fprintf(stderr, "expected 1280x720, got %dx%d\n", p.w, p.h);
    return 1;
  }
  // Round gauge at 0.75, its ring filled clockwise from the bottom: the
  // ring's bottom-left, top-left and top-right quarters filled, its
  // bottom-right quarter empty (points on the ring, 0.42 of the side out).
  expectColor(p, inside(kGauge, 0.2f, 0.2f), kGaugeColor, "gauge bottom-left quarter filled");
  expectColor(p, inside(kGauge, 0.2f, 0.8f), kGaugeColor, "gauge top-left quarter filled");
  expectColor(p, inside(kGauge, 0.8f, 0.8f), kGaugeColor, "gauge top-right quarter filled");
  expectNotColor(p, inside(kGauge, 0.8f, 0.2f), kGaugeColor, "gauge bottom-right quarter empty");
  // Fuel bar at 0.5 from the left.
  expectColor(p, inside(kFuelBar, 0.25f, 0.5f), kFuelColor, "fuel bar left half filled");
  expectNotColor(p, inside(kFuelBar, 0.75f, 0.5f), kFuelColor, "fuel bar right half empty");
  // Buttons: their colour around the label, the label's own colour in the middle rows.
  expectColor(p, inside(kButton, 0.05f, 0.1f), kButtonColor, "horn button colour");
  expectColor(p, inside(kHoldButton, 0.05f, 0.1f), kHoldColor, "hold button colour");
  {
    // Some white label pixels inside the blue button.
    int white = 0;
    for (float fx = 0.2f; fx < 0.8f; fx += 0.01f)
      if (near(p.at(inside(kButton, fx, 0.5f)), fc::colors::kWhite)) ++white;
    if (white < 3) {
      ++failures;
      std::fprintf(stderr, "FAIL horn button label not drawn\n");
    }
  }
  // The toggle is on: its check box holds a green mark.
  const float side = kToggle.size.y * 0.8f;
  const Vec2 box = Vec2{kToggle.min.x + side * 0.125f, kToggle.min.y + kToggle.size.y * 0.5f - side * 0.5f};
  expectColor(p, box + Vec2{side * 0.5f}, Color{0.1f, 0.55f, 0.15f, 1}, "toggle check mark");
  expectColor(p, box + Vec2{side * 0.1f}, Color{0.95f, 0.95f, 0.95f, 1}, "toggle box");
  // The 3D scene is drawn behind the widgets: sky at the top, not the clear black.
  expectNotColor(p, Vec2{640.0f, 715.0f}, fc::colors::kBlack, "scene drawn");
  stbi_image_free(p.data);
  if (failures == 0) std::puts("screenshot regions ok");
  return failures == 0 ? 0 : 1;
}
