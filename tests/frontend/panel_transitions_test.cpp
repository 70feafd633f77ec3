/*
 * Checks how panels and window layers make their entrance: progress runs from 0 to 1 by the time
 * since they first appeared, is eased, and is then applied to the vertices drawn. Each frame
 * begins with beginFrame, which sets the time, and then asks for the progress of whatever is
 * shown. Not asking for a panel in a frame is what marks it as hidden, so its next entrance starts
 * from 0.
 */
#include "frontend/panel_transitions.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include "support/test_context.h"

namespace fc::frontend {
namespace {

class PanelEntrance : public ::testing::Test {
 protected:
  // Draws one frame at `now` with the panel shown (or not) and returns its progress.
  float frame(double now, bool shown = true) {
    transitions.beginFrame(now);
    // The -1 only stands for a hidden frame; real progress lies between 0 and 1.
    return shown ? transitions.progress(panel.ref()) : -1.0f;
  }
  testing::TestContext t;
  GameObject& panel = t.object("Finish Panel");
  PanelTransitions transitions;
};

TEST_F(PanelEntrance, RunsFromTheFirstFrameShownToInPlace) {
  EXPECT_EQ(frame(10.0), 0.0f);
  EXPECT_NEAR(frame(10.0 + kEntranceSeconds / 2), 0.5f, 1e-4f);
  EXPECT_EQ(frame(10.0 + kEntranceSeconds), 1.0f);
  EXPECT_EQ(frame(12.0), 1.0f);
}

TEST_F(PanelEntrance, AHiddenFrameStartsItAgainAndOtherPanelsKeepTheirOwn) {
  frame(1.0);
  frame(2.0);
  frame(2.1, false);  // closed for a frame
  EXPECT_EQ(frame(2.2), 0.0f);
  GameObject& other = t.object("Pause Menu");
  // Calls beginFrame directly, since two panels are asked about within this one frame. The first
  // restarted at 2.2, so it is 0.1 s into its entrance.
  transitions.beginFrame(2.3);
  EXPECT_NEAR(transitions.progress(panel.ref()), 0.1f / kEntranceSeconds, 1e-4f);
  EXPECT_EQ(transitions.progress(other.ref()), 0.0f);
}

// The window's pause layer opens with the game's pause menu: each has its own
// entrance, and a layer's kind is not taken for a panel.
TEST_F(PanelEntrance, TheWindowsLayersKeepEntrancesOfTheirOwn) {
  frame(1.0);
  // Asked within the frame begun at 1.0, so the layer and the panel start together.
  EXPECT_EQ(transitions.progressOfLayer(3), 0.0f);
  transitions.beginFrame(1.0 + kEntranceSeconds);
  EXPECT_EQ(transitions.progress(panel.ref()), 1.0f);
  EXPECT_EQ(transitions.progressOfLayer(2), 0.0f) << "another layer appears now";
  EXPECT_EQ(transitions.progressOfLayer(3), 1.0f);
}

TEST(PanelEntranceEasing, StartsAtZeroEndsInPlaceAndNeverGoesBack) {
  EXPECT_EQ(PanelTransitions::eased(0.0f), 0.0f);
  EXPECT_EQ(PanelTransitions::eased(1.0f), 1.0f);
  // Summed steps of 0.05 may miss 1 by rounding, so the end value is checked on its own above.
  float last = 0.0f;
  for (float p = 0.05f; p <= 1.0f; p += 0.05f) {
    EXPECT_GE(PanelTransitions::eased(p), last);
    last = PanelTransitions::eased(p);
  }
}

TEST(PanelEntranceDrawing, MovesAndFadesOnlyThePanelsVertices) {
  ImGuiContext* ctx = ImGui::CreateContext();
  // ImGui needs a display size and a built font atlas before NewFrame.
  ImGui::GetIO().DisplaySize = ImVec2(1280, 720);
  unsigned char* px = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  ImGui::NewFrame();
  ImDrawList& l = *ImGui::GetBackgroundDrawList();
  l.AddRectFilled(ImVec2(0, 0), ImVec2(10, 10), IM_COL32(255, 0, 0, 255));
  // Vertices from this index on belong to the panel; the red rectangle's come before it and must
  // stay untouched.
  const int first = l.VtxBuffer.Size;
  l.AddRectFilled(ImVec2(100, 100), ImVec2(200, 200), IM_COL32(0, 0, 255, 200));
  // Moves the panel 20 down and halves its opacity: its top edge goes from y 100 to 120, its alpha
  // from 200 to 100.
  PanelTransitions::apply(l, first, 20.0f, 0.5f);
  for (int i = 0; i < first; ++i) {
    EXPECT_LE(l.VtxBuffer[i].pos.y, 10.0f);
    EXPECT_EQ(l.VtxBuffer[i].col >> IM_COL32_A_SHIFT, 255u);
  }
  for (int i = first; i < l.VtxBuffer.Size; ++i) {
    EXPECT_GE(l.VtxBuffer[i].pos.y, 120.0f);
    EXPECT_NEAR(static_cast<float>(l.VtxBuffer[i].col >> IM_COL32_A_SHIFT), 100.0f, 1.0f);
    EXPECT_EQ((l.VtxBuffer[i].col >> IM_COL32_B_SHIFT) & 0xFF, 255u) << "the colour stays";
  }
  ImGui::EndFrame();
  ImGui::DestroyContext(ctx);
}

}  // namespace
}  // namespace fc::frontend
