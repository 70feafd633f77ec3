#include "frontend/layer_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>

#include "frontend/panel_transitions.h"
#include "frontend/widget_skin.h"


namespace fc::frontend {

namespace {

ImU32 rgba(float r, float g, float b, float a = 1.0f) { return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a)); }

// Window pixels, y up, to ImGui's y down.
struct Flip {
  // Height of the window in pixels: at 720, a point at y 700 lands 20 pixels below the top.
  float height;
  ImVec2 operator()(Vec2 p) const { return ImVec2(p.x, height - p.y); }
};

// ImGui takes the upper left and lower right corners. With y up these are (min.x, max.y) and
// (max.x, min.y), so the y values are swapped between the corners before flipping.
void rectFilled(ImDrawList& l, const Flip& f, const LayerRect& r, ImU32 c, float rounding = 0.0f) {
  l.AddRectFilled(f(Vec2{r.min.x, r.max.y}), f(Vec2{r.max.x, r.min.y}), c, rounding);
}

// The interface's look (widget_skin.h) for a layer's panels and buttons.
void skinPanel(ImDrawList& l, const Flip& f, const LayerRect& r, Color c) {
  const ImVec2 a = f(Vec2{r.min.x, r.max.y}), b = f(Vec2{r.max.x, r.min.y});
  paintSkinPanel(l, Vec2{a.x, a.y}, Vec2{b.x, b.y}, c);
}
void skinButton(ImDrawList& l, const Flip& f, const LayerRect& r, Color c) {
  const ImVec2 a = f(Vec2{r.min.x, r.max.y}), b = f(Vec2{r.max.x, r.min.y});
  paintSkinButton(l, Vec2{a.x, a.y}, Vec2{b.x, b.y}, c, SkinState::Normal);
}

// Text wraps at the rectangle's width and is centred as one block, so the shorter lines of a
// wrapped text start at the block's left edge. `left` drops only the horizontal centring. Text
// taller than the rectangle sticks out equally above and below.
void centredText(ImDrawList& l, ImFont* font, const Flip& f, const LayerRect& r, const std::string& text, float size,
                 ImU32 c, bool left = false) {
  if (text.empty()) return;
  ImFont* use = font ? font : ImGui::GetFont();
  const float wrap = r.size().x;
  const ImVec2 extent = use->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
  const ImVec2 topLeft = f(Vec2{r.min.x, r.max.y});
  const float x = left ? topLeft.x : topLeft.x + (r.size().x - extent.x) * 0.5f;
  const ImVec2 at(x, topLeft.y + (r.size().y - extent.y) * 0.5f);
  l.AddText(use, size, at, c, text.c_str(), nullptr, wrap);
}

}  // namespace

void paintWorldLabels(ImDrawList& l, ImFont* font, const std::vector<WorldLabel>& labels, Vec2 win) {
  const Flip f{win.y};
  ImFont* use = font ? font : ImGui::GetFont();
  for (const WorldLabel& w : labels) {
    const char* begin = w.text.data();
    const char* end = begin + w.text.size();
    const ImVec2 extent = use->CalcTextSizeA(w.pixelSize, FLT_MAX, 0.0f, begin, end);
    const ImVec2 c = f(w.position);
    l.AddText(use, w.pixelSize, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f),
              ImGui::ColorConvertFloat4ToU32(ImVec4(w.color.r, w.color.g, w.color.b, w.color.a)), begin, end);
  }
}

