#pragma once
// Which input field the player is typing into, and how typing ends. A press
// on an input field gives it focus, with its current text to edit; while it
// has focus the keys type (text_edit.h) instead of driving the game. Enter
// submits: the field takes the text and its end-edit bindings fire with it.
// Escape cancels: the field keeps the text it had. A press anywhere else
// submits, as tapping beside the field on a phone does; so does the window
// losing focus. A field that is hidden while it has focus submits too; one
// that is destroyed (the scene changed) ends the typing with nothing sent.
#include <string>

#include "frontend/text_edit.h"
#include "platform/handle.h"

namespace fc {
class Engine;
class GameObject;
}  // namespace fc

namespace fc::frontend {

class TextFieldFocus {
 public:
  // The enabled input field on the object, or null.
  static bool isTextField(const GameObject& object);

  bool active() const { return static_cast<bool>(field_); }
  // The focused field's object, or null.
  GameObject* field() const { return field_.get(); }
  const TextEdit& edit() const { return edit_; }

  // A press landed on `hit`, the game's widget under it (null: none, or the
  // front end's own layers took the press).
  void pointerDown(GameObject* hit);
  // Typing while a field has focus; without one it changes nothing.
  void apply(const TextEditEvent& event);
  void submit();
  void cancel();
  // Once per frame: follows a field that went away or was hidden.
  void update();

 private:
  void focus(GameObject& field);

  ObjectRef field_;
  TextEdit edit_;
};

}  // namespace fc::frontend
