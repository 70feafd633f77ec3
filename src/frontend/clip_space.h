#pragma once
// The single place where the game's left-handed world (x right, y up,
// z forward) meets OpenGL's right-handed eye space (camera looking down -z).
// Everything that builds a view or projection matrix goes through here, so a
// sign flip cannot creep into one shader and not another.
#include <glm/mat4x4.hpp>

#include "frontend/camera.h"

namespace fc::frontend {

using Mat4 = glm::mat4;

// World (left-handed) to OpenGL eye space: the camera's own axes, then z negated.
Mat4 viewMatrix(const Camera& camera);
// OpenGL clip space from eye space (depth -1..1, as both desktop GL and GL ES use).
Mat4 projectionMatrix(const Camera& camera, float aspect);
Mat4 viewProjection(const Camera& camera, float aspect);
// Model matrix of a world position, rotation and scale; stays in world space.
Mat4 modelMatrix(Vec3 position, Quat rotation, Vec3 scale);

// Where a world point lands: normalised device coordinates (x right, y up,
// z depth -1 near .. 1 far) and whether it is in front of the camera.
struct ProjectedPoint {
  Vec3 ndc{0.0f};
  bool inFront = false;
};
ProjectedPoint projectPoint(const Camera& camera, float aspect, Vec3 world);

}  // namespace fc::frontend