namespace {

// A glyph drawn in its own frame, y up the screen, turned clockwise by
// `radians` about `centre` (ImGui coordinates) and scaled.
struct Glyph {
  // Already flipped, unlike the glyph's own points, whose y runs up. With no turn, (0, 34) lands
  // 34 scaled units above this point; with a quarter turn it lands the same distance to the right.
  ImVec2 centre;
  float radians;
  float scale;
  ImVec2 operator()(float x, float y) const {
    const float s = std::sin(radians), c = std::cos(radians);
    // y up in the glyph is -y in ImGui; clockwise on screen is a positive angle there.
    return ImVec2(centre.x + (x * c + y * s) * scale, centre.y + (x * s - y * c) * scale);
  }
};

// An arrow outline is not convex, so it is filled as a triangle and a rectangle. The shaft reaches
// 2 units into the head, which leaves no seam between them.
void straightArrow(ImDrawList& l, const Glyph& g, ImU32 colour) {
  const ImVec2 head[] = {g(0, 34), g(22, 4), g(-22, 4)};
  const ImVec2 tail[] = {g(-9, 6), g(9, 6), g(9, -30), g(-9, -30)};
  l.AddConvexPolyFilled(head, 3, colour);
  l.AddConvexPolyFilled(tail, 4, colour);
}

// A shaft up to the bend, then bent by `bend` (radians, clockwise) towards
// the head: the way a road sign shows a turn.
void bentArrow(ImDrawList& l, const Glyph& g, float bend, ImU32 colour) {
  // Sine and cosine of the bend give the direction of the limb in glyph units, x right and y up. A
  // quarter turn gives (1, 0), a limb pointing right; a negative bend points left.
  const float sx = std::sin(bend), cy = std::cos(bend);
  const float bendY = -2.0f;
  // Every polygon clockwise on screen, as ImGui's smooth edges want.
  const ImVec2 shaft[] = {g(-8, bendY), g(8, bendY), g(8, -30), g(-8, -30)};
  l.AddConvexPolyFilled(shaft, 4, colour);
  // The radius equals half the shaft's width, so the disc rounds the elbow and fills the wedge
  // that opens between shaft and limb on the outer side.
  l.AddCircleFilled(g(0, bendY), 8.0f * g.scale, colour, 16);
  // The bent part, then the head along the same direction.
  const float bx = sx * 14.0f, by = bendY + cy * 14.0f;
  // For a quarter turn to the right this is (0, -8), straight down, which makes the limb 16 units
  // wide like the shaft.
  const float px = cy * 8.0f, py = -sx * 8.0f;  // to the right of the bent part
  const ImVec2 limb[] = {g(bx - px, by - py), g(bx + px, by + py), g(px, bendY + py), g(-px, bendY - py)};
  l.AddConvexPolyFilled(limb, 4, colour);
  // The head's base is 20 units to each side of the limb's end and its tip 24 units further on.
  // For a quarter turn to the right the tip is at (38, -2), still within the 41 unit disc behind
  // the arrow.
  const float wx = cy * 20.0f, wy = -sx * 20.0f;
  const ImVec2 head[] = {g(bx + sx * 24.0f, by + cy * 24.0f), g(bx + wx, by + wy), g(bx - wx, by - wy)};
  l.AddConvexPolyFilled(head, 3, colour);
}

ImU32 areaColour(NavigationMap::AreaKind kind) {
  switch (kind) {
    case NavigationMap::AreaKind::Park: return rgba(0.30f, 0.55f, 0.28f);
    case NavigationMap::AreaKind::Lot: return rgba(0.60f, 0.61f, 0.58f);
    case NavigationMap::AreaKind::Building: return rgba(0.80f, 0.76f, 0.66f);
  }
  // Reached only by a value that none of the cases names; it gets a neutral grey.
  return rgba(0.5f, 0.5f, 0.5f);
}

}  // namespace

// In a window of 1280 by 720 at scale 1 the box spans x 475 to 805 and y 570 to 662, counted from
// the bottom.
LayerRect guidanceCueRect(Vec2 win, float scale) {
  const Vec2 size = Vec2{330.0f, 92.0f} * scale;
  const float top = win.y - 58.0f * scale;  // below a banner at the top
  return LayerRect{Vec2{(win.x - size.x) * 0.5f, top - size.y}, Vec2{(win.x + size.x) * 0.5f, top}};
}

