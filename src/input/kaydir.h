#pragma once
// Scrolls the main texture of its object's material sideways, half a texture
// width per second of game time towards negative u; it stands still while the
// game is paused.
#include "platform/behaviour.h"
#include "platform/effects.h"
#include "platform/handle.h"

namespace fc {

class kaydir : public Behaviour {
  FC_BEHAVIOUR(kaydir)

 public:
  // The renderer whose material scrolls. Each renderer holds its own material
  // instance, so other objects with the same look do not move.
  Ref<MeshRenderer> mat;

  void start() override;
  void update() override;
};

}  // namespace fc
