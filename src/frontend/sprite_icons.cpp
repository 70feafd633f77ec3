#include "frontend/sprite_icons.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace fc::frontend {

namespace {

// Shapes are written on a 0..1 square (y down) and mapped into the rectangle,
// kept square and centred.
struct Frame {
  ImVec2 origin;
  float side;
  ImVec2 operator()(float x, float y) const { return ImVec2(origin.x + x * side, origin.y + y * side); }
  float len(float v) const { return v * side; }
};

void exhaust(ImDrawList& l, const Frame& f, ImU32 c) {
  l.AddRectFilled(f(0.08f, 0.55f), f(0.62f, 0.72f), c, f.len(0.05f));  // the pipe
  l.AddRectFilled(f(0.58f, 0.50f), f(0.70f, 0.77f), c, f.len(0.03f));  // its tip
  l.AddCircle(f(0.80f, 0.45f), f.len(0.08f), c, 16, f.len(0.04f));    // puffs of smoke
  l.AddCircle(f(0.86f, 0.26f), f.len(0.06f), c, 16, f.len(0.035f));
  l.AddCircle(f(0.78f, 0.10f), f.len(0.045f), c, 16, f.len(0.03f));
}

void bumper(ImDrawList& l, const Frame& f, ImU32 c) {
  const float w = f.len(0.07f);
  l.AddRect(f(0.12f, 0.30f), f(0.88f, 0.80f), c, f.len(0.12f), 0, w);  // the frame of the guard
  l.AddLine(f(0.38f, 0.30f), f(0.38f, 0.80f), c, w);
  l.AddLine(f(0.62f, 0.30f), f(0.62f, 0.80f), c, w);
  l.AddLine(f(0.12f, 0.55f), f(0.88f, 0.55f), c, w);
}

void sunshade(ImDrawList& l, const Frame& f, ImU32 c) {
  // A visor over a windscreen.
  const ImVec2 visor[] = {f(0.08f, 0.28f), f(0.92f, 0.28f), f(0.82f, 0.42f), f(0.18f, 0.42f)};
  l.AddConvexPolyFilled(visor, 4, c);
  const ImVec2 screen[] = {f(0.22f, 0.48f), f(0.78f, 0.48f), f(0.88f, 0.82f), f(0.12f, 0.82f)};
  l.AddPolyline(screen, 4, c, ImDrawFlags_Closed, f.len(0.05f));
}

void accessory(ImDrawList& l, const Frame& f, ImU32 c) {
  // A five-pointed star.
  std::array<ImVec2, 10> p{};
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? 0.42f : 0.18f;
    p[static_cast<size_t>(i)] = f(0.5f + r * std::cos(a), 0.54f + r * std::sin(a));
  }
  for (int i = 0; i < 10; i += 2) {
    const ImVec2 tri[] = {f(0.5f, 0.54f), p[static_cast<size_t>(i)], p[static_cast<size_t>((i + 1) % 10)]};
    const ImVec2 tri2[] = {f(0.5f, 0.54f), p[static_cast<size_t>((i + 9) % 10)], p[static_cast<size_t>(i)]};
    l.AddConvexPolyFilled(tri, 3, c);
    l.AddConvexPolyFilled(tri2, 3, c);
  }
}

void beacon(ImDrawList& l, const Frame& f, ImU32 c) {
  l.PathArcTo(f(0.5f, 0.72f), f.len(0.24f), 3.14159265f, 6.2831853f, 20);  // the dome
  l.PathFillConvex(c);
  l.AddRectFilled(f(0.18f, 0.72f), f(0.82f, 0.84f), c, f.len(0.02f));  // its base
  const float w = f.len(0.05f);
  l.AddLine(f(0.5f, 0.32f), f(0.5f, 0.10f), c, w);  // rays
  l.AddLine(f(0.22f, 0.42f), f(0.08f, 0.28f), c, w);
  l.AddLine(f(0.78f, 0.42f), f(0.92f, 0.28f), c, w);
}

void padlock(ImDrawList& l, const Frame& f, ImU32 c) {
  l.PathArcTo(f(0.5f, 0.42f), f.len(0.2f), 3.14159265f, 6.2831853f, 20);  // the shackle
  l.PathStroke(c, 0, f.len(0.08f));
  l.AddLine(f(0.3f, 0.42f), f(0.3f, 0.52f), c, f.len(0.08f));
  l.AddLine(f(0.7f, 0.42f), f(0.7f, 0.52f), c, f.len(0.08f));
  l.AddRectFilled(f(0.18f, 0.5f), f(0.82f, 0.92f), c, f.len(0.06f));  // the body
}

void flame(ImDrawList& l, const Frame& f, ImU32 c) {
  // A tongue of fire: a round foot narrowing to a tip that leans right.
  l.AddCircleFilled(f(0.5f, 0.66f), f.len(0.26f), c, 24);
  const ImVec2 body[] = {f(0.25f, 0.62f), f(0.42f, 0.30f), f(0.60f, 0.05f), f(0.70f, 0.35f), f(0.76f, 0.62f)};
  l.AddConvexPolyFilled(body, 5, c);
  const ImVec2 side[] = {f(0.26f, 0.55f), f(0.22f, 0.30f), f(0.40f, 0.45f)};
  l.AddConvexPolyFilled(side, 3, c);
}