// Paints a dark box with a round symbol at the left and one or two lines of text beside it. Sizes
// are multiplied by `scale`, so the symbol, the text and the box from guidanceCueRect() grow
// together.
void paintGuidanceCue(ImDrawList& l, ImFont* font, const NavigationFrame& nav, Vec2 win, float scale) {
  if (!nav.cueShown) return;
  const nav::GuidanceCue& cue = nav.cue;
  const Flip f{win.y};
  const LayerRect box = guidanceCueRect(win, scale);
  rectFilled(l, f, box, rgba(0.05f, 0.06f, 0.08f, 0.72f), 14.0f * scale);
  const Vec2 disc{box.min.x + 48.0f * scale, box.center().y};
  const ImVec2 c = f(disc);
  l.AddCircleFilled(c, 41.0f * scale, rgba(0.0f, 0.0f, 0.0f, 0.45f), 32);

  using nav::CueState;
  if (cue.state == CueState::AtDestination) {
    // A parking sign: this is the place.
    const float h = 26.0f * scale;
    // The square is given in flipped coordinates, while the rectangle for its letter below is y
    // up, because centredText() flips by itself. Both are centred on the disc, and the corners,
    // about 37 units out, stay inside it.
    l.AddRectFilled(ImVec2(c.x - h, c.y - h), ImVec2(c.x + h, c.y + h), rgba(0.12f, 0.35f, 0.85f), 7.0f * scale);
    const LayerRect sign{disc - Vec2{h}, disc + Vec2{h}};
    centredText(l, font, f, sign, "P", 42.0f * scale, rgba(1, 1, 1));
  } else {
    // Green when near the destination or parking, orange when the driver must turn round or get
    // back to the route, amber for the remaining states.
    const ImU32 colour = cue.state == CueState::NearDestination || cue.state == CueState::Parking
                             ? rgba(0.35f, 0.92f, 0.4f)
                         : cue.state == CueState::TurnAround || cue.state == CueState::BackToRoute
                             ? rgba(1.0f, 0.45f, 0.15f)
                                                                : rgba(1.0f, 0.78f, 0.1f);
    // Turns the whole arrow, while the cue's bend shapes it; only a bend of exactly zero selects
    // the straight one.
    const Glyph g{c, cue.arrowRadians, scale};
    if (cue.bendRadians != 0.0f) bentArrow(l, g, cue.bendRadians, colour);
    else straightArrow(l, g, colour);
  }

  // The disc ends 89 units from the box's left edge (48 + 41), so the text starts 11 units clear
  // of it.
  const float left = box.min.x + 100.0f * scale;
  const LayerRect upper{Vec2{left, box.center().y}, Vec2{box.max.x - 8.0f * scale, box.max.y - 6.0f * scale}};
  const LayerRect lower{Vec2{left, box.min.y + 6.0f * scale}, Vec2{box.max.x - 8.0f * scale, box.center().y}};
  const std::string_view distance = cue.distanceText.view();
  const std::string_view instruction = cue.instruction.view();
  ImFont* use = font ? font : ImGui::GetFont();
  // The text is a view, so its end is passed explicitly and no terminating zero is relied on. The
  // line is not wrapped or shortened: a long one runs past the rectangle.
  const auto line = [&](const LayerRect& r, std::string_view text, float size, ImU32 colour) {
    const ImVec2 extent = use->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    const ImVec2 topLeft = f(Vec2{r.min.x, r.max.y});
    l.AddText(use, size, ImVec2(topLeft.x, topLeft.y + (r.size().y - extent.y) * 0.5f), colour, text.data(),
              text.data() + text.size());
  };
  if (instruction.empty()) {
    // With no instruction the two halves join into one rectangle, and the distance is drawn larger
    // in the middle of it.
    line(LayerRect{lower.min, upper.max}, distance, 34.0f * scale, rgba(1, 1, 1));
  } else {
    line(upper, distance, 30.0f * scale, rgba(1, 1, 1));
    line(lower, instruction, 22.0f * scale, rgba(1.0f, 0.85f, 0.3f));
  }
}

unsigned mapGroundColour() { return rgba(0.34f, 0.42f, 0.31f); }

void paintMapPicture(ImDrawList& l, const NavigationMap& map, const std::function<ImVec2(Vec2)>& at,
                     float pixelsPerMetre) {
  for (const NavigationMap::Area& a : map.areas) {
    // ImGui fills clockwise corners (as its y-down drawing sees them) with
    // clean edges; the corners come round the other way.
    const auto c = nav::areaCorners(a);
    const ImVec2 quad[] = {at(c[3]), at(c[2]), at(c[1]), at(c[0])};
    l.AddConvexPolyFilled(quad, 4, areaColour(a.kind));
  }
  for (const NavigationMap::Road& road : map.roads)
    l.AddLine(at(road.from), at(road.to), rgba(0.24f, 0.24f, 0.27f), std::max(2.0f, road.width * pixelsPerMetre));
}

