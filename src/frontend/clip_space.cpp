/*
 * Builds the model, view and projection matrices and projects single points through the same view
 * and projection, so a projected point agrees with what is drawn with them.
 */
#include "frontend/clip_space.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fc::frontend {

Mat4 viewMatrix(const Camera& camera) {
  // Rows of the camera's basis give left-handed eye coordinates (x right,
  // y up, z forward); negating z turns them into right-handed GL eye space.
  const Vec3 r = camera.rotation * kRight;
  const Vec3 u = camera.rotation * kUp;
  const Vec3 f = camera.rotation * kForward;
  const Vec3 e = camera.position;
  Mat4 m(1.0f);
  // glm indexes [column][row], so each line here fills one row.
  m[0][0] = r.x; m[1][0] = r.y; m[2][0] = r.z; m[3][0] = -glm::dot(r, e);
  m[0][1] = u.x; m[1][1] = u.y; m[2][1] = u.z; m[3][1] = -glm::dot(u, e);
  // With the camera at z = -20 looking along +z, a point at z = 0 gets eye z -20.
  m[0][2] = -f.x; m[1][2] = -f.y; m[2][2] = -f.z; m[3][2] = glm::dot(f, e);
  return m;
}

Mat4 projectionMatrix(const Camera& camera, float aspect) {
  return glm::perspectiveRH_NO(glm::radians(camera.verticalFovDegrees), aspect > 0.0f ? aspect : 1.0f,
                               camera.nearPlane, camera.farPlane);
}

Mat4 viewProjection(const Camera& camera, float aspect) {
  return projectionMatrix(camera, aspect) * viewMatrix(camera);
}

Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
  Mat4 m = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(m, scale);
}

ProjectedPoint projectPoint(const Camera& camera, float aspect, Vec3 world) {
  const glm::vec4 clip = viewProjection(camera, aspect) * glm::vec4(world, 1.0f);
  ProjectedPoint p;
  p.inFront = clip.w > 0.0f;
  // Here w is the distance ahead of the camera. Behind it, w is negative and the division mirrors
  // the point, so check inFront before using ndc.
  if (clip.w != 0.0f) p.ndc = Vec3(clip) / clip.w;
  return p;
}

}  // namespace fc::frontend
