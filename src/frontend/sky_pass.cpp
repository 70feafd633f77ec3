/*
 * Draws the sky as a single triangle with no vertex buffer. The constructor uploads the uniforms
 * that stay fixed, so each draw sends only the inverse view-projection.
 */
#include "frontend/sky_pass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "frontend/daylight.h"
#include "frontend/scene_shaders.h"

namespace fc::frontend {

SkyPass::SkyPass(bool es) {
  program_ = shaders::buildProgram(es, shaders::kSkyVertex, shaders::kSkyFragment);
  glGenVertexArrays(1, &vao_);  // the triangle's corners come from gl_VertexID
  uInverse_ = glGetUniformLocation(program_, "uInverseViewProj");
  // glUniform calls write to the program in use, so it is bound first; the values stay with the
  // program between draws.
  glUseProgram(program_);
  const Vec3 sun = daylight::toSun();
  const Vec3 horizon = daylight::linear(daylight::kHorizon), zenith = daylight::linear(daylight::kZenith);
  glUniform3f(glGetUniformLocation(program_, "uSunDir"), sun.x, sun.y, sun.z);
  glUniform3f(glGetUniformLocation(program_, "uHorizonLinear"), horizon.x, horizon.y, horizon.z);
  glUniform3f(glGetUniformLocation(program_, "uZenithLinear"), zenith.x, zenith.y, zenith.z);
  glUniform2f(glGetUniformLocation(program_, "uCloudOffset"), 0.37f, 1.9f);
  glUseProgram(0);
}

SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

void SkyPass::draw(const Mat4& viewProj) {
  glUseProgram(program_);
  // Takes clip-space points back to the world, so viewProj must be invertible.
  const Mat4 inverse = glm::inverse(viewProj);
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, glm::value_ptr(inverse));
  // A core profile draws nothing without a bound vertex array, even an empty one.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace fc::frontend