Vec2 MapPicture::uv(Vec2 ground) const {
  // Drawn north up as ImGui draws, top row first, into a framebuffer whose
  // first row is its bottom: the south edge is v = 0.
  return (ground - origin) / metres;
}

void paintMinimap(ImDrawList& l, ImFont* font, const NavigationFrame& nav, const MapPicture& picture, Vec2 win,
                  float scale) {
  if (!nav.mapShown || !nav.map) return;
  const nav::MinimapFrame& map = *nav.map;
  const Flip f{win.y};
  const LayerRect& r = nav.mapRect;
  const Vec2 centre = r.center();
  const float ppm = nav.pixelsPerMetre;
  const auto at = [&](Vec2 m) { return f(centre + m * ppm); };
  const ImVec2 topLeft = f(Vec2{r.min.x, r.max.y});
  const ImVec2 bottomRight = f(Vec2{r.max.x, r.min.y});
  l.PushClipRect(topLeft, bottomRight, true);

  // The standing picture: each corner of the panel shows the ground point
  // the map's turn and scale put there.
  const Vec2 up{std::sin(map.upHeading), std::cos(map.upHeading)};
  const Vec2 right{up.y, -up.x};
  const auto uvAt = [&](Vec2 window) {
    const Vec2 m = (window - centre) / ppm;
    const Vec2 t = picture.uv(nav.centre + right * m.x + up * m.y);
    return ImVec2(t.x, t.y);
  };
  const Vec2 corners[] = {{r.min.x, r.max.y}, {r.max.x, r.max.y}, {r.max.x, r.min.y}, {r.min.x, r.min.y}};
  if (picture.texture) {
    l.AddImageQuad(picture.texture, f(corners[0]), f(corners[1]), f(corners[2]), f(corners[3]), uvAt(corners[0]),
                   uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3]));
  } else {
    l.AddRectFilled(topLeft, bottomRight, mapGroundColour());  // no picture could be drawn: bare ground
  }

  const float routeWidth = std::max(3.0f, 4.0f * scale);
  const ImU32 routeColour = rgba(0.2f, 0.72f, 1.0f);
  for (size_t i = 1; i < map.route.size(); ++i) {
    l.AddLine(at(map.route[i - 1]), at(map.route[i]), routeColour, routeWidth);
    l.AddCircleFilled(at(map.route[i]), routeWidth * 0.5f, routeColour, 8);
  }

  ImFont* use = font ? font : ImGui::GetFont();
  for (const nav::MinimapFrame::Icon& icon : map.icons) {
    const ImVec2 p = at(icon.at);
    if (icon.kind == nav::MinimapFrame::IconKind::FuelStation) {
      // A fuel pump: body, window and hose on an amber disc.
      const float u = scale;
      l.AddCircleFilled(p, 9.0f * u, rgba(0.98f, 0.62f, 0.1f), 16);
      l.AddRectFilled(ImVec2(p.x - 4 * u, p.y - 5 * u), ImVec2(p.x + 2 * u, p.y + 5 * u), rgba(0.15f, 0.1f, 0.05f));
      l.AddRectFilled(ImVec2(p.x - 3 * u, p.y - 4 * u), ImVec2(p.x + 1 * u, p.y - 1 * u), rgba(0.98f, 0.85f, 0.5f));
      l.AddLine(ImVec2(p.x + 2 * u, p.y - 3 * u), ImVec2(p.x + 5 * u, p.y + 2 * u), rgba(0.15f, 0.1f, 0.05f), 1.5f * u);
      continue;
    }
    // The bay: a red pin with a P, with a pointer outwards when it lies beyond the panel.
    const float u = scale;
    if (icon.atEdge) {
      const Vec2 out = glm::length(icon.at) > 1e-3f ? icon.at / glm::length(icon.at) : Vec2{0.0f, 1.0f};
      const Vec2 tip = centre + icon.at * ppm + out * 15.0f * u;
      const Vec2 side{-out.y * 7.0f * u, out.x * 7.0f * u};
      const Vec2 base = centre + icon.at * ppm + out * 7.0f * u;
      l.AddTriangleFilled(f(tip), f(base + side), f(base - side), rgba(0.9f, 0.15f, 0.1f));
    }
    l.AddCircleFilled(p, 10.0f * u, rgba(0.9f, 0.15f, 0.1f), 20);
    l.AddCircle(p, 10.0f * u, rgba(1, 1, 1), 20, 1.5f * u);
    const float size = 15.0f * u;
    const ImVec2 extent = use->CalcTextSizeA(size, FLT_MAX, 0.0f, "P");
    l.AddText(use, size, ImVec2(p.x - extent.x * 0.5f, p.y - extent.y * 0.5f), rgba(1, 1, 1), "P");
  }

  // North, at the edge, while the map turns with the vehicle.
  if (map.upHeading != 0.0f) {
    const Vec2 north{-std::sin(map.upHeading), std::cos(map.upHeading)};
    const float k = std::min((r.size().x * 0.5f - 11.0f * scale) / std::max(1e-3f, std::abs(north.x)),
                             (r.size().y * 0.5f - 11.0f * scale) / std::max(1e-3f, std::abs(north.y)));
    const ImVec2 p = f(centre + north * k);
    l.AddCircleFilled(p, 9.0f * scale, rgba(0.05f, 0.05f, 0.08f, 0.8f), 16);
    const float size = 14.0f * scale;
    const ImVec2 extent = use->CalcTextSizeA(size, FLT_MAX, 0.0f, "N");
    l.AddText(use, size, ImVec2(p.x - extent.x * 0.5f, p.y - extent.y * 0.5f), rgba(1, 1, 1), "N");
  }

  // The vehicle at the centre, pointing the way it faces.
  const Glyph g{f(centre), map.vehicleRadians, scale};
  const ImVec2 arrow[] = {g(0, 11), g(8, -8), g(0, -4), g(-8, -8)};
  l.AddConvexPolyFilled(arrow, 3, rgba(1, 1, 1));
  const ImVec2 rest[] = {arrow[0], arrow[2], arrow[3]};
  l.AddConvexPolyFilled(rest, 3, rgba(1, 1, 1));
  l.AddPolyline(arrow, 4, rgba(0.05f, 0.05f, 0.1f), ImDrawFlags_Closed, 1.5f * scale);
  l.PopClipRect();
  l.AddRect(topLeft, bottomRight, rgba(0.05f, 0.06f, 0.08f, 0.9f), 0.0f, 0, 2.0f * scale);
}

