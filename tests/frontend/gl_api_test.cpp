#include "frontend/gl_api.h"

#include <gtest/gtest.h>

#include <string>

namespace fc::frontend {
namespace {

// What drivers report as GL_VERSION, and the shader header each must get:
// a desktop header on an ES context (or the other way round) fails to compile
// every shader, and the window draws nothing.
TEST(GlApi, TheContextsVersionStringChoosesTheShaderHeader) {
  struct Case {
    const char* version;
    GlApi api;
    std::string header;
  };
  const Case cases[] = {
      {"4.5 (Core Profile) Mesa 22.3.6", GlApi::Desktop, "#version 330 core"},
      {"3.3.0 NVIDIA 525.147.05", GlApi::Desktop, "#version 330 core"},
      {"OpenGL ES 3.0 (WebGL 2.0)", GlApi::Es, "#version 300 es"},
      {"OpenGL ES 3.2 Mesa 22.3.6", GlApi::Es, "#version 300 es"},
      {nullptr, GlApi::Desktop, "#version 330 core"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "(none)");
    EXPECT_EQ(glApiFromVersion(c.version), c.api);
    EXPECT_EQ(glslVersionLine(glApiFromVersion(c.version)), c.header);
  }
}

}  // namespace
}  // namespace fc::frontend
