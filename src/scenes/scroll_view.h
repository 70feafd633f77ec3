#pragma once
// A scroll view: every frame it places its content between two positions by
// the value of its scrollbar (0 at `startPosition`, 1 at `endPosition`). The level carousel
// uses it so that the card the carousel selects at a scroll value is the one
// standing in the middle of the screen.
#include "platform/behaviour.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/widgets.h"

namespace fc {

class ScrollView : public Behaviour {
  FC_BEHAVIOUR(ScrollView)

 public:
  Ref<RectTransform> content;
  Ref<Scrollbar> scrollbar;
  Vec2 startPosition{0.0f};  // content position at scroll value 0
  Vec2 endPosition{0.0f};    // content position at scroll value 1

  void update() override;
  bool takesPointer() const override { return false; }
};

}  // namespace fc