namespace {

bool consentAnswer(LayerAction a) { return a == LayerAction::ConsentAccept || a == LayerAction::ConsentRefuse; }

// A button's label on one line: a long one is drawn smaller rather than wrapped.
float labelSize(ImFont* font, const LayerButton& b) {
  ImFont* use = font ? font : ImGui::GetFont();
  const float size = b.rect.size().y * 0.55f;
  const float room = b.rect.size().x * 0.88f;
  const float wide = use->CalcTextSizeA(size, FLT_MAX, 0.0f, b.label.c_str()).x;
  // A button 200 by 50 starts at size 27.5 with room for 176 pixels. A label 220 wide shrinks to
  // 27.5 * 176 / 220 = 22. Staying below the full width also keeps centredText() from wrapping it.
  return wide > room ? size * room / wide : size;
}

}  // namespace

// Layers are painted in list order, each as background, then texts, then buttons, so a later layer
// covers the earlier ones. `transitions` may be null, and the panels then appear at once in full.
void paintLayers(ImDrawList& l, ImFont* font, const std::vector<Layer>& layers, Vec2 win,
                 PanelTransitions* transitions) {
  const Flip f{win.y};
  for (const Layer& layer : layers) {
    const bool enters = transitions && (layer.kind == LayerKind::PauseMenu || layer.kind == LayerKind::Consent);
    const float share =
        enters ? PanelTransitions::eased(transitions->progressOfLayer(static_cast<int>(layer.kind))) : 1.0f;
    // Marks where this layer's vertices begin, so the entrance effect at the end of the loop
    // leaves the layers below untouched.
    const int firstVertex = l.VtxBuffer.Size;
    // The consent form's two answers share one label size, as they share a colour.
    float answerSize = FLT_MAX;
    for (const LayerButton& b : layer.buttons)
      if (consentAnswer(b.action)) answerSize = std::min(answerSize, labelSize(font, b));
    switch (layer.kind) {
      case LayerKind::Banner:
        rectFilled(l, f, layer.rect, rgba(0.98f, 0.85f, 0.2f));
        break;
      case LayerKind::FullScreenAd:
        rectFilled(l, f, layer.rect, rgba(0.08f, 0.1f, 0.22f));
        break;
      case LayerKind::Consent:
        // Dims the whole window behind the form, not just the form's own rectangle.
        rectFilled(l, f, LayerRect{Vec2{0.0f}, win}, rgba(0, 0, 0, 0.55f));
        skinPanel(l, f, layer.rect, Color{0.96f, 0.96f, 0.96f, 1});
        break;
      case LayerKind::PauseMenu:
        skinPanel(l, f, layer.rect, Color{0.04f, 0.05f, 0.09f, 0.92f});
        break;
    }
    const bool light = layer.kind == LayerKind::Consent || layer.kind == LayerKind::Banner;
    const ImU32 ink = light ? rgba(0.1f, 0.1f, 0.12f) : rgba(1, 1, 1);
    for (const LayerText& t : layer.texts) centredText(l, font, f, t.rect, t.text, t.size, ink, t.left);
    for (const LayerButton& b : layer.buttons) {
      const float h = b.rect.size().y;
      if (b.checkBox) {
        // A square with side h - 12: for a row 40 high it runs from 4 to 32 across and from 6 to
        // 34 up. The caption starts at h + 4, here 44, which leaves a gap of 12 pixels.
        const LayerRect tick{b.rect.min + Vec2{4, 6}, b.rect.min + Vec2{4 + h - 12, h - 6}};
        skinButton(l, f, tick, Color{0.95f, 0.95f, 0.95f, 1});
        if (b.checked)
          rectFilled(l, f, LayerRect{tick.min + Vec2{h * 0.15f}, tick.max - Vec2{h * 0.15f}}, rgba(0.1f, 0.55f, 0.15f),
                     h * 0.08f);
        const LayerRect caption{b.rect.min + Vec2{h + 4, 0}, b.rect.max};
        centredText(l, font, f, caption, b.label, h * 0.5f, ink, true);
        continue;
      }
      const bool close = b.action == LayerAction::AdClose || b.action == LayerAction::ConsentClose ||
                         b.action == LayerAction::Quit;
      // The consent form's two answers share one colour: neither is the default.
      const bool answer = consentAnswer(b.action);
      // A slot of the controls page is a quiet field; the one waiting for a key glows.
      const bool slot = b.action == LayerAction::RebindSlot;
      // The first match wins, so a slot waiting for a key is tested before a plain slot. Buttons
      // that fit none of the groups are green.
      const Color fill = slot && b.checked ? Color{0.9f, 0.5f, 0.1f, 1}
                         : slot            ? Color{0.2f, 0.24f, 0.34f, 1}
                         : close           ? Color{0.35f, 0.37f, 0.42f, 1}
                         : answer          ? Color{0.16f, 0.36f, 0.78f, 1}
                                           : Color{0.15f, 0.6f, 0.25f, 1};
      skinButton(l, f, b.rect, fill);
      // The shared size is still FLT_MAX in a layer without consent answers, but only an answer
      // reads it, and by then the loop above has set it.
      centredText(l, font, f, b.rect, b.label, answer ? answerSize : labelSize(font, b), rgba(1, 1, 1));
    }
    // Runs after the layer's last draw call, so that its vertices are all included. The offset
    // shrinks to zero as the share nears 1 and follows the window's height: halfway in, at 1080
    // pixels, it is 0.5 * 28 * 1.5 = 21.
    if (share < 1.0f) PanelTransitions::apply(l, firstVertex, (1.0f - share) * 28.0f * win.y / 720.0f, share);
  }
}

}  // namespace fc::frontend
