#pragma once
// Which OpenGL the window got, read from the context itself: desktop OpenGL
// 3.3 core, or OpenGL ES 3.0 (a browser's WebGL 2, a phone). The renderer's
// shaders and the widget layer's take their GLSL version from it.
namespace fc::frontend {

enum class GlApi { Desktop, Es };

// From glGetString(GL_VERSION): ES contexts report "OpenGL ES 3.0 …"
// (WebGL 2 in a browser: "OpenGL ES 3.0 (WebGL 2.0)"); desktop ones start
// with the version number. A missing string counts as desktop.
GlApi glApiFromVersion(const char* version);

// The first line of every shader for that API: "#version 330 core" or
// "#version 300 es".
const char* glslVersionLine(GlApi api);

}  // namespace fc::frontend
