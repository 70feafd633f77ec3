#pragma once
// A hold button: it only tells whether a finger is held on its widget; it
// fires nothing on a click.
//
// It lives in fc::input because fc::Button already names the push-button widget.
#include "platform/behaviour.h"

namespace fc::input {

class Button : public ::fc::Behaviour {
  FC_BEHAVIOUR(Button)

 public:
  bool Pressed = false;  // from pointer down to pointer up on the widget

  void onPointerDown(const ::fc::PointerEvent& e) override;
  void onPointerUp(const ::fc::PointerEvent& e) override;
};

}  // namespace fc::input
