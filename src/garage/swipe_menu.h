#pragma once
// The level carousel: the children of this object are the level cards. Every
// frame the card whose window contains the scrollbar's value is selected and
// eased toward a larger scale while the others shrink; a change of selection
// plays a click. The carousel never moves the scrollbar itself.
#include <vector>

#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/handle.h"

namespace fc {

class swipeMenu : public Behaviour {
  FC_BEHAVIOUR(swipeMenu)

 public:
  ObjectRef scrollbar;

 private:
  float scroll_pos = 0.0f;
  std::vector<float> pos;

 public:
  int Sayac = 0;
  Ref<AudioSource> AnaSes;

  void update() override;

  // Card centres of the current frame, for tests.
  const std::vector<float>& cardPositions() const { return pos; }
};

}  // namespace fc
