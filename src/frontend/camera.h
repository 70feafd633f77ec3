#pragma once
// A perspective camera in the game's world coordinates, and the callback the
// game uses to choose one each frame (the chase camera, the nozzle camera, the
// showroom orbit). The renderer only ever asks the provider.
#include <functional>

#include "platform/math.h"

namespace fc {
class Engine;
}

namespace fc::frontend {

struct SceneSnapshot;

struct Camera {
  Vec3 position{0.0f, 10.0f, -20.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // forward = rotation * +z
  float verticalFovDegrees = 60.0f;
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
};

// Called once per drawn frame with what the frame draws (a camera may keep
// clear of it) and the viewport's aspect ratio (width / height).
using CameraProvider = std::function<Camera(Engine&, const SceneSnapshot&, float aspect)>;

}  // namespace fc::frontend
