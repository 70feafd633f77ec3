/*
 * Tells desktop OpenGL from ES by the version string's beginning, and picks the shaders' version
 * line to match.
 */
#include "frontend/gl_api.h"

#include <string_view>

namespace fc::frontend {

GlApi glApiFromVersion(const char* version) {
  if (!version) return GlApi::Desktop;
  return std::string_view(version).starts_with("OpenGL ES") ? GlApi::Es : GlApi::Desktop;
}

const char* glslVersionLine(GlApi api) { return api == GlApi::Es ? "#version 300 es" : "#version 330 core"; }

}  // namespace fc::frontend