void cat(ImDrawList& l, const Frame& f, ImU32 c) {
  // A cat's head: round, two ears.
  l.AddCircleFilled(f(0.5f, 0.6f), f.len(0.3f), c, 24);
  const ImVec2 left[] = {f(0.22f, 0.48f), f(0.24f, 0.12f), f(0.46f, 0.34f)};
  const ImVec2 right[] = {f(0.54f, 0.34f), f(0.76f, 0.12f), f(0.78f, 0.48f)};
  l.AddConvexPolyFilled(left, 3, c);
  l.AddConvexPolyFilled(right, 3, c);
}

void coin(ImDrawList& l, const Frame& f, ImU32 c) {
  l.AddCircle(f(0.5f, 0.5f), f.len(0.44f), c, 28, f.len(0.08f));  // the rim
  l.AddCircleFilled(f(0.5f, 0.5f), f.len(0.3f), c, 24);
}

// A round pad or knob filling its square (an on-screen stick).
void disc(ImDrawList& l, const Frame& f, ImU32 c) { l.AddCircleFilled(f(0.5f, 0.5f), f.len(0.5f), c, 40); }


// ---- the controls' icons --------------------------------------------------

// A bold arrow pointing right, turned by `quarter` quarter turns clockwise
// (0 right, 1 down, 2 left, 3 up): steering and nozzle directions.
void arrow(ImDrawList& l, const Frame& f, ImU32 c, int quarter) {
  const auto at = [&](float x, float y) {
    // Rotate about the centre in the 0..1 square (y down: clockwise on screen).
    const float dx = x - 0.5f, dy = y - 0.5f;
    switch (quarter & 3) {
      case 1: return f(0.5f - dy, 0.5f + dx);
      case 2: return f(0.5f - dx, 0.5f - dy);
      case 3: return f(0.5f + dy, 0.5f - dx);
      default: return f(x, y);
    }
  };
  const ImVec2 head[] = {at(0.88f, 0.5f), at(0.5f, 0.88f), at(0.5f, 0.12f)};
  const ImVec2 shaft[] = {at(0.14f, 0.36f), at(0.52f, 0.36f), at(0.52f, 0.64f), at(0.14f, 0.64f)};
  // Both clockwise on screen, as ImGui's smooth edges want; a turn keeps that.
  l.AddConvexPolyFilled(head, 3, c);
  l.AddConvexPolyFilled(shaft, 4, c);
}
void arrowLeft(ImDrawList& l, const Frame& f, ImU32 c) { arrow(l, f, c, 2); }
void arrowRight(ImDrawList& l, const Frame& f, ImU32 c) { arrow(l, f, c, 0); }
void arrowUp(ImDrawList& l, const Frame& f, ImU32 c) { arrow(l, f, c, 3); }
void arrowDown(ImDrawList& l, const Frame& f, ImU32 c) { arrow(l, f, c, 1); }

// A pedal with grooves: tall and narrow for the throttle, broad for the brake,
// as the two pedals of a car are told apart.
void pedal(ImDrawList& l, const Frame& f, ImU32 c, float x0, float y0, float x1, float y1) {
  const float w = f.len(0.07f);
  l.AddRect(f(x0, y0), f(x1, y1), c, f.len(0.08f), 0, w);
  const int grooves = 3;
  for (int i = 1; i <= grooves; ++i) {
    const float y = y0 + (y1 - y0) * static_cast<float>(i) / (grooves + 1);
    l.AddLine(f(x0 + 0.1f, y), f(x1 - 0.1f, y), c, w * 0.8f);
  }
}
void gas(ImDrawList& l, const Frame& f, ImU32 c) { pedal(l, f, c, 0.30f, 0.08f, 0.70f, 0.92f); }
void brake(ImDrawList& l, const Frame& f, ImU32 c) { pedal(l, f, c, 0.10f, 0.22f, 0.90f, 0.78f); }

void horn(ImDrawList& l, const Frame& f, ImU32 c) {
  l.AddRectFilled(f(0.06f, 0.42f), f(0.24f, 0.58f), c, f.len(0.03f));  // the mouthpiece
  const ImVec2 bell[] = {f(0.22f, 0.42f), f(0.58f, 0.18f), f(0.58f, 0.82f), f(0.22f, 0.58f)};
  l.AddConvexPolyFilled(bell, 4, c);
  const float w = f.len(0.06f);  // the sound going out
  l.PathArcTo(f(0.58f, 0.5f), f.len(0.18f), -0.8f, 0.8f, 6);
  l.PathStroke(c, 0, w);
  l.PathArcTo(f(0.58f, 0.5f), f.len(0.32f), -0.8f, 0.8f, 8);
  l.PathStroke(c, 0, w);
}

