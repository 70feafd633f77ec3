#include "frontend/widget_skin.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace fc::frontend {

namespace {

ImU32 u32(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 iv(Vec2 p) { return ImVec2(p.x, p.y); }

Color mix(Color a, Color b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Color withAlpha(Color c, float a) { return Color{c.r, c.g, c.b, a}; }

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

}  // namespace

float skinRounding(float width, float height) {
  // A button's corners stay round at every size, never a pill.
  return std::clamp(std::min(width, height) * 0.2f, 2.0f, 16.0f);
}

Color skinTint(Color base, SkinState state) {
  switch (state) {
    case SkinState::Normal: return base;
    case SkinState::Hovered: return mix(base, kWhite, 0.14f);
    case SkinState::Pressed: return Color{base.r * 0.72f, base.g * 0.72f, base.b * 0.72f, base.a};
    case SkinState::Disabled: {
      const float grey = base.r * 0.3f + base.g * 0.59f + base.b * 0.11f;
      const Color g{grey, grey, grey, base.a};
      return withAlpha(mix(g, Color{0.45f, 0.46f, 0.5f, 1}, 0.5f), base.a * 0.6f);
    }
  }
  return base;
}

void paintSkinPanel(ImDrawList& l, Vec2 min, Vec2 max, Color fill) {
  const float r = skinRounding(max.x - min.x, max.y - min.y);
  l.AddRectFilled(iv(min), iv(max), u32(fill), r);
}

void paintSkinButton(ImDrawList& l, Vec2 min, Vec2 max, Color fill, SkinState state) {
  const float w = max.x - min.x, h = max.y - min.y;
  const float r = skinRounding(w, h);
  const Color face = skinTint(fill, state);
  const float lift = std::clamp(h * 0.05f, 1.5f, 4.0f);
  if (state == SkinState::Pressed) {
    // Pressed in: no shadow, the face darker, a bright rim round it.
    l.AddRectFilled(iv(min), iv(max), u32(face), r);
    l.AddRect(iv(min), iv(max), u32(withAlpha(kWhite, 0.85f * fill.a)), r, 0, std::max(2.0f, lift));
    return;
  }
  // The shadow shows only below the face: drawn as that strip, not under all
  // of it, and without smoothed edges, which a soft dark band does not need
  // and which would treble its triangles.
  if (state != SkinState::Disabled) {
    const ImDrawListFlags flags = l.Flags;
    l.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    l.AddRectFilled(iv(Vec2{min.x, max.y - r - lift}), iv(max + Vec2{0, lift}), u32(withAlpha(kBlack, 0.35f * fill.a)),
                    r, ImDrawFlags_RoundCornersBottom);
    l.Flags = flags;
  }
  l.AddRectFilled(iv(min), iv(max), u32(face), r);
}

void paintSkinGauge(ImDrawList& l, Vec2 min, Vec2 max, float amount, Color color) {
  const Vec2 size = max - min;
  const float radius = std::min(size.x, size.y) * 0.5f;
  const Vec2 c = (min + max) * 0.5f;
  const float ring = radius * 0.3f;
  const float mid = radius - ring * 0.5f;
  l.AddCircleFilled(iv(c), radius, u32(Color{0.04f, 0.05f, 0.09f, 0.82f}), 24);
  l.AddCircle(iv(c), mid, u32(Color{1, 1, 1, 0.16f}), 24, ring * 0.8f);
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  // ImGui's angles turn clockwise on the screen (y down); the bottom is +pi/2.
  constexpr float kBottom = 1.5707963f, kTurn = 6.2831853f;
  if (amount >= 1.0f) {
    // A whole ring: a closed circle, as an arc's ends would meet in a spike.
    l.AddCircle(iv(c), mid, u32(color), 24, ring * 0.8f);
    return;
  }
  const int segments = std::max(3, static_cast<int>(std::ceil(24.0f * amount)));
  l.PathArcTo(iv(c), mid, kBottom, kBottom + kTurn * amount, segments);
  l.PathStroke(u32(color), 0, ring * 0.8f);
}

TextEdge edgeFor(Color ink, bool onPanel) {
  const float luma = ink.r * 0.3f + ink.g * 0.59f + ink.b * 0.11f;
  if (luma < 0.5f) return TextEdge::None;
  return onPanel ? TextEdge::Shadow : TextEdge::Outline;
}

void paintSkinText(ImDrawList& l, ImFont* font, float pixels, Vec2 at, Color ink, TextEdge edge,
                   std::string_view text) {
  const char* b = text.data();
  const char* e = b + text.size();
  const float d = std::max(1.0f, pixels * 0.06f);
  const ImU32 dark = u32(Color{0.0f, 0.02f, 0.06f, (edge == TextEdge::Outline ? 0.8f : 0.55f) * ink.a});
  if (edge == TextEdge::Shadow) {
    l.AddText(font, pixels, iv(at + Vec2{d * 0.7f, d}), dark, b, e);
  } else if (edge == TextEdge::Outline) {
    for (const Vec2 o : {Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}}) l.AddText(font, pixels, iv(at + o), dark, b, e);
  }
  l.AddText(font, pixels, iv(at), u32(ink), b, e);
}

}  // namespace fc::frontend
