#include "input/kaydir.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace fc {

const ClassInfo& kaydir::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<kaydir>("kaydir").field("mat", &kaydir::mat).build();
  return info;
}

void kaydir::start() { mat = refOf(gameObject().getComponent<MeshRenderer>()); }

void kaydir::update() {
  // Computed from the clock, not accumulated, so no drift builds up.
  const float t = static_cast<float>(engine().time().time);
  if (mat) mat->material.textureOffset = Vec2{-0.5f * t, 0.0f};
}

}  // namespace fc