void water(ImDrawList& l, const Frame& f, ImU32 c) {
  // A drop: a round foot and a point above it.
  l.AddCircleFilled(f(0.5f, 0.63f), f.len(0.27f), c, 20);
  const ImVec2 tip[] = {f(0.5f, 0.06f), f(0.75f, 0.55f), f(0.25f, 0.55f)};
  l.AddConvexPolyFilled(tip, 3, c);
}

void fuel(ImDrawList& l, const Frame& f, ImU32 c) {
  // A fuel pump: its body with the window at the top, the hose and nozzle at its side.
  const float w = f.len(0.08f);
  l.AddRect(f(0.18f, 0.12f), f(0.60f, 0.88f), c, f.len(0.05f), 0, w);
  l.AddRectFilled(f(0.18f, 0.48f), f(0.60f, 0.88f), c, f.len(0.05f));
  l.AddLine(f(0.08f, 0.90f), f(0.70f, 0.90f), c, w);
  const ImVec2 hose[] = {f(0.60f, 0.30f), f(0.80f, 0.40f), f(0.80f, 0.72f), f(0.70f, 0.78f)};
  l.AddPolyline(hose, 4, c, 0, f.len(0.06f));
  l.AddRectFilled(f(0.74f, 0.22f), f(0.88f, 0.42f), c, f.len(0.03f));
}

void pause(ImDrawList& l, const Frame& f, ImU32 c) {
  l.AddRectFilled(f(0.24f, 0.18f), f(0.42f, 0.82f), c, f.len(0.04f));
  l.AddRectFilled(f(0.58f, 0.18f), f(0.76f, 0.82f), c, f.len(0.04f));
}

void play(ImDrawList& l, const Frame& f, ImU32 c) {
  const ImVec2 tri[] = {f(0.28f, 0.14f), f(0.84f, 0.5f), f(0.28f, 0.86f)};
  l.AddConvexPolyFilled(tri, 3, c);
}

void basket(ImDrawList& l, const Frame& f, ImU32 c) {
  // The rescue basket: a handle over a woven body.
  l.PathArcTo(f(0.5f, 0.46f), f.len(0.28f), 3.14159265f, 6.2831853f, 12);
  l.PathStroke(c, 0, f.len(0.08f));
  const ImVec2 body[] = {f(0.12f, 0.46f), f(0.88f, 0.46f), f(0.76f, 0.88f), f(0.24f, 0.88f)};
  l.AddConvexPolyFilled(body, 4, c);
}

void walk(ImDrawList& l, const Frame& f, ImU32 c) {
  // A walking figure.
  const float w = f.len(0.1f);
  l.AddCircleFilled(f(0.56f, 0.14f), f.len(0.1f), c, 12);
  l.AddLine(f(0.53f, 0.28f), f(0.46f, 0.58f), c, w);
  const ImVec2 back[] = {f(0.46f, 0.58f), f(0.32f, 0.72f), f(0.28f, 0.90f)};
  const ImVec2 front[] = {f(0.46f, 0.58f), f(0.62f, 0.72f), f(0.66f, 0.90f)};
  l.AddPolyline(back, 3, c, 0, w);
  l.AddPolyline(front, 3, c, 0, w);
  const ImVec2 arms[] = {f(0.30f, 0.50f), f(0.51f, 0.34f), f(0.70f, 0.48f)};
  l.AddPolyline(arms, 3, c, 0, w * 0.85f);
}

using Painter = void (*)(ImDrawList&, const Frame&, ImU32);
struct Entry {
  std::string_view name;
  Painter paint;
};
constexpr Entry kIcons[] = {
    {"icon-exhaust", exhaust}, {"icon-bumper", bumper},   {"icon-sunshade", sunshade},
    {"icon-accessory", accessory}, {"icon-beacon", beacon},   {"icon-padlock", padlock},
    {"icon-flame", flame},         {"icon-cat", cat},         {"icon-coin", coin},
    {"icon-disc", disc},
    {"icon-left", arrowLeft},     {"icon-right", arrowRight}, {"icon-up", arrowUp},
    {"icon-down", arrowDown},     {"icon-gas", gas},          {"icon-brake", brake},
    {"icon-horn", horn},          {"icon-siren", beacon},     {"icon-water", water},
    {"icon-fuel", fuel},          {"icon-pause", pause},      {"icon-play", play},
    {"icon-basket", basket},      {"icon-walk", walk},
};

}  // namespace

bool isKnownSprite(std::string_view sprite) {
  return std::any_of(std::begin(kIcons), std::end(kIcons), [&](const Entry& e) { return e.name == sprite; });
}

bool paintSpriteIcon(ImDrawList& l, std::string_view sprite, Vec2 min, Vec2 max, Color color) {
  for (const Entry& e : kIcons) {
    if (e.name != sprite) continue;
    const Vec2 size = max - min;
    const float side = std::min(size.x, size.y);
    const Frame f{ImVec2(min.x + (size.x - side) * 0.5f, min.y + (size.y - side) * 0.5f), side};
    e.paint(l, f, ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)));
    return true;
  }
  return false;
}

}  // namespace fc::frontend
