/*
 * Paints the 2D interface into the bound OpenGL framebuffer through a Dear ImGui context the
 * overlay owns. The constructor prepares context, font and back end once; each draw then runs a
 * whole ImGui frame. An OpenGL context must be current throughout, destruction included.
 */
#include "frontend/overlay.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "frontend/interface_font.h"
#include "frontend/widget_painter.h"

namespace fc::frontend {

Overlay::Overlay(const std::string& fontPath, const char* glslVersion) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  font_ = addInterfaceFont(*io.Fonts, fontPath, &ttf_);
  // Rounded corners and round gauges with as few segments as still look
  // round at the interface's sizes: on software GL every vertex counts.
  ImGui::GetStyle().CircleTessellationMaxError = 0.9f;
  ImGui_ImplOpenGL3_Init(glslVersion);
}

Overlay::~Overlay() {
  ImGui::SetCurrentContext(context_);
  // The back end keeps its state in the current ImGui context, so it must shut down before that
  // context is destroyed.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void Overlay::draw(const Engine& engine, const PointerRouter& router, Vec2 screenSize, const OverlayExtras& extras) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(screenSize.x, screenSize.y);
  // A fixed step makes the clock behind `ctx.time` count draws, not real time: 30 draws advance it
  // half a second.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  PaintContext ctx{scaler, screenSize, font_, extras.typing};
  ctx.transitions = &transitions_;
  ctx.time = ImGui::GetTime();
  if (extras.insideWidget) {
    ctx.over = extras.overWidget;
    ctx.overPass = [&](ImDrawList& l) { extras.insideWidget(l, font_); };
    ctx.overCoversWidget = extras.insideCoversWidget;
  }
  // Everything shares this one list, so call order decides what covers what.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  if (extras.beneathWidgets) extras.beneathWidgets(list, font_);
  paintWidgets(list, engine, router, ctx);
  if (extras.aboveWidgets) extras.aboveWidgets(list, font_);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace fc::frontend
