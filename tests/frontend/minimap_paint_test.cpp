// The minimap paints the map's standing picture from a texture: each pixel of
// the panel must show the ground point the minimap's own frame puts there,
// whichever way the map is turned.
#include "frontend/layer_painter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>

#include "sdk/navigation/minimap.h"

namespace fc::frontend {
namespace {

constexpr float kPi = 3.14159265f;

struct TurnCase {
  const char* what;
  float vehicleDegrees;
  nav::MapOrientation orientation;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's words instead of its
// raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

// Gives each case its own ImGui context with a frame open and no window or renderer behind it,
// which is enough to collect vertices in a draw list.
class MinimapPaint : public ::testing::TestWithParam<TurnCase> {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.Fonts->AddFontDefault();
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    // Called for its side effect: it builds the font atlas, which must exist before NewFrame when
    // no renderer back end is there. The returned pixels are not used.
    io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
    ImGui::NewFrame();
  }
  void TearDown() override {
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx_);
  }
  ImGuiContext* ctx_ = nullptr;
};

// Takes the corners of each area as the frame places them, reads the texture coordinates the
// painted quad has at those window points, and compares them with the coordinates of the same
// corners on the ground.
TEST_P(MinimapPaint, EachPanelPixelShowsTheGroundTheFramePutsThere) {
  const TurnCase c = GetParam();
  auto map = std::make_shared<NavigationMap>();
  // Each area has a kind of its own because the loop below pairs frame areas with map areas by
  // kind; a second building would make that pairing ambiguous.
  map->areas = {{NavigationMap::AreaKind::Building, {130, 40}, {20, 12}, 30},
                {NavigationMap::AreaKind::Park, {60, 150}, {25, 25}, 0},
                {NavigationMap::AreaKind::Lot, {90, 90}, {8, 15}, -70}};
  map->roads = {{{0, 0}, {200, 0}, 12}, {{100, 0}, {100, 200}, 12}};
  nav::Minimap minimap(map);
  nav::MinimapFrame frame;
  nav::MinimapView view;
  view.centre = {100.0f, 60.0f};
  view.vehicleHeading = c.vehicleDegrees * kPi / 180.0f;
  view.orientation = c.orientation;
  // Half of the 280x220 panel at one pixel per metre, so the view and the panel cover the same
  // ground.
  view.halfExtent = {140.0f, 110.0f};
  minimap.frame(view, {}, std::nullopt, frame);
  ASSERT_EQ(frame.areas.size(), 3u);

  NavigationFrame nav;
  nav.mapShown = true;
  nav.map = &frame;
  // Window coordinates with y up; the centre (1140, 510) is at y = 720 - 510 = 210 for ImGui.
  nav.mapRect = LayerRect{{1000, 400}, {1280, 620}};
  nav.pixelsPerMetre = 1.0f;
  nav.centre = view.centre;
  MapPicture picture;
  // Any handle will do, because the frame ends without being rendered and only vertices are read.
  picture.texture = reinterpret_cast<void*>(static_cast<intptr_t>(7));
  picture.origin = {-20.0f, -30.0f};
  picture.metres = {260.0f, 250.0f};

  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  // Only vertices added after this point belong to the minimap.
  const int first = list.VtxBuffer.Size;
  paintMinimap(list, nullptr, nav, picture, {1280, 720}, 1.0f);
  // The picture is the first shape painted: its four corners, top-left first.
  ASSERT_GE(list.VtxBuffer.Size - first, 4);
  const ImDrawVert* q = &list.VtxBuffer[first];
  // Finds the texture coordinates at a window point by interpolating between the quad's corners.
  // It takes the quad's sides to be parallel to the window's, with any turn carried by the texture
  // coordinates alone. With corners at x 1000 and 1280, a point at 1140 gives s = 0.5.
  const auto uvAt = [&](ImVec2 p) {
    const float s = (p.x - q[0].pos.x) / (q[1].pos.x - q[0].pos.x);
    const float t = (p.y - q[0].pos.y) / (q[3].pos.y - q[0].pos.y);
    const ImVec2 top{q[0].uv.x + (q[1].uv.x - q[0].uv.x) * s, q[0].uv.y + (q[1].uv.y - q[0].uv.y) * s};
    const ImVec2 bottom{q[3].uv.x + (q[2].uv.x - q[3].uv.x) * s, q[3].uv.y + (q[2].uv.y - q[3].uv.y) * s};
    return Vec2{top.x + (bottom.x - top.x) * t, top.y + (bottom.y - top.y) * t};
  };
  const Vec2 centre = nav.mapRect.center();
  for (size_t a = 0; a < frame.areas.size(); ++a) {
    // The same area of the map, found by its kind.
    const NavigationMap::Area* source = nullptr;
    for (const auto& candidate : map->areas)
      if (candidate.kind == frame.areas[a].kind) source = &candidate;
    ASSERT_NE(source, nullptr);
    const auto world = nav::areaCorners(*source);
    // Corner k must be the same corner in both lists, so areaCorners and the minimap's frame have
    // to keep one order.
    for (size_t k = 0; k < 4; ++k) {
      // Where the frame puts the corner in the window (y up), as ImGui draws it (y down).
      const Vec2 window = centre + frame.areas[a].corners[k] * nav.pixelsPerMetre;
      const Vec2 uv = uvAt(ImVec2(window.x, 720.0f - window.y));
      const Vec2 expected = picture.uv(world[k]);
      EXPECT_NEAR(uv.x, expected.x, 1e-4f) << "area " << a << " corner " << k;
      EXPECT_NEAR(uv.y, expected.y, 1e-4f) << "area " << a << " corner " << k;
    }
  }
}

// The north-up case has the vehicle facing west, so a picture turned by the heading regardless of
// the orientation would fail.
INSTANTIATE_TEST_SUITE_P(
    Turns, MinimapPaint,
    ::testing::Values(TurnCase{"heading up, facing north", 0.0f, nav::MapOrientation::HeadingUp},
                      TurnCase{"heading up, facing east", 90.0f, nav::MapOrientation::HeadingUp},
                      TurnCase{"heading up, facing south-south-west", 200.0f, nav::MapOrientation::HeadingUp},
                      TurnCase{"north up, facing west", 270.0f, nav::MapOrientation::NorthUp}));

TEST(MapPictures, TheSouthWestCornerIsTheFirstTexelAndTheNorthEastTheLast) {
  MapPicture picture;
  picture.origin = {-20.0f, -30.0f};
  picture.metres = {260.0f, 250.0f};
  EXPECT_EQ(picture.uv({-20.0f, -30.0f}), (Vec2{0.0f, 0.0f}));
  EXPECT_EQ(picture.uv({240.0f, 220.0f}), (Vec2{1.0f, 1.0f}));
  EXPECT_EQ(picture.uv({110.0f, 95.0f}), (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace fc::frontend
